#pragma once

#include <httplib.h>

namespace quotarium::service {

// An httplib server that serves every connection itself, one request per connection, so that
// a handler may leave its request unanswered: a failing quote service must be able to drop a
// connection without a byte of answer, which a plain httplib handler cannot do (the library
// always writes a response). Everything else is httplib's own request processing.
class ConnectionServer : public httplib::Server {
public:
    // Called from inside a handler: nothing of this request's answer is sent, and the
    // connection is reset when the handler returns. Does nothing outside a handler.
    static void dropCurrentConnection();

private:
    bool process_and_close_socket(socket_t sock) override;
};

}  // namespace quotarium::service
