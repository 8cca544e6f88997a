#include "trace/StrokeTextTransfer.h"

#include "display/TransferFile.h"
#include "engine/DrawForm.h"
#include "files/TransferFileWriter.h"

#include <vector>

namespace {

// On page 0 and layer 0 (paste puts it on the current ones), solid and thin.
tgDrawBase TransferEntity(TEntityKind kind, int color) {
    tgDrawBase e;
    e.Kind = kind;
    e.Color = static_cast<uint8_t>(color);
    e.LineWidth = 1;
    return e;
}

} // namespace

bool WriteStrokeTextTransfer(std::span<const LineGeom> lines) {
    const int color = DrawForm->LineColor();
    std::vector<tgDrawBase> records;
    records.reserve(lines.size() + 1);
    for (const LineGeom& line : lines) {
        records.push_back(TransferEntity(ekLine, color));
        records.back().SetGeometry(line);
    }
    records.push_back(TransferEntity(ekPoint, color));
    records.back().SetGeometry(PointGeom{0, 0});
    return WriteTransferRecords(records, TransferFilePath());
}
