/*
 * Passes length-prefixed messages between programs over a local socket. The sender writes one
 * message and blocks until four answer bytes arrive. The server gathers the bytes of each socket,
 * cuts out complete messages and calls the handler before it answers, so the sender's wait covers
 * the handling too.
 */
#include "app/HandOver.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>
#include <QtEndian>

namespace {

constexpr int HeaderBytes = 8;

void AppendUint32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

} // namespace

QString HandOverServerName(const std::filesystem::path& programDir) {
    std::error_code ec;
    // Different spellings of one folder must give one name, so the path is made canonical before
    // hashing; if that fails, it is hashed as given.
    std::filesystem::path dir = std::filesystem::weakly_canonical(programDir, ec);
    if (ec) dir = programDir;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(dir.string()), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("Lorvex-") + QString::fromLatin1(hash.left(16));
}

QByteArray EncodeCopyData(const CopyDataMessage& message) {
    QByteArray bytes;
    AppendUint32(bytes, message.dwData);
    AppendUint32(bytes, quint32(message.data.size()));
    bytes.append(message.data);
    return bytes;
}

std::optional<CopyDataMessage> TakeCopyData(QByteArray& buffer, bool& refused) {
    refused = false;
    if (buffer.size() < HeaderBytes) return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(buffer.constData() + 4);
    // The length is checked as soon as the header is there, so an oversized message is refused
    // before its data is collected.
    if (length > MaxCopyDataBytes) {
        refused = true;
        return std::nullopt;
    }
    // A length of 5 needs 8 + 5 = 13 bytes. With 12 the buffer stays untouched; with 20 the last 7
    // remain for the next message.
    if (buffer.size() < HeaderBytes + qsizetype(length)) return std::nullopt;
    CopyDataMessage message;
    message.dwData = qFromLittleEndian<quint32>(buffer.constData());
    message.data = buffer.mid(HeaderBytes, length);
    buffer.remove(0, HeaderBytes + length);
    return message;
}

TCopyDataServer::TCopyDataServer(const std::filesystem::path& programDir, Handler onMessage, QObject* parent)
    : QObject(parent), name_(HandOverServerName(programDir)), onMessage_(std::move(onMessage)),
      server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TCopyDataServer::Accept);
    if (server_->listen(name_)) return;
    // A socket file without a program behind it is left over from one that ended abnormally.
    QLocalSocket probe;
    probe.connectToServer(name_);
    // Someone answered, so the name is in use and this server stays without listening.
    if (probe.waitForConnected(200)) return;
    QLocalServer::removeServer(name_);
    server_->listen(name_);
}

bool TCopyDataServer::IsListening() const {
    return server_->isListening();
}

void TCopyDataServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have arrived before readyRead was connected, so the socket is read once at
        // once.
        Read(socket);
    }
}

void TCopyDataServer::Read(QLocalSocket* socket) {
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    for (;;) {
        bool refused = false;
        std::optional<CopyDataMessage> message = TakeCopyData(buffer, refused);
        if (refused) {
            socket->abort();
            return;
        }
        if (!message) break;
        onMessage_(*message);
        QByteArray result;
        AppendUint32(result, 0);
        socket->write(result);
        socket->flush();
    }
    // An incomplete message waits in the socket's own property, which keeps the bytes of several
    // connections apart.
    socket->setProperty("buffer", buffer);
}

bool SendCopyData(const QString& serverName, const CopyDataMessage& message, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(EncodeCopyData(message));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The answer may come in pieces. The timeout applies to each wait, so the whole call can last
    // longer than timeoutMs.
    while (socket.bytesAvailable() < 4)
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    const QByteArray answer = socket.read(4);
    socket.disconnectFromServer();
    return qFromLittleEndian<quint32>(answer.constData()) == 0;
}
