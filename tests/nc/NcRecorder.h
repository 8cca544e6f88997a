#pragma once

#include "nc/NcInterpreter.h"

#include <string_view>
#include <vector>

namespace nctest {

struct RecordedLine {
    NcPoint from, to;
    Color color;
    NcLineStyle style;
};

// Keeps every line the interpreter draws.
class LineRecorder final : public NcLineSink {
public:
    std::vector<RecordedLine> lines;
    void DrawLine3D(const NcPoint& from, const NcPoint& to, Color color, NcLineStyle style) override {
        lines.push_back({from, to, color, style});
    }
};

// An interpreter at the start of a replay with the retract height 50, drawing into its recorder.
struct Interpreter {
    LineRecorder sink;
    NcInterpreter nc{sink};

    explicit Interpreter(double retractHeight = 50) { nc.StartReplay(retractHeight); }
    // Runs the blocks one by one; returns the lines they drew.
    const std::vector<RecordedLine>& Run(std::initializer_list<std::string_view> blocks) {
        sink.lines.clear();
        for (std::string_view block : blocks) nc.RunLine(block);
        return sink.lines;
    }
    void At(double x, double y, double z) { nc.SetPosition(x, y, z); }
};

} // namespace nctest
