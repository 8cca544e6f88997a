#include "cam/ToolClearance.h"

#include "cam/CamStages.h"
#include "cam/ElementDistance.h"
#include "cam/NcWords.h"
#include "document/Geometry.h"

#include <cmath>
#include <string>

namespace {

// The offsets the paths end on lie at the clearance itself, but for the last bits of a double.
constexpr double RoundingSlack = 1e-6;
// What a control reads of a length may differ from what was meant by this much: its last digit.
constexpr double WrittenSlack = 0.001;

// The coordinate an X or Y word gives the machine.
double Written(const std::string& word) {
    return std::stod(word.substr(1));
}

} // namespace

// Each move is measured against each drawn element exactly; their boxes pass over the pairs that lie
// apart, so a long contour costs little more than the moves near it.
bool KeepsClear(const std::vector<tgContourElm>& path, const std::vector<tgContourElm>& drawn,
                double clearance) {
    const double need = clearance - RoundingSlack;
    if (!(need > 0)) return true;
    std::vector<ElementBox> boxes;
    boxes.reserve(drawn.size());
    for (const tgContourElm& e : drawn) boxes.push_back(BoxOf(e));
    for (const tgContourElm& move : path) {
        const ElementBox box = BoxOf(move);
        for (size_t i = 0; i < drawn.size(); ++i)
            if (BoxesNear(box, boxes[i], need) && ElementDistance(move, drawn[i]) < need) return false;
    }
    return true;
}

tgContourElm StraightMove(const tgPoint& from, const tgPoint& to) {
    tgContourElm e;
    e.Kind = ckLine;
    e.X1 = from.X, e.Y1 = from.Y, e.X2 = to.X, e.Y2 = to.Y;
    return e;
}

tgPoint DirectionAt(const tgContourElm& e, bool atStart) {
    if (e.Kind == ckLine) {
        double ux, uy;
        UnitVector(e.X1, e.Y1, e.X2, e.Y2, ux, uy);
        return {ux, uy};
    }
    const bool ccw = e.Kind != ckCwArc;
    const double a = (ccw == atStart) ? e.A1 : e.A2;
    return ccw ? tgPoint{-std::sin(a), std::cos(a)} : tgPoint{std::sin(a), -std::cos(a)};
}

bool CompensatedEntryIsLongEnough(const tgPoint& from, const tgPoint& to) {
    const double length = std::hypot(Written(FormatNcX(to.X)) - Written(FormatNcX(from.X)),
                                     Written(FormatNcY(to.Y)) - Written(FormatNcY(from.Y)));
    return length > ToolDiameter / 2 + WrittenSlack;
}
