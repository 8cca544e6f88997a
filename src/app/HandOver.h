#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// Another program hands data to the running program over a local socket named after the program
// folder, the way a copy-data window message does: a message is the 32-bit kind (dwData), the 32-bit
// length of the data and the data, little-endian; the receiver answers with the 32-bit result 0 once
// it has handled the message, so that the sender can wait for it.
struct CopyDataMessage {
    quint32 dwData = 0;
    QByteArray data;
};

// The socket name for a program folder.
QString HandOverServerName(const std::filesystem::path& programDir);
QByteArray EncodeCopyData(const CopyDataMessage& message);
// The message at the start of `buffer`, removed from it; nothing while it is incomplete. A message
// longer than MaxCopyDataBytes sets `refused`.
std::optional<CopyDataMessage> TakeCopyData(QByteArray& buffer, bool& refused);
constexpr quint32 MaxCopyDataBytes = 1 << 20;

// Receives the messages on the program folder's socket and hands each to `onMessage`. A socket that
// another program of the same folder already serves is left to it.
class TCopyDataServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const CopyDataMessage&)>;

    TCopyDataServer(const std::filesystem::path& programDir, Handler onMessage, QObject* parent = nullptr);

    bool IsListening() const;
    QString Name() const { return name_; }

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QString name_;
    Handler onMessage_;
    QLocalServer* server_;
};

// Sends one message and waits for the receiver's answer; false when no program listens or it does not
// answer. For the sending side (another instance, a test).
bool SendCopyData(const QString& serverName, const CopyDataMessage& message, int timeoutMs = 5000);
