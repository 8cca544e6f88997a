/*
 * Builds a record for each line, appends the origin point last and returns the result of writing
 * them together; without lines the point alone is written.
 */
#include "trace/StrokeTextTransfer.h"

#include "display/TransferFile.h"
#include "files/drawing/TransferFileWriter.h"
#include "trace/TextTransferRecord.h"

#include <vector>

bool WriteStrokeTextTransfer(std::span<const LineGeom> lines) {
    std::vector<tgDrawBase> records;
    records.reserve(lines.size() + 1);
    for (const LineGeom& line : lines) {
        records.push_back(TextTransferRecord(ekLine));
        records.back().SetGeometry(line);
    }
    records.push_back(TextTransferRecord(ekPoint));
    records.back().SetGeometry(PointGeom{0, 0});
    return WriteTransferRecords(records, TransferFilePath());
}
