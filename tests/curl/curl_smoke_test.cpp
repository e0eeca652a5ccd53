/*
 * Checks that libcurl reports a request to a closed loopback port as CURLE_COULDNT_CONNECT and
 * writes a message into its error buffer. The helper finds a port nobody listens on by letting the
 * kernel pick one for a bound socket, then closing it before the request is made.
 */
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// A loopback port that nothing listens on: bound once to learn a free port,
// then released.
int closedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    // Port zero asks the kernel for any free port, which getsockname then reads back into address.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

TEST(CurlSmoke, ReportsARefusedConnectionWithItsMessage) {
    ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    CURL* handle = curl_easy_init();
    ASSERT_NE(handle, nullptr);
    std::string url = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/";
    // Starting empty means a non-empty buffer afterwards proves curl wrote its own message there.
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    // Bounds the wait in case the refusal does not arrive at once.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, 2000L);

    EXPECT_EQ(curl_easy_perform(handle), CURLE_COULDNT_CONNECT);
    EXPECT_NE(std::string(error), "");

    curl_easy_cleanup(handle);
    curl_global_cleanup();
}
