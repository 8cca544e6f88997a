#pragma once

#include "display/PlaneVector.h"
#include "trace/GreyPicture.h"

#include <cstdint>
#include <functional>
#include <vector>

// What a traced point has become. The passes change kinds rather than delete points, so the positions
// of dropped points still count in later tolerance checks.
enum TTraceKind : int32_t {
    tkRemoved = 0,   // left out for good
    tkLine = 1,      // vertex: a straight segment runs from it to the next segment end
    tkArcCw = 2,     // vertex that starts an arc, clockwise as the picture is seen
    tkArcCcw = 3,    // vertex that starts an arc, counter-clockwise as the picture is seen
    tkCentre = 4,    // the centre of the arc started by the preceding arc start
    tkDropped = 5,   // left out of the polygon, its position still counts
    tkChainEnd = 99, // the last point of a chain
};

// Pixel column and row (rows grow downward).
struct TracePoint {
    double x = 0, y = 0;
    TTraceKind kind = tkLine;
};

// Told how far a long trace has come, in percent; called often, so that a window can show it and keep
// painting.
using TraceProgress = std::function<void(int percent)>;

// The traced point list: chains of points one after another, each closed by one chain end. Built from
// a binarized picture by following the outlines of its black pixels, then joined, thinned and fitted
// with lines and arcs in place, ready to become entities.
class PNTs {
public:
    // Once the count is above this, further points are ignored.
    static constexpr int CountLimit = 999870;

    PNTs() = default;
    // Traces every chain of black (grey 0) pixels of the picture and runs all passes.
    explicit PNTs(const GreyPicture& picture, const TraceProgress& progress = {});

    std::vector<TracePoint> Items;
    double Width = 0, Height = 0;
    // Drawing units per pixel.
    double Scale = 1.0;

    int Count() const { return static_cast<int>(Items.size()); }

    // Appends a line point; drops points of straight runs as they arrive.
    void Add(Vec2 p);
    // The last point ends the chain.
    void EndChain();
    // Puts each open chain that touches the start of an earlier chain before it, as one chain.
    void JoinChains();
    // Removes chains of two or three items that are shorter than a few pixels.
    void DropShortChains();

    // The fitting passes, in the order the tracing runs them.
    void SmoothStaircase();
    void DropFlatPoints();
    void FitArcs();
    void RefineLines();
    void SharpenCorners();

    // Item i in drawing units, y growing upward.
    Vec2 ToDrawing(int i) const;

    Vec2 At(int i) const { return {Items[i].x, Items[i].y}; }
    // Free slots past the count read as chain ends.
    TTraceKind KindAt(int i) const { return i < Count() ? Items[i].kind : tkChainEnd; }

private:
    // Reports the position within the pass that has the percent range [from, to).
    void Report(int done, int total, int from, int to) const;
    // Calls f(a, b, c, d) for every complete four-point window, until an index reaches the count; f
    // advances the indexes or changes kinds. Reports progress in the percent range [from, to).
    template <class F> void ForEachWindow4(int from, int to, F&& f);

    TraceProgress progress_;
};

// Kind classes shared by the passes.
inline bool IsArcStart(TTraceKind k) {
    return k == tkArcCw || k == tkArcCcw;
}
inline bool IsVertex(TTraceKind k) {
    return k == tkLine || IsArcStart(k);
}
inline bool IsSegmentEnd(TTraceKind k) {
    return IsVertex(k) || k == tkChainEnd;
}
inline bool IsSkipped(TTraceKind k) {
    return k == tkRemoved || k == tkDropped;
}

// One step of the sliding window of four points a, b, c, d: makes at most one change and is true when
// a, b and c are line points and d a segment end with only skipped points between them.
bool AdvanceWindow4(const PNTs& list, int& a, int& b, int& c, int& d);

template <class F> void PNTs::ForEachWindow4(int from, int to, F&& f) {
    if (Count() < 5) return;
    int a = 0, b = 0, c = 0, d = 0;
    for (unsigned step = 1; a < Count() && b < Count() && c < Count() && d < Count(); ++step) {
        if (step % 4096 == 0) Report(a, Count(), from, to);
        if (AdvanceWindow4(*this, a, b, c, d)) f(a, b, c, d);
    }
}
