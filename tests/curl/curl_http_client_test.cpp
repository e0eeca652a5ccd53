/*
 * Tests CurlHttpClient against servers on the loopback address. LocalServer, built on cpp-httplib,
 * gives well-formed answers; RawServer sends raw bytes and then closes or falls silent;
 * FullListener never completes a connection; and closedLoopbackPort gives a port that refuses.
 * Each test builds an HttpFetch of address, user, password and body file through page(), in the
 * fixture's temporary folder. It then runs fetch, fetchAll or send and checks the HttpOutcome's
 * status, message and HTTP status along with what the body file holds. fetch calls its second
 * argument once before any of the body is written. fetchAll takes a limit on requests in flight
 * and a FetchStop that decides whether later pages are begun after a failure.
 */
#include "curl/curl_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "support/temp_folder.h"

namespace quotarium {
namespace {

namespace fs = std::filesystem;
using Status = HttpOutcome::Status;
using namespace std::chrono_literals;

// Short enough that the failure tests end in about a second each.
const CurlHttpClientOptions kShortTimeouts{1000ms, 1s};
// For the tests of what goes well, which a loaded machine must not fail.
const CurlHttpClientOptions kPatient{20s, 30s};

// A cpp-httplib server on 127.0.0.1 and a free port, running on its own
// thread until it goes out of scope. Routes are set before it starts. Idle
// connections are kept for `keepAliveSeconds`.
class LocalServer {
public:
    // Routes are applied before binding. If no port can be bound, m_port is left at zero or below
    // and no thread starts.
    explicit LocalServer(const std::function<void(httplib::Server&)>& routes,
                         int keepAliveSeconds = 1) {
        routes(m_server);
        m_server.set_keep_alive_timeout(keepAliveSeconds);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            return;
        }
        // listen_after_bind runs the accept loop on this thread. m_listenEnded lets the wait below
        // end even if that loop returns at once without ever reporting that it is running.
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_listenEnded = true;
        });
        // stop() before the accept loop has started would not end it.
        while (!m_server.is_running() && !m_listenEnded) {
            std::this_thread::sleep_for(1ms);
        }
    }

    // stop() ends the accept loop, and only then can join() return.
    ~LocalServer() {
        m_server.stop();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    int m_port = -1;
    // This is atomic because the server thread writes it while the constructor polls it.
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
};

// Binding port 0 lets the kernel choose a free loopback port, which getsockname reads back. On any
// failure port is set to -1, but the descriptor is still returned for the caller to close.
int loopbackListener(int backlog, int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        port = -1;
        return fd;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A loopback port that nothing listens on: bound once to learn a free port,
// then released.
int closedLoopbackPort() {
    int port = -1;
    int fd = loopbackListener(1, port);
    // With its only socket closed, nothing listens on the port, so a connection there is refused
    // instead of left waiting.
    close(fd);
    return port;
}

// A raw loopback server for replies no well-behaved server gives: it reads
// each request, sends `reply` (possibly nothing) and then either closes the
// connection or holds it open, silent, until the server goes out of scope.
class RawServer {
public:
    // kClose ends each connection after the reply. kHoldOpen keeps it open and sends nothing more,
    // so only the client's own time limits can end the fetch.
    enum class After { kClose, kHoldOpen };

    // The pipe is serve()'s stop signal. If the listener or the pipe cannot be made, no thread
    // starts and the destructor only closes what was opened.
    RawServer(std::string reply, After after) : m_reply(std::move(reply)), m_after(after) {
        m_listener = loopbackListener(8, m_port);
        if (m_port <= 0 || pipe(m_wake) != 0) {
            return;
        }
        m_thread = std::thread([this] { serve(); });
    }

    ~RawServer() {
        if (m_thread.joinable()) {
            // One byte on the pipe makes serve()'s poll return with the wake end readable, which
            // ends its loop so that join() can return.
            char stop = 's';
            (void)!write(m_wake[1], &stop, 1);
            m_thread.join();
        }
        // The listener and the pipe are closed only after the thread has stopped using them.
        for (int fd : {m_listener, m_wake[0], m_wake[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/page"; }

private:
    // Serves one connection at a time. poll waits with no time limit on both the listener and the
    // wake pipe, and the wake pipe ends the loop even when a connection is also waiting.
    void serve() {
        std::vector<int> held;
        while (true) {
            pollfd fds[] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0) {
                break;
            }
            int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0) {
                // A failed accept is ignored and the loop polls again.
                continue;
            }
            readRequest(connection);
            // MSG_NOSIGNAL makes a send to a client that has gone fail with an error, instead of
            // raising SIGPIPE in the test process.
            if (!m_reply.empty()) {
                (void)!send(connection, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            }
            if (m_after == After::kClose) {
                close(connection);
            } else {
                // A held connection stays open until serve() ends, so the client on it sees only
                // silence.
                held.push_back(connection);
            }
        }
        for (int fd : held) {
            close(fd);
        }
    }

    // Reads up to the blank line, so that closing does not reset the connection
    // with the request unread.
    static void readRequest(int connection) {
        std::string request;
        char buffer[1024];
        // The loop also returns on end of stream or a receive error. The request text is only
        // read, never used.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }

    std::string m_reply;
    After m_after;
    int m_listener = -1;
    int m_port = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

// A listener whose one-place accept queue is already taken and which never
// accepts: the kernel drops further connection attempts, so they never complete.
class FullListener {
public:
    FullListener() {
        m_listener = loopbackListener(0, m_port);
        m_filler = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }

    // The filler's connection is never accepted and has to stay open for the queue to stay full,
    // so it is closed only here.
    ~FullListener() {
        close(m_filler);
        close(m_listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/page"; }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = -1;
};

// Takes 6 bits per alphabet character and emits a byte each time 8 or more bits are pending. It
// stops at the first character outside the alphabet, such as the = of padding. For example, "YQ=="
// gives Y=24 and then bits=24*64+16=1552 with 12 pending; 1552>>4 is 97, the byte 'a', and
// decoding then stops at the =.
std::string decodeBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string decoded;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        std::size_t value = alphabet.find(c);
        if (value == std::string::npos) {
            break;
        }
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            decoded.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return decoded;
}

// Every byte value, in an order that is no pattern, and longer than any chunk.
std::string binaryBody(std::size_t size) {
    // The fixed seed makes the body the same on every run. Each byte is the low eight bits of one
    // draw.
    std::mt19937 random(20240601);
    std::string body(size, '\0');
    for (char& c : body) {
        c = static_cast<char>(random() & 0xff);
    }
    return body;
}

// Each test gets its own temporary folder.
class CurlHttpClientTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void writeFile(const std::string& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }

    // The user and password are left empty, so no credentials are sent. The body goes to page.tmp
    // unless another file name is given.
    HttpFetch page(const std::string& url, const std::string& file = "page.tmp") const {
        return {url, "", "", path(file)};
    }

private:
    // m_dir binds to m_temp's path during construction, so m_temp must be declared first.
    quotarium::testing::TempFolder m_temp;
    const fs::path& m_dir = m_temp.path();
};

// An empty callback, for tests that do not count calls before the body.
const std::function<void()> kNoProgress;

TEST_F(CurlHttpClientTest, SavesTheBodyExactlyOverAnOlderFile) {
    struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"a megabyte of every byte value", binaryBody(1024 * 1024 + 17)},
        {"an empty body", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer server([&](httplib::Server& s) {
            s.Get("/page", [&](const httplib::Request&, httplib::Response& res) {
                res.set_content(c.body, "application/octet-stream");
            });
        });
        CurlHttpClient client(kShortTimeouts);
        // The older page.tmp is two mebibytes of x, more than either body, so any leftover of it
        // would show. The empty body must leave an empty file.
        writeFile(path("page.tmp"), std::string(2 * 1024 * 1024, 'x'));

        HttpOutcome outcome = client.fetch(page(server.url("/page")), kNoProgress);

        EXPECT_EQ(outcome.status, Status::kDone);
        EXPECT_EQ(outcome.message, "");
        // EXPECT_TRUE on the comparison makes a failure report only false, without printing a
        // mebibyte of binary.
        EXPECT_TRUE(readFile(path("page.tmp")) == c.body);
    }
}

// httplib::Headers is a multimap, so count() == 1 catches a header sent twice as well as one that
// is missing.
TEST_F(CurlHttpClientTest, SendsEachFixedHeaderExactlyOnce) {
    std::mutex mutex;
    httplib::Headers received;
    LocalServer server([&](httplib::Server& s) {
        s.Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            received = req.headers;
            res.set_content("ok", "text/plain");
        });
    });
    CurlHttpClient client(kShortTimeouts);

    ASSERT_EQ(client.fetch(page(server.url("/page")), kNoProgress).status, Status::kDone);

    std::lock_guard lock(mutex);
    struct {
        const char* name;
        const char* value;
    } expected[] = {
        {"Accept", "text/*"},
        {"User-Agent", "ZO_2"},
        {"Cache-Control", "no-cache"},
        {"Pragma", "no-cache"},
    };
    for (const auto& header : expected) {
        SCOPED_TRACE(header.name);
        EXPECT_EQ(received.count(header.name), 1u);
        auto found = received.find(header.name);
        ASSERT_NE(found, received.end());
        EXPECT_EQ(found->second, header.value);
    }
}

TEST_F(CurlHttpClientTest, SendsBasicAuthenticationOnlyWhenGiven) {
    struct {
        const char* name;
        std::string user, password;
        bool sent;
    } cases[] = {
        {"no credentials", "", "", false},
        {"user and password", "esi", "pa:ss word", true},
        {"user with an empty password", "esi", "", true},
    };
    std::mutex mutex;
    std::vector<std::string> authorizations;
    LocalServer server([&](httplib::Server& s) {
        s.Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // The list is cleared on each request, so each case sees only its own Authorization
            // headers.
            authorizations.clear();
            auto range = req.headers.equal_range("Authorization");
            for (auto it = range.first; it != range.second; ++it) {
                authorizations.push_back(it->second);
            }
            res.set_content("ok", "text/plain");
        });
    });
    CurlHttpClient client(kShortTimeouts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpFetch request{server.url("/page"), c.user, c.password, path("page.tmp")};

        ASSERT_EQ(client.fetch(request, kNoProgress).status, Status::kDone);

        std::lock_guard lock(mutex);
        if (!c.sent) {
            EXPECT_TRUE(authorizations.empty());
            continue;
        }
        ASSERT_EQ(authorizations.size(), 1u);
        const std::string prefix = "Basic ";
        ASSERT_EQ(authorizations[0].substr(0, prefix.size()), prefix);
        // After Base64 decoding, the colon and the space in the password arrive unchanged, and an
        // empty password still sends the user followed by a colon.
        EXPECT_EQ(decodeBase64(authorizations[0].substr(prefix.size())), c.user + ":" + c.password);
    }
}

// A 302 counts as done. Its own body is saved, and /target is never requested.
TEST_F(CurlHttpClientTest, SavesARedirectsOwnBodyWithoutFollowingIt) {
    std::atomic<int> targetRequests{0};
    LocalServer server([&](httplib::Server& s) {
        s.Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/target");
            res.set_content("the page has moved", "text/html");
        });
        s.Get("/target", [&](const httplib::Request&, httplib::Response& res) {
            ++targetRequests;
            res.set_content("target", "text/html");
        });
    });
    CurlHttpClient client(kShortTimeouts);

    HttpOutcome outcome = client.fetch(page(server.url("/moved")), kNoProgress);

    EXPECT_EQ(outcome.status, Status::kDone);
    EXPECT_EQ(readFile(path("page.tmp")), "the page has moved");
    EXPECT_EQ(targetRequests, 0);
}

// An error status is still kDone, with httpStatus set and answered() false, and the body the
// server sent is saved. Credentials the server rejects give the same outcome as none.
TEST_F(CurlHttpClientTest, SavesTheBodyOfAnErrorStatusAsDone) {
    struct {
        const char* name;
        const char* path;
        std::string user, password;
        const char* body;
        int httpStatus;
    } cases[] = {
        {"500", "/broken", "", "", "internal trouble", 500},
        {"401 without credentials", "/locked", "", "", "who are you?", 401},
        {"401 with rejected credentials", "/locked", "esi", "wrong", "who are you?", 401},
    };
    LocalServer server([&](httplib::Server& s) {
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("internal trouble", "text/html");
        });
        s.Get("/locked", [](const httplib::Request&, httplib::Response& res) {
            res.status = 401;
            res.set_header("WWW-Authenticate", "Basic realm=\"Stockwatch\"");
            res.set_content("who are you?", "text/html");
        });
    });
    CurlHttpClient client(kShortTimeouts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpFetch request{server.url(c.path), c.user, c.password, path("page.tmp")};

        HttpOutcome outcome = client.fetch(request, kNoProgress);

        EXPECT_EQ(outcome.status, Status::kDone);
        EXPECT_EQ(outcome.httpStatus, c.httpStatus) << "the status goes with the body";
        EXPECT_FALSE(outcome.answered());
        EXPECT_EQ(readFile(path("page.tmp")), c.body);
    }
}

// Equal client ports seen by the server mean all three requests came over one TCP connection,
// including the one made through fetchAll.
TEST_F(CurlHttpClientTest, ReusesTheConnectionForTheNextFetch) {
    std::mutex mutex;
    std::vector<int> clientPorts;
    // The server keeps the idle connection far longer than a loaded machine
    // can take between two fetches; stopping it still ends at once.
    constexpr int kKeepAliveSeconds = 120;
    LocalServer server(
        [&](httplib::Server& s) {
            s.Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                clientPorts.push_back(req.remote_port);
                res.set_content("ok", "text/plain");
            });
        },
        kKeepAliveSeconds);
    CurlHttpClient client(kPatient);

    ASSERT_EQ(client.fetch(page(server.url("/page")), kNoProgress).status, Status::kDone);
    ASSERT_EQ(client.fetch(page(server.url("/page")), kNoProgress).status, Status::kDone);
    ASSERT_EQ(client.fetchAll({page(server.url("/page"))}, 1)[0].status, Status::kDone);

    std::lock_guard lock(mutex);
    ASSERT_EQ(clientPorts.size(), 3u);
    EXPECT_EQ(clientPorts[1], clientPorts[0]);
    EXPECT_EQ(clientPorts[2], clientPorts[0]);
}

// A refused connection is a transport error with a one-line message. The callback is never called,
// and the older page.tmp is left as it was.
TEST_F(CurlHttpClientTest, ReportsARefusedConnectionWithCurlsTextAndLeavesTheFile) {
    CurlHttpClient client(kShortTimeouts);
    writeFile(path("page.tmp"), "earlier page");
    int calls = 0;
    std::string url = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/page";

    HttpOutcome outcome = client.fetch(page(url), [&] { ++calls; });

    EXPECT_EQ(outcome.status, Status::kTransportError);
    EXPECT_NE(outcome.message, "");
    EXPECT_EQ(outcome.message.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(readFile(path("page.tmp")), "earlier page");
}

TEST_F(CurlHttpClientTest, EndsAServerThatStallsOrBreaksWithATransportError) {
    using After = RawServer::After;
    // Content-Length promises 1000 bytes but only "first part" follows, so the body is cut short
    // whether the server then falls silent or closes.
    const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    struct {
        const char* name;
        std::string reply;
        After after;
    } cases[] = {
        {"accepts and never answers", "", After::kHoldOpen},
        {"stops sending mid-body", header + "first part", After::kHoldOpen},
        {"closes the connection mid-body", header + "first part", After::kClose},
        {"closes without answering", "", After::kClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(c.reply, c.after);
        CurlHttpClient client(kShortTimeouts);

        HttpOutcome outcome = client.fetch(page(server.url()), kNoProgress);

        EXPECT_EQ(outcome.status, Status::kTransportError);
        EXPECT_NE(outcome.message, "");
        EXPECT_EQ(outcome.message.find_first_of("\r\n"), std::string::npos);
    }
}

// The connection attempt neither completes nor is refused, so only the client's time limits in
// kShortTimeouts can end it.
TEST_F(CurlHttpClientTest, EndsAConnectionThatNeverCompletesWithATransportError) {
    FullListener listener;
    CurlHttpClient client(kShortTimeouts);

    HttpOutcome outcome = client.fetch(page(listener.url()), kNoProgress);

    EXPECT_EQ(outcome.status, Status::kTransportError);
    EXPECT_NE(outcome.message, "");
}

// The list covers empty, schemeless, hostless and malformed addresses, a port out of range, and
// schemes other than http. Each is refused before any connection: kRequestFailed, no callback, and
// no page.tmp created.
TEST_F(CurlHttpClientTest, RefusesAnUnusableUrlWithoutTouchingTheFile) {
    const char* urls[] = {
        "",
        "not a url",
        "http://",
        "http://[::1/page",
        "http://127.0.0.1:99999/page",
        "ftp://127.0.0.1/page",
        "file:///etc/hostname",
    };
    CurlHttpClient client(kShortTimeouts);
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        int calls = 0;

        HttpOutcome outcome = client.fetch(page(url), [&] { ++calls; });

        EXPECT_EQ(outcome.status, Status::kRequestFailed);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(fs::exists(path("page.tmp")));
    }
}

// The body file's folder does not exist. The fetch is still kDone and the callback runs once, but
// the body is dropped and no folder is created for it.
TEST_F(CurlHttpClientTest, DiscardsTheBodyWhenTheFileCannotBeCreated) {
    LocalServer server([](httplib::Server& s) {
        s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(binaryBody(300 * 1024), "application/octet-stream");
        });
    });
    CurlHttpClient client(kShortTimeouts);
    int calls = 0;

    HttpOutcome outcome =
        client.fetch(page(server.url("/page"), "missing/page.tmp"), [&] { ++calls; });

    EXPECT_EQ(outcome.status, Status::kDone);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fs::exists(path("missing")));
}

// A write to /dev/full fails for lack of space. A body that cannot be written ends as a transport
// error, not kDone.
TEST_F(CurlHttpClientTest, ReportsABodyThatCannotBeWrittenAsATransportError) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
    }
    LocalServer server([](httplib::Server& s) {
        s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("a page that will not fit", "text/html");
        });
    });
    CurlHttpClient client(kShortTimeouts);

    HttpOutcome outcome = client.fetch({server.url("/page"), "", "", "/dev/full"}, kNoProgress);

    EXPECT_EQ(outcome.status, Status::kTransportError);
    EXPECT_NE(outcome.message, "");
}

// The callback reads page.tmp while it runs and must find it empty: the older content is already
// cleared and none of the new body is written yet. Afterwards the file holds the whole body.
TEST_F(CurlHttpClientTest, CallsBeforeBodyOnceBeforeAnyOfTheBodyIsWritten) {
    const std::string body = binaryBody(512 * 1024);
    LocalServer server([&](httplib::Server& s) {
        s.Get("/page", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
    });
    CurlHttpClient client(kShortTimeouts);
    writeFile(path("page.tmp"), "earlier page");
    std::vector<std::string> fileAtCall;

    HttpOutcome outcome = client.fetch(page(server.url("/page")),
                                       [&] { fileAtCall.push_back(readFile(path("page.tmp"))); });

    EXPECT_EQ(outcome.status, Status::kDone);
    ASSERT_EQ(fileAtCall.size(), 1u);
    EXPECT_EQ(fileAtCall[0], "");  // emptied, nothing of the new body yet
    EXPECT_TRUE(readFile(path("page.tmp")) == body);
}

// Six requests with every kind of outcome run two at a time. Each outcome stays at its request's
// index, only a transport error carries a message, and a body file exists only for an answered
// request, the 500 included.
TEST_F(CurlHttpClientTest, FetchAllGivesEachOutcomeInRequestOrder) {
    LocalServer server([](httplib::Server& s) {
        s.Get(R"(/page/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("page " + req.matches[1].str(), "text/html");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/html");
        });
    });
    RawServer silent("", RawServer::After::kHoldOpen);
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/page";
    struct {
        std::string url;
        Status status;
        const char* body;  // nullptr: no file expected
    } cases[] = {
        {server.url("/page/VOD"), Status::kDone, "page VOD"},
        {refused, Status::kTransportError, nullptr},
        {"ftp://127.0.0.1/page", Status::kRequestFailed, nullptr},
        {silent.url(), Status::kTransportError, nullptr},
        {server.url("/broken"), Status::kDone, "broken"},
        {server.url("/page/UKX"), Status::kDone, "page UKX"},
    };
    std::vector<HttpFetch> requests;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        requests.push_back(page(cases[i].url, "page" + std::to_string(i) + ".tmp"));
    }
    CurlHttpClient client(kShortTimeouts);

    std::vector<HttpOutcome> outcomes = client.fetchAll(requests, 2);

    ASSERT_EQ(outcomes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(outcomes[i].status, cases[i].status);
        EXPECT_EQ(outcomes[i].message.empty(), cases[i].status != Status::kTransportError);
        if (cases[i].body != nullptr) {
            EXPECT_EQ(readFile(requests[i].bodyPath), cases[i].body);
        } else {
            EXPECT_FALSE(fs::exists(requests[i].bodyPath));
        }
    }
}

// Counts the handlers running at once. Each handler holds its request until
// `target` requests have been in flight together, or `patience` has passed:
// a client that keeps its limit makes the target at once however slow the
// machine, and one that breaks its limit has the time to show it.
class InFlightCounter {
public:
    InFlightCounter(int target, std::chrono::milliseconds patience)
        : m_target(target), m_patience(patience) {}

    // Raises the count and the peak under the lock and wakes the other handlers, then waits until
    // the peak reaches the target or the patience runs out. With target 4, the fourth handler
    // lifts the peak to 4 and all four are released together.
    void hold() {
        std::unique_lock lock(m_mutex);
        m_peak = std::max(m_peak, ++m_current);
        m_changed.notify_all();
        m_changed.wait_for(lock, m_patience, [this] { return m_peak >= m_target; });
        --m_current;
    }
    int peak() const {
        std::lock_guard lock(m_mutex);
        return m_peak;
    }

private:
    const int m_target;
    const std::chrono::milliseconds m_patience;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_current = 0;
    int m_peak = 0;
};

// Each case sends twelve requests. A limit of 0 is expected to act as a limit of one.
TEST_F(CurlHttpClientTest, FetchAllRunsRequestsConcurrentlyUpToTheLimit) {
    struct {
        int maxInFlight;
        int expectedLimit;
        // How long a request is held for more to join it: long enough for a
        // loaded machine to bring four together, short where only a fault
        // would bring a second.
        std::chrono::milliseconds patience;
    } cases[] = {
        {4, 4, 20s},    // up to four at once
        {0, 1, 100ms},  // clamped to one at a time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxInFlight);
        // For a limit of one the target is 2, which a client keeping its limit never reaches. Each
        // of the twelve handlers then waits its full 100ms, about 1.2 seconds in all, which leaves
        // time for a second request to show if one were sent. For a limit of four the target is 4.
        InFlightCounter counter(c.expectedLimit + (c.expectedLimit == 1 ? 1 : 0), c.patience);
        LocalServer server([&](httplib::Server& s) {
            s.Get(R"(/page/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
                counter.hold();
                res.set_content("page " + req.matches[1].str(), "text/html");
            });
        });
        std::vector<HttpFetch> requests;
        for (int i = 0; i < 12; ++i) {
            std::string n = std::to_string(i);
            requests.push_back(page(server.url("/page/" + n), "page" + n + ".tmp"));
        }
        CurlHttpClient client(kPatient);

        std::vector<HttpOutcome> outcomes = client.fetchAll(requests, c.maxInFlight);

        ASSERT_EQ(outcomes.size(), requests.size());
        for (std::size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(outcomes[i].status, Status::kDone);
            EXPECT_EQ(readFile(requests[i].bodyPath), "page " + std::to_string(i));
        }
        // The peak must both reach the limit and never exceed it.
        EXPECT_EQ(counter.peak(), c.expectedLimit);
    }
}

TEST_F(CurlHttpClientTest, SendEndsAsTheResponseBeginsWithoutReadingTheBody) {
    // A body that stalls after its first bytes would end a fetch with a
    // transport error once the stall time passed; send never waits for it.
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nfirst part",
                     RawServer::After::kHoldOpen);
    CurlHttpClient client(kShortTimeouts);
    writeFile(path("page.tmp"), "earlier page");

    // send comes back kDone once the status line and headers arrive, even though the body never
    // completes. page.tmp keeps its earlier content.
    HttpOutcome outcome = client.send(page(server.url()));

    EXPECT_EQ(outcome.status, Status::kDone);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(readFile(path("page.tmp")), "earlier page") << "no body file is written";
}

TEST_F(CurlHttpClientTest, SendReportsFailuresAsFetchDoes) {
    CurlHttpClient client(kShortTimeouts);
    // send reports failures as fetch does: a file address is kRequestFailed, while a refused
    // connection and a server that closes without answering are transport errors.
    EXPECT_EQ(client.send(page("file:///etc/passwd")).status, Status::kRequestFailed);
    HttpOutcome refused =
        client.send(page("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/page"));
    EXPECT_EQ(refused.status, Status::kTransportError);
    EXPECT_NE(refused.message, "");
    RawServer silent("", RawServer::After::kClose);
    EXPECT_EQ(client.send(page(silent.url())).status, Status::kTransportError);
}

TEST_F(CurlHttpClientTest, FetchAllBeginsNoPageAfterAFailureItIsToldToStopAt) {
    std::atomic<int> served{0};
    LocalServer server([&](httplib::Server& s) {
        s.Get(R"(/page/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
            ++served;
            res.set_content("page " + req.matches[1].str(), "text/html");
        });
        s.Get("/missing", [&](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.status = 404;
            res.set_content("not here", "text/html");
        });
    });
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/page";
    // With one request in flight the pages run in order. kOnAnyFailure treats the 404 as a
    // failure, so only two requests are served; kOnTransportFailure does not, so all five are. A
    // refused connection never reaches the server: kOnTransportFailure stops after one request
    // served, and kNever serves the other four.
    struct {
        FetchStop stop;
        std::string failing;  // the second page's address
        int served;           // requests the server saw
        bool laterFetched;
    } cases[] = {
        {FetchStop::kOnAnyFailure, server.url("/missing"), 2, false},
        {FetchStop::kOnTransportFailure, server.url("/missing"), 5, true},
        {FetchStop::kOnTransportFailure, refused, 1, false},
        {FetchStop::kNever, refused, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing + " " + std::to_string(static_cast<int>(c.stop)));
        served = 0;
        // Pages 2 to 4 start with older content, so a page that was not fetched can be told from
        // one that was.
        std::vector<HttpFetch> requests = {page(server.url("/page/0"), "page0.tmp"),
                                           page(c.failing, "page1.tmp")};
        for (int i = 2; i < 5; ++i) {
            const std::string n = std::to_string(i);
            requests.push_back(page(server.url("/page/" + n), "page" + n + ".tmp"));
            writeFile(requests.back().bodyPath, "earlier update's page");
        }
        CurlHttpClient client(kShortTimeouts);

        std::vector<HttpOutcome> outcomes = client.fetchAll(requests, 1, c.stop);

        ASSERT_EQ(outcomes.size(), requests.size());
        EXPECT_EQ(served.load(), c.served);
        for (std::size_t i = 2; i < requests.size(); ++i) {
            if (c.laterFetched) {
                EXPECT_TRUE(outcomes[i].answered());
                EXPECT_EQ(readFile(requests[i].bodyPath), "page " + std::to_string(i));
            } else {
                // A page that was never begun is reported as a transport error carrying
                // kNotFetchedMessage, and its file keeps the older content.
                EXPECT_EQ(outcomes[i].status, Status::kTransportError);
                EXPECT_EQ(outcomes[i].message, kNotFetchedMessage);
                EXPECT_EQ(readFile(requests[i].bodyPath), "earlier update's page");
            }
        }
    }
}

TEST_F(CurlHttpClientTest, FetchAllOfNothingGivesNothing) {
    CurlHttpClient client(kShortTimeouts);

    // An empty request list gives an empty outcome list, whatever the limit.
    EXPECT_TRUE(client.fetchAll({}, 4).empty());
}

}  // namespace
}  // namespace quotarium
