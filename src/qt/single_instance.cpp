#include "qt/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "qt/instance_message.h"

namespace quotarium {

namespace {

// A connection that has not sent a whole message by then is dropped.
constexpr int kReceiveMs = 5000;
// How long a server found under the name has to show that it is alive.
constexpr int kAliveMs = 200;
// How often a server that stopped (out of file descriptors, say) is restarted.
constexpr int kRelistenMs = 2000;

std::optional<std::vector<std::string>> absolutePaths(const std::vector<std::string>& paths) {
    std::vector<std::string> made;
    for (const std::string& path : paths) {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (error) {
            return std::nullopt;
        }
        made.push_back(absolute.lexically_normal().string());
    }
    return made;
}

int remaining(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

}  // namespace

QString SingleInstance::defaultServerName() {
    const QString chosen = qEnvironmentVariable(kInstanceServerVariable);
    if (!chosen.isEmpty()) {
        return chosen;
    }
    // Only in a folder of the user's alone can nobody else put a server of
    // their own under the name, and receive the files the user opens.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && isPrivateFolder(runtime, false)) {
        return runtime + QStringLiteral("/quotarium");
    }
    const QString home = QDir::homePath();
    const QString own = home + QStringLiteral("/.quotarium-instance");
    if (!home.isEmpty() && home != QDir::rootPath() && isPrivateFolder(own, true)) {
        return own + QStringLiteral("/quotarium");
    }
    return {};
}

bool SingleInstance::isPrivateFolder(const QString& folder, bool create) {
    const QByteArray path = QFile::encodeName(folder);
    if (create && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), m_name(std::move(serverName)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

bool SingleInstance::handOver(const std::vector<std::string>& paths, int timeoutMs) const {
    const std::optional<std::vector<std::string>> absolute = absolutePaths(paths);
    const std::optional<std::string> message =
        absolute ? encodeInstanceMessage(*absolute) : std::nullopt;
    if (!message) {
        return false;
    }
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(remaining(deadline))) {
        return false;
    }
    socket.write(message->data(), static_cast<qint64>(message->size()));
    QByteArray answer;
    while (answer.size() < static_cast<qsizetype>(kInstanceReply.size())) {
        if (socket.bytesToWrite() > 0) {
            socket.waitForBytesWritten(remaining(deadline));
        }
        if (deadline.hasExpired() || !socket.waitForReadyRead(remaining(deadline))) {
            return false;
        }
        answer += socket.readAll();
    }
    return answer.startsWith(QByteArray(kInstanceReply.data(), kInstanceReply.size()));
}

bool SingleInstance::listen(FilesHandler handler) {
    m_handler = std::move(handler);
    // Listening with access options moves the new socket over whatever holds
    // the name, so a live server is looked for first.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(kAliveMs)) {
        return false;  // a running program holds the name, busy or not
    }
    QLocalServer::removeServer(m_name);  // left behind by one that ended
    if (!m_server.listen(m_name)) {
        return false;
    }
    if (m_watch == nullptr) {
        m_watch = new QTimer(this);
        connect(m_watch, &QTimer::timeout, this, &SingleInstance::keepListening);
        m_watch->start(kRelistenMs);
    }
    return true;
}

void SingleInstance::keepListening() {
    if (m_server.isListening()) {
        return;
    }
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(kAliveMs)) {
        return;  // another program took the name meanwhile
    }
    QLocalServer::removeServer(m_name);
    m_server.listen(m_name);
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kReceiveMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            const std::string_view text(received->constData(),
                                        static_cast<std::size_t>(received->size()));
            const InstanceMessageProgress progress = instanceMessageProgress(text);
            if (progress == InstanceMessageProgress::kRefused) {
                socket->abort();
                return;
            }
            if (progress == InstanceMessageProgress::kIncomplete) {
                return;
            }
            std::optional<std::vector<std::string>> paths = decodeInstanceMessage(text);
            if (!paths) {
                socket->abort();  // not a file list: ignored
                return;
            }
            socket->write(kInstanceReply.data(), static_cast<qint64>(kInstanceReply.size()));
            socket->disconnectFromServer();
            // Opened after the answer has gone, so that a message box about a
            // file never keeps the new program waiting.
            QTimer::singleShot(0, this, [this, files = std::move(*paths)] {
                if (m_handler) {
                    m_handler(files);
                }
            });
        });
    }
}

}  // namespace quotarium
