#include "core/UserMessages.h"
#include "create/DimCommands.h"
#include "create/DimSteps.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>

namespace {

// What the horizontal and the vertical command exchange: which coordinate they measure.
struct Axis {
    int HintId;       // the prompts count on from it; the fifth is the error
    bool Vertical;    // measures the difference of y values
    double Direction; // of the extension lines
};
constexpr Axis HorizontalAxis{0x5000, false, std::numbers::pi / 2};
constexpr Axis VerticalAxis{0x5010, true, 0};

double Along(const Axis& axis, tgPoint p) {
    return axis.Vertical ? p.Y : p.X;
}
double Across(const Axis& axis, tgPoint p) {
    return axis.Vertical ? p.X : p.Y;
}
tgPoint AxisPoint(const Axis& axis, double along, double across) {
    return axis.Vertical ? tgPoint{across, along} : tgPoint{along, across};
}

DimSide sides[2];

// Both ends of a line give their coordinates straight away when the line runs along the axis.
bool RunsAlong(const Axis& axis, const tgDrawBase& e) {
    if (e.Kind != ekLine) return false;
    const auto l = e.Geometry<LineGeom>();
    return std::fabs(Across(axis, {l.X1, l.Y1}) - Across(axis, {l.X2, l.Y2})) < GeomTolerance;
}

// The point a side is measured from, and what it was taken as.
enum class Measure { Point, CrossLine, Circle };
struct Measured {
    tgPoint P;
    Measure As;
};

// A line across the axis is measured at its own coordinate, level with the text point while the text
// point lies beside it, else at its end nearer to the text point; any other line at its end nearer to
// the click. A circle or arc is measured at the point of its full circle on the axis through its
// centre nearer to the click, or at its centre with Shift.
Measured MeasuredPoint(const Axis& axis, const DimSide& side, tgPoint t) {
    const tgDrawBase& e = side.Elem;
    switch (e.Kind) {
    case ekLine: {
        const auto l = e.Geometry<LineGeom>();
        const tgPoint a{l.X1, l.Y1}, b{l.X2, l.Y2};
        if (std::fabs(Along(axis, a) - Along(axis, b)) > GeomTolerance) {
            tgPoint p;
            NearerPoint(a.X, a.Y, b.X, b.Y, side.Click.X, side.Click.Y, p.X, p.Y);
            return {p, Measure::Point};
        }
        const double across = FootInSegment(a.X, a.Y, b.X, b.Y, t.X, t.Y)
                                  ? Across(axis, t)
                                  : PickNearerValue(Across(axis, t), Across(axis, a), Across(axis, b));
        return {AxisPoint(axis, Along(axis, a), across), Measure::CrossLine};
    }
    case ekCircle:
    case ekArc: {
        const auto c = e.Geometry<ArcGeom>();
        const tgPoint centre{c.CX, c.CY};
        if (side.Shift) return {centre, Measure::Point};
        const double along =
            PickNearerValue(Along(axis, side.Click), Along(axis, centre) - c.R, Along(axis, centre) + c.R);
        return {AxisPoint(axis, along, Across(axis, centre)), Measure::Circle};
    }
    default:
        return {ReferencePoint(e), Measure::Point};
    }
}

// The dimension at the text point t, or the error when both sides lie level on the axis.
void PlaceDimension(CommandEngine& form, const Axis& axis, tgPoint t) {
    Measured first = MeasuredPoint(axis, sides[0], t), second = MeasuredPoint(axis, sides[1], t);
    // A line first and a point second: the dimension starts at the point.
    if (first.As == Measure::CrossLine && second.As == Measure::Point) std::swap(first, second);
    const double value = std::fabs(Along(axis, second.P) - Along(axis, first.P));
    if (value <= GeomTolerance) {
        ShowOpErrorMsg(axis.HintId + 5);
        return;
    }
    const std::string text = DimValueText(form.Command().Dimension, value, true);
    JournalAdded(form, AddCommandLinearDim(form, t, first.P, second.P, axis.Direction, text));
}

void AxisDimCommand(CommandEngine& form, int event, const Axis& axis) {
    switch (Step(form)) {
    case 0:
        AskFor(form, axis.HintId + 1, PointElements, ifSnap);
        Step(form) = 1;
        break;
    case 1:
        if (!TakeDimSide(form, event, sides[0])) break;
        if (RunsAlong(axis, sides[0].Elem)) {
            const auto l = sides[0].Elem.Geometry<LineGeom>();
            sides[0].Elem = PointRecord({l.X1, l.Y1});
            sides[1] = {PointRecord({l.X2, l.Y2}), sides[0].Click, false, -1};
            AskForTextPoint(form, axis.HintId + 2);
            Step(form) = 3;
            break;
        }
        AskFor(form, axis.HintId + 3, PointElements, ifSnap);
        Step(form) = 2;
        break;
    case 2:
        if (!TakeDimSide(form, event, sides[1])) break;
        AskForTextPoint(form, axis.HintId + 4);
        Step(form) = 3;
        break;
    case 3: {
        tgPoint t;
        if (!TakeTextPoint(form, event, t)) break;
        PlaceDimension(form, axis, t);
        Restart(form);
        break;
    }
    }
}

} // namespace

void HorizontalDimCommand(CommandEngine& form, int event) {
    AxisDimCommand(form, event, HorizontalAxis);
}

void VerticalDimCommand(CommandEngine& form, int event) {
    AxisDimCommand(form, event, VerticalAxis);
}
