#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace quotarium {

// One running desktop program per user. A program that starts first asks
// the running one, if any, to open its files (handOver); when that one takes
// them, the new program has nothing more to do. Otherwise it becomes the
// running one (listen) and opens whatever later starts hand to it.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // How long a new program waits for the running one to take its files.
    static constexpr int kAnswerMs = 1000;

    using FilesHandler = std::function<void(const std::vector<std::string>& paths)>;

    // The server's name: kInstanceServerVariable when set, else one in a
    // folder only this user can reach: the runtime folder, or a folder this
    // program makes in the user's home. Empty when there is no such folder:
    // the program then runs on its own.
    static QString defaultServerName();

    // Whether `folder` is one only this user can enter: a real folder (no
    // link), owned by the user, with no access for anyone else. Made (mode
    // 0700) when `create` and it does not exist.
    static bool isPrivateFolder(const QString& folder, bool create);

    explicit SingleInstance(QString serverName, QObject* parent = nullptr);

    // Hands `paths` (made absolute here) to the running program. True when it
    // confirmed within `timeoutMs`; false when there is none, it did not
    // answer in time, or a path cannot be sent.
    bool handOver(const std::vector<std::string>& paths, int timeoutMs = kAnswerMs) const;

    // Becomes the running program: from now on `handler` gets the paths each
    // later start hands over, from the event loop. A server left behind by a
    // program that ended is replaced; false when a live one holds the name.
    bool listen(FilesHandler handler);
    bool isListening() const { return m_server.isListening(); }
    // Stops serving, as a failed accept (out of file descriptors) does; the
    // program listens again within moments.
    void interrupt() { m_server.close(); }
    const QString& serverName() const { return m_name; }

private:
    void acceptConnections();
    // Listens again when the server stopped (a failed accept closes it).
    void keepListening();

    QString m_name;
    QLocalServer m_server;
    FilesHandler m_handler;
    QTimer* m_watch = nullptr;
};

}  // namespace quotarium
