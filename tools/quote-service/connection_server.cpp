/*
 * Serves each accepted connection itself, through a buffered SocketStream over the raw socket: one
 * request is handled, then the socket is closed. While process_request runs, the stream is
 * published in a thread-local pointer. A handler on that thread can call dropCurrentConnection,
 * which marks the stream dropped, so every later write fails and httplib abandons its answer.
 * Afterwards a dropped connection is reset with a zero linger, and any other connection is shut
 * down in both directions and closed.
 */
#include "connection_server.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quotarium::service {

namespace {

// The stream of one accepted connection. Writes never raise SIGPIPE, and once the connection
// is dropped they are discarded, failing, so that the library gives up its answer.
class SocketStream final : public httplib::Stream {
public:
    // The stream does not close the socket; process_and_close_socket does. Both timeouts are in
    // milliseconds and are passed straight to poll.
    SocketStream(socket_t socket, int readTimeoutMs, int writeTimeoutMs)
        : m_socket(socket), m_readTimeoutMs(readTimeoutMs), m_writeTimeoutMs(writeTimeoutMs) {}

    // Unread buffered bytes count as readable without polling. Otherwise it waits up to the read
    // timeout for input.
    bool is_readable() const override {
        return m_begin < m_end || waitFor(POLLIN, m_readTimeoutMs);
    }
    bool is_writable() const override { return !m_dropped && waitFor(POLLOUT, m_writeTimeoutMs); }

    // Refills the buffer only when it is empty, with one recv of up to 4096 bytes, and may return
    // fewer bytes than asked. A timeout gives -1, and recv's 0 at peer close or its error is
    // passed through. Interrupted calls are retried.
    ssize_t read(char* data, size_t size) override {
        if (m_begin == m_end) {
            if (!waitFor(POLLIN, m_readTimeoutMs)) {
                return -1;
            }
            ssize_t received;
            do {
                received = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
            } while (received < 0 && errno == EINTR);
            if (received <= 0) {
                return received;
            }
            m_begin = 0;
            m_end = static_cast<std::size_t>(received);
        }
        const std::size_t count = std::min(size, m_end - m_begin);
        std::memcpy(data, m_buffer.data() + m_begin, count);
        m_begin += count;
        return static_cast<ssize_t>(count);
    }

    // MSG_NOSIGNAL turns a broken pipe into an error return instead of SIGPIPE. A partial send is
    // returned as is for the caller to continue, and a dropped stream fails without touching the
    // socket.
    ssize_t write(const char* data, size_t size) override {
        if (m_dropped || !waitFor(POLLOUT, m_writeTimeoutMs)) {
            return -1;
        }
        ssize_t sent;
        do {
            sent = ::send(m_socket, data, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(::getsockname, ip, port);
    }
    socket_t socket() const override { return m_socket; }

    void drop() { m_dropped = true; }
    bool dropped() const { return m_dropped; }

private:
    // Each retry after EINTR waits the full timeout again. A timeout or an error both give false.
    bool waitFor(short events, int timeoutMs) const {
        pollfd entry{m_socket, events, 0};
        int ready;
        do {
            ready = ::poll(&entry, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }

    // Query is getpeername or getsockname, which share a signature. If the query fails or the
    // family is neither IPv4 nor IPv6, ip stays empty and port is -1.
    template <typename Query>
    void addressOf(Query query, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        ip.clear();
        port = -1;
        if (query(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        std::array<char, INET6_ADDRSTRLEN> text{};
        if (address.ss_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
            ::inet_ntop(AF_INET, &v4->sin_addr, text.data(), text.size());
            port = ntohs(v4->sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text.data(), text.size());
            port = ntohs(v6->sin6_port);
        }
        ip = text.data();
    }

    socket_t m_socket;
    int m_readTimeoutMs;
    int m_writeTimeoutMs;
    // Bytes from m_begin up to m_end are received but not yet read.
    std::array<char, 4096> m_buffer{};
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_dropped = false;
};

// The connection whose request this thread is serving.
thread_local SocketStream* currentConnection = nullptr;

// Truncates to whole milliseconds: 5 s and 250400 µs give 5250.
int milliseconds(time_t seconds, time_t microseconds) {
    return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

}  // namespace

// It reaches only the connection being served on the calling thread, and the pointer is null
// outside process_and_close_socket.
void ConnectionServer::dropCurrentConnection() {
    if (currentConnection) {
        currentConnection->drop();
    }
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
    SocketStream stream(sock, milliseconds(read_timeout_sec_, read_timeout_usec_),
                        milliseconds(write_timeout_sec_, write_timeout_usec_));
    currentConnection = &stream;
    bool connectionClosed = false;
    // Passing true for closing the connection limits it to a single request. The pointer is
    // cleared right after, because the stream lives on this stack frame and must not be reached
    // once it is gone.
    const bool served = process_request(stream, true, connectionClosed, nullptr);
    currentConnection = nullptr;
    // A dropped connection is reset so the client gets no answer at all. Any other connection is
    // shut down in both directions, then closed.
    if (stream.dropped()) {
        // A zero linger makes close() reset the connection instead of ending it in order.
        const linger reset{1, 0};
        ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    } else {
        ::shutdown(sock, SHUT_RDWR);
    }
    ::close(sock);
    return served;
}

}  // namespace quotarium::service
