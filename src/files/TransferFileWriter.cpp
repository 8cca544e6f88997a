/*
 * Writes selected entities of a drawing as consecutive records, in the order of the given indexes.
 */
#include "files/TransferFileWriter.h"

#include "document/DrawDocument.h"
#include "files/DrawFileWriter.h"
#include "files/ReplaceFile.h"

#include <new>
#include <vector>

namespace {

constexpr int TransferHeadSize = 24;

} // namespace

bool WriteTransferFile(const DrawDocument& doc, const std::filesystem::path& path,
                       std::span<const int> entities, tgPoint base) {
    try {
        // Encoding finishes in memory before the target is touched, so running out of memory there
        // leaves an existing file unchanged.
        std::vector<uint8_t> bytes;
        ByteWriter out(bytes);
        for (const int index : entities)
            EncodeEntityRecord(out, TransferHeadSize, doc, doc.Entities[index], base);
        return ReplaceFileContents(path, bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
