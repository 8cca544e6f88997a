#pragma once

#include <QString>
#include <filesystem>

// The helper that turns a DWG file into a DXF file: a Node script beside the program, run as its own
// process for each file, with a time limit.
struct DwgHelper {
    QString Node = QStringLiteral("node"); // found on the search path when given without a folder
    std::filesystem::path Script;          // empty: dwg2dxf/dwg2dxf.mjs in the program folder
    int TimeLimitMs = 120000;
};

enum class DwgConversion { Done, HelperMissing, Failed, TimedOut };

// Writes the DXF file of the DWG file; Done only when the helper ended normally and the DXF file is
// there. A helper that overruns its limit is killed.
DwgConversion ConvertDwgToDxf(const DwgHelper& helper, const std::filesystem::path& dwg,
                              const std::filesystem::path& dxf);
