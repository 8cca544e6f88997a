#include "files/drawing/TransferFileWriter.h"

#include "core/Program.h"
#include "core/ReplaceFile.h"
#include "document/DrawDocument.h"
#include "files/drawing/DrawFileWriter.h"

#include <vector>

namespace {

constexpr int TransferHeadSize = 24;

// The records that encode(out) gives, as the whole new content of path; a failure is told with the
// clipboard's message, the file and why.
template <class Encode> bool WriteRecords(const std::filesystem::path& path, Encode encode) {
    return WriteOrReport(Program::LangText(0x0A51), path, [&](std::error_code& reason) {
        std::vector<uint8_t> bytes;
        ByteWriter out(bytes);
        encode(out);
        return ReplaceFileContents(path, bytes, reason);
    });
}

} // namespace

bool WriteTransferFile(const DrawDocument& doc, const std::filesystem::path& path,
                       std::span<const int> entities, tgPoint base) {
    return WriteRecords(path, [&](ByteWriter& out) {
        for (const int index : entities)
            EncodeEntityRecord(out, TransferHeadSize, doc, doc.Entities[index], base);
    });
}

bool WriteTransferRecords(std::span<const tgDrawBase> records, const std::filesystem::path& path) {
    return WriteRecords(path, [&](ByteWriter& out) {
        for (const tgDrawBase& e : records) EncodeUntextedRecord(out, TransferHeadSize, e);
    });
}
