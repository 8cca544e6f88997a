/*
 * Times the import of a generated DXF file into a drawing and, as a yardstick, the bare parsing of
 * that file by dxflib. The file is written once, by whichever benchmark asks for it first, and is
 * deleted when the program ends. Each import round starts with an empty document and an empty
 * preview store, and reads the process's memory figures from /proc while both are still alive. The
 * memory peak has to be reset before each round, or an earlier round's peak would be counted
 * again.
 */
#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "files/PanelImport.h"
#include "files/panel/CADPanelStore.h"

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Opening a DXF file of about 200,000 entities (some 40 MB, written as a recent release writes them:
// handles, subclass markers, CR LF) into the drawing: read into the preview store, then imported.
// Beside it, in the same run, dxflib merely parses the same file into a creation adapter that keeps
// nothing.

namespace {

constexpr int EntityCount = 200000;

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / ("lorvex-bench-" + std::to_string(::getpid()) + ".dxf");
}

// Mostly lines, with arcs, circles, texts, four-vertex polylines and inserts of a small block.
class DxfFile {
public:
    DxfFile() : path_(BenchFile()) {
        std::ofstream out(path_, std::ios::binary);
        // Writes one group, the code on a line of its own and right-aligned to three characters,
        // the value on the next: code 0 becomes "  0", 62 becomes " 62" and 100 stays as it is.
        auto pair = [&](int code, const std::string& value) {
            out << (code < 10 ? "  " : code < 100 ? " " : "") << code << "\r\n" << value << "\r\n";
        };
        // Gives six decimals, enough to keep the grid steps used below exactly.
        auto number = [](double v) { return std::to_string(v); };
        // Counts on through the block's entities and the drawing's, so no two share a handle. The
        // decimal digits are also valid as the hexadecimal text that DXF expects.
        int handle = 0x100;
        // Opens an entity with the groups that all kinds share. The subclass marker comes last, so
        // the groups the caller writes next belong to that subclass.
        auto head = [&](const char* kind, const char* layer, const char* subclass) {
            pair(0, kind);
            pair(5, std::to_string(handle++));
            pair(330, "1F");
            pair(100, "AcDbEntity");
            pair(8, layer);
            pair(6, "ByLayer");
            pair(62, "256");
            pair(370, "-1");
            pair(100, subclass);
        };
        pair(0, "SECTION");
        pair(2, "HEADER");
        pair(9, "$ACADVER");
        pair(1, "AC1015");
        pair(9, "$EXTMIN");
        pair(10, "0.0");
        pair(20, "0.0");
        pair(30, "0.0");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "TABLES");
        pair(0, "TABLE");
        pair(2, "LAYER");
        // The entities below name these layers, apart from those inside the block, which are on
        // layer 0.
        for (const char* layer : {"OUTLINE", "HOLES", "NOTES"}) {
            pair(0, "LAYER");
            pair(2, layer);
            pair(70, "0");
            pair(62, "7");
            pair(6, "CONTINUOUS");
        }
        pair(0, "ENDTAB");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "BLOCKS");
        // Defined ahead of the ENTITIES section, so a reader already knows the block when it meets
        // the first INSERT that names it.
        pair(0, "BLOCK");
        pair(8, "0");
        pair(2, "BOLT");
        pair(70, "0");
        pair(10, "0.0");
        pair(20, "0.0");
        head("CIRCLE", "0", "AcDbCircle");
        pair(10, "0.0");
        pair(20, "0.0");
        pair(40, "3.0");
        head("LINE", "0", "AcDbLine");
        pair(10, "-4.0");
        pair(20, "0.0");
        pair(11, "4.0");
        pair(21, "0.0");
        pair(0, "ENDBLK");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "ENTITIES");
        // Each run of 20 holds 15 lines and one of each other kind, which makes 150,000 lines and
        // 10,000 each of arcs, circles, texts, polylines and inserts.
        for (int i = 0; i < EntityCount; ++i) {
            // The uneven steps give coordinates with many digits: i = 2345 is column 345 of row 2,
            // at x = 3492.59232 and y = 21.308642.
            const double x = (i % 1000) * 10.123456, y = (i / 1000) * 10.654321;
            switch (i % 20) {
            case 0:
                head("ARC", "OUTLINE", "AcDbCircle");
                pair(10, number(x));
                pair(20, number(y));
                pair(30, "0.0");
                pair(40, "4.5");
                // An arc has two subclass parts: centre and radius belong to the circle, the two
                // angles to the arc.
                pair(100, "AcDbArc");
                pair(50, "15.0");
                pair(51, "195.0");
                break;
            case 1:
                head("CIRCLE", "HOLES", "AcDbCircle");
                pair(10, number(x));
                pair(20, number(y));
                pair(30, "0.0");
                pair(40, "2.75");
                break;
            case 2:
                head("TEXT", "NOTES", "AcDbText");
                pair(10, number(x));
                pair(20, number(y));
                pair(30, "0.0");
                pair(40, "2.5");
                pair(1, "M6 TAP " + std::to_string(i));
                pair(100, "AcDbText");
                break;
            case 3:
                head("LWPOLYLINE", "OUTLINE", "AcDbPolyline");
                // Has to agree with the number of vertices written by the loop below.
                pair(90, "4");
                pair(70, "1");
                // The first element names its type so that the list's type can be deduced; the
                // others follow it.
                for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}, {0.0, 5.0}}) {
                    pair(10, number(x + dx));
                    pair(20, number(y + dy));
                }
                break;
            case 4:
                head("INSERT", "HOLES", "AcDbBlockReference");
                pair(2, "BOLT");
                pair(10, number(x));
                pair(20, number(y));
                pair(30, "0.0");
                pair(50, "30.0");
                break;
            default:
                head("LINE", "OUTLINE", "AcDbLine");
                pair(10, number(x));
                pair(20, number(y));
                pair(30, "0.0");
                pair(11, number(x + 7.5));
                pair(21, number(y + 2.5));
                pair(31, "0.0");
                break;
            }
        }
        pair(0, "ENDSEC");
        pair(0, "EOF");
    }
    ~DxfFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& Path() const { return path_; }
    double Megabytes() const { return static_cast<double>(std::filesystem::file_size(path_)) / 1e6; }

private:
    std::filesystem::path path_;
};

// Both benchmarks call this before their timed loop, so writing the file is never part of a
// measurement.
const DxfFile& File() {
    static const DxfFile file;
    return file;
}

// The process's resident memory (VmRSS) or its peak since the last reset (VmHWM), in MB.
double StatusMegabytes(const char* field) {
    // Takes the first word of each line as the field name and skips the rest until the name
    // matches. A field that is not found gives 0.
    std::ifstream status("/proc/self/status");
    std::string name;
    double kb = 0;
    while (status >> name) {
        if (name == std::string(field) + ":") {
            status >> kb;
            break;
        }
        status.ignore(1 << 10, '\n');
    }
    return kb / 1e3;
}

void ResetPeakMemory() {
    // Writing 5 here makes Linux set the peak, VmHWM, back to the current resident size. The
    // temporary stream flushes and closes at once, so the reset is done before the next reading.
    std::ofstream("/proc/self/clear_refs") << "5";
}

void LorvexImportDxf(benchmark::State& state) {
    const DxfFile& file = File();
    const CurrentAttributes attributes;
    ConfigSettings settings;
    double growth = 0;
    int entities = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const double before = StatusMegabytes("VmRSS");
        {
            // Document and store are made and destroyed within the round, so freeing them is timed
            // too.
            DrawDocument doc(attributes, settings);
            PanelStore panel;
            QString error;
            if (!panel.LoadDXF(file.Path(), error)) state.SkipWithError("the file could not be read");
            ImportFromCADPanel(doc, panel, settings, file.Path(), true, "");
            entities = doc.EntityCount;
            // Read before the block closes, while the store and the document are both in memory.
            // The result is the largest growth over the rounds, not the last.
            growth = std::max(growth, StatusMegabytes("VmHWM") - before);
        }
    }
    state.counters["file_MB"] = file.Megabytes();
    state.counters["drawing_entities"] = entities;
    state.counters["peak_MB"] = growth;
    // Megabytes of growth for each megabyte of file: 80 MB for a 40 MB file gives 2.
    state.counters["peak_per_file_size"] = growth / file.Megabytes();
}
BENCHMARK(LorvexImportDxf)->Unit(benchmark::kMillisecond);

void DxflibParseDxf(benchmark::State& state) {
    const DxfFile& file = File();
    for (auto _ : state) {
        // Its handlers do nothing, so the time is that of reading and splitting the file into
        // entities, a lower mark for the import above.
        DL_CreationAdapter nothing;
        DL_Dxf dxf;
        if (!dxf.in(file.Path().string(), &nothing)) state.SkipWithError("dxflib could not read the file");
    }
    state.counters["file_MB"] = file.Megabytes();
}
BENCHMARK(DxflibParseDxf)->Unit(benchmark::kMillisecond);

} // namespace
