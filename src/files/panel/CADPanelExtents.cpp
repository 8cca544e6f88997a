#include "files/panel/CADPanelStore.h"

#include "document/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double QuarterTurn = std::numbers::pi / 2;

class BoxBuilder {
public:
    void Add(double x, double y) {
        box_.MinX = std::min(box_.MinX, x);
        box_.MinY = std::min(box_.MinY, y);
        box_.MaxX = std::max(box_.MaxX, x);
        box_.MaxY = std::max(box_.MaxY, y);
        used_ = true;
    }
    void Add(TDPoint p) { Add(p.X, p.Y); }
    std::optional<PanelBox> Box() const { return used_ ? std::optional(box_) : std::nullopt; }

private:
    PanelBox box_{1e7, 1e7, -1e7, -1e7};
    bool used_ = false;
};

// The quadrant, 1 to 4, in which an angle lies (a negative one taken a turn higher); outside 1 to 4
// for an angle beyond a turn.
double Quadrant(double angle) {
    if (angle < 0) angle += FullTurn;
    return std::floor(angle / QuarterTurn) + 1;
}

// Its end points, and the circle's extreme points at the axis directions that the arc passes: those
// where one of the quadrants after the start's begins, up to the end's.
void AddArcBox(BoxBuilder& box, TDPoint c, double r, double start, double end) {
    box.Add(c.X + r * std::cos(start), c.Y + r * std::sin(start));
    box.Add(c.X + r * std::cos(end), c.Y + r * std::sin(end));
    const double qs = Quadrant(start), qe = std::min(Quadrant(end), 4.0);
    if (!(qs >= 1 && qs <= 4) || !(qe >= 1)) return;
    // Where quadrants 1 .. 4 begin.
    const TDPoint axis[4] = {{c.X + r, c.Y}, {c.X, c.Y + r}, {c.X - r, c.Y}, {c.X, c.Y - r}};
    if (qs == qe) {
        if (end - start > std::numbers::pi)
            for (const TDPoint& p : axis) box.Add(p);
        return;
    }
    int q = static_cast<int>(qs);
    do {
        q = q % 4 + 1;
        box.Add(axis[q - 1]);
    } while (q != static_cast<int>(qe));
}

} // namespace

std::optional<PanelBox> PanelStore::EntityBox() const {
    BoxBuilder box;
    for (int32_t i = 0; i < EntCount; ++i) {
        const TDrawBase& e = Entities[static_cast<size_t>(i)];
        switch (e.Kind) {
        case pkPoint: {
            const TDPoint p = PointAt(e.P1);
            box.Add(p.X - 1, p.Y - 1);
            box.Add(p.X + 1, p.Y + 1);
            break;
        }
        case pkSolid:
            box.Add(PointAt(e.P3));
            box.Add(PointAt(e.P4));
            [[fallthrough]];
        case pkLine:
        case pkLeaderNote:
        case pkBalloon: // its circle is not counted
            box.Add(PointAt(e.P1));
            box.Add(PointAt(e.P2));
            break;
        case pkCircle: {
            const TDPoint c = PointAt(e.P1);
            box.Add(c.X - e.Radius, c.Y - e.Radius);
            box.Add(c.X + e.Radius, c.Y + e.Radius);
            break;
        }
        case pkArc:
            AddArcBox(box, PointAt(e.P1), e.Radius, e.StartAngle, e.EndAngle);
            break;
        case pkEllipse: { // turn and parameter range are not considered
            const TDPoint c = PointAt(e.P1);
            box.Add(c.X - e.RadiusX, c.Y - e.RadiusY);
            box.Add(c.X + e.RadiusX, c.Y + e.RadiusY);
            break;
        }
        case pkPolygon:
        case pkCurve:
            for (const TDPoint& p : PointLists[static_cast<size_t>(e.PointList)]) box.Add(p);
            break;
        case pkText: { // as if unturned, half the height wide per byte
            const TDPoint p = PointAt(e.P1);
            box.Add(p);
            box.Add(p.X + static_cast<double>(e.Text.size()) * e.Height / 2, p.Y + e.Height);
            break;
        }
        default: // dimensions and arrows
            break;
        }
    }
    return box.Box();
}
