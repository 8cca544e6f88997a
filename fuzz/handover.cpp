// Hand-over messages as they arrive on the socket, in pieces of any size.
#include "app/HandOver.h"

#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the size of the pieces, 1 to 256 bytes; the rest is the stream.
    const qsizetype piece = data[0] + 1;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray buffer;
    qsizetype handled = 0;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        buffer += stream.mid(at, piece);
        for (;;) {
            bool refused = false;
            const std::optional<CopyDataMessage> message = TakeCopyData(buffer, refused);
            if (refused) return 0;
            if (!message) break;
            // A message taken is exactly the bytes that were sent for it.
            const QByteArray sent = EncodeCopyData(*message);
            if (stream.mid(handled, sent.size()) != sent) std::abort();
            handled += sent.size();
            // The path of an open request, as the main window takes it.
            const qsizetype zero = message->data.indexOf('\0');
            QFile::decodeName(zero < 0 ? message->data : message->data.left(zero));
        }
    }
    if (handled + buffer.size() != stream.size()) std::abort();
    return 0;
}
