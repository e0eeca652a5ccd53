/*
 * Keeps the requests in a bounded in-memory deque under one mutex and, once openFile succeeds,
 * also appends each line to a file; formatRecord builds the single line that both of them hold.
 */
#include "request_log.h"

namespace quotarium::service {

std::string formatRecord(const RequestRecord& record) {
    return record.method + " " + record.target + " " + (record.user.empty() ? "-" : record.user) +
           " " + record.result + " \"" + record.accept + "\" \"" + record.userAgent + "\"";
}

bool RequestLog::openFile(const std::string& path, std::string& error) {
    std::lock_guard lock(m_mutex);
    m_file.open(path, std::ios::app);
    if (!m_file) {
        error = "cannot open the log file " + path;
        return false;
    }
    return true;
}

void RequestLog::append(const RequestRecord& record) {
    // The line is built before the lock is taken, so formatting never holds other threads back.
    const std::string line = formatRecord(record);
    std::lock_guard lock(m_mutex);
    if (m_lines.size() >= kMaxLines) {
        m_lines.pop_front();
    }
    m_lines.push_back(line);
    if (m_file.is_open()) {
        // Flushing after each line keeps the file complete up to the last request, even if the
        // process stops without closing it.
        m_file << line << '\n' << std::flush;
    }
}

std::vector<std::string> RequestLog::lines() const {
    std::lock_guard lock(m_mutex);
    return {m_lines.begin(), m_lines.end()};
}

std::size_t RequestLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_lines.size();
}

}  // namespace quotarium::service
