#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace quotarium::service {

// One request as the log records it.
struct RequestRecord {
    std::string method;
    std::string target;     // the raw request target, as sent
    std::string user;       // the basic-authentication user name sent, empty for none
    std::string result;     // the status code sent, or how the fault left it: refused, hung, cut
    std::string accept;     // the "Accept" header
    std::string userAgent;  // the "User-Agent" header
};

// The record as one line: method, target, user ("-" for none) and result separated by
// blanks, then the Accept and User-Agent headers in double quotes:
//   GET /silver/shares.cgi?Page=1&TextOnly=yes investor 200 "text/*" "ZO_2"
std::string formatRecord(const RequestRecord& record);

// The requests a service has received, kept in memory and, when a file is given, appended
// to it line by line as they come. Safe to use from several threads.
class RequestLog {
public:
    // Appends every later line to the file at `path` too. False, with the reason in `error`,
    // when the file cannot be opened for appending.
    bool openFile(const std::string& path, std::string& error);

    void append(const RequestRecord& record);
    std::vector<std::string> lines() const;
    std::size_t size() const;

    // Memory holds at most this many lines, dropping the oldest; the file keeps them all.
    static constexpr std::size_t kMaxLines = 100000;

private:
    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
    std::ofstream m_file;
};

}  // namespace quotarium::service
