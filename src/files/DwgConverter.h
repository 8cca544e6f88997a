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
// there. A helper that overruns its limit is killed. Where the helper Failed, why (when given) says what
// it found, in words the user reads.
DwgConversion ConvertDwgToDxf(const DwgHelper& helper, const std::filesystem::path& dwg,
                              const std::filesystem::path& dxf, QString* why = nullptr);

// What the helper's report on its error output means to the user: LibreDWG's error bits where it gives
// them, else the helper's own last line.
QString DwgFailureReason(const QString& report);
