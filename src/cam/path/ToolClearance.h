#pragma once

#include "cam/path/CamGeometry.h"
#include "cam/path/ElementDistance.h"
#include "document/EntityRecord.h"
#include "engine/ContourElm.h"
#include "kernel/BoxTree.h"

#include <span>
#include <vector>

// Drawn elements with a tree over their boxes, made once for the many moves measured against them.
class DrawnIndex {
public:
    explicit DrawnIndex(const std::vector<tgContourElm>& drawn);
    const std::vector<tgContourElm>& Drawn() const { return drawn_; }
    const std::vector<MeasuredElement>& Measured() const { return measured_; }
    const BoxTree& Tree() const { return tree_; }

private:
    std::vector<tgContourElm> drawn_;
    std::vector<MeasuredElement> measured_;
    BoxTree tree_;
};

// Whether a tool centre moving along `path` (lines and arcs in their run direction) keeps at least
// `clearance` from every line, arc and circle of `drawn`, but for the last bits of a double.
bool KeepsClear(const std::vector<tgContourElm>& path, const DrawnIndex& drawn, double clearance);
bool KeepsClear(const std::vector<tgContourElm>& path, const std::vector<tgContourElm>& drawn,
                double clearance);
// The place in `drawn` of the element that comes nearest to a tool centre moving along `move` of those
// that come nearer than `clearance` (as KeepsClear measures it), or of the one at `first` where it is one
// of them, looked at before the others; -1 where none is.
int ElementTooNear(const tgContourElm& move, const DrawnIndex& drawn, double clearance, int first = -1);
// Which of `pieces`, consecutive pieces of one line in their order along it, come nearer than `clearance`
// to a drawn line as ElementTooNear measures them, each measured only against a drawn line that the line
// passes within `clearance` of where the piece lies. A piece not found may yet come so near (to an arc,
// or by the last bits of a double): it is to be measured against every element.
std::vector<bool> PiecesNearDrawnLines(std::span<const tgContourElm> pieces, const DrawnIndex& drawn,
                                       double clearance);

// Whether a tool centre moving along `path` keeps at least `clearance` from the chain on its left, never
// crossing to its right, or with a negative clearance, goes no further than that to the right. Beyond
// a free end of an open chain no side is known and only the distance counts.
bool KeepsClearOnLeft(const std::vector<tgContourElm>& path, const DrawnIndex& chain, bool closed,
                      double clearance);

// The distance from p to the chain, negative on the chain's right. Beyond a free end of an open chain
// no side is known, and the point counts as left.
double SignedDistance(const std::vector<tgContourElm>& chain, bool closed, const tgPoint& p);

// How much smaller than the tool's radius the radius a control compensates by may be: its tool table and
// its arithmetic give it only to within this, never larger (a tool is no larger than an arc of its radius,
// or an entry as long, that a control takes). The judge compensates by the smallest, so that an arc the
// tool just fits keeps a radius; where the tool ends up within the hair of such an arc's centre, which way
// it stands from there is not known.
inline constexpr double ToolHair = 1e-6;

// Whether a straight move that switches compensation on is longer than the compensated radius as the
// program writes its ends, as a control needs it to be to reach the compensated path (one exactly as long
// as the tool's radius it takes: the tool then stands where compensation puts it).
bool CompensatedEntryIsLongEnough(const tgPoint& from, const tgPoint& to);
