#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "edit/TrimBreakCommands.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr int TrimmableKinds = pmLine | pmCircle | pmArc;
// With this many meeting points a line is trimmed against those found so far; a circle or arc is refused.
constexpr int MeetingPointLimit = 100;
// Marks an arc's angle that repeats an earlier one; it sorts behind every real angle.
constexpr double MergedAngle = 9999999.0;

// A meeting point or a bound of the element, in the order of the element's run.
struct CutPoint {
    double X = 0, Y = 0;
    double Angle = 0; // seen from the centre of a circle or arc
    double Key = 0;
};

// The cut-point list of one pick: the meeting points (one element adds at most two beyond the limit) and
// the element's two bounds.
class CutList {
public:
    static constexpr int Capacity = MeetingPointLimit + 3;

    void Append(double x, double y) { items_[count_++] = {x, y, 0, 0}; }
    void AppendAngle(double angle) { items_[count_++] = {0, 0, angle, 0}; }
    int Count() const { return count_; }
    CutPoint& operator[](int i) { return items_[i]; }
    void Remove(int i) {
        for (int j = i; j + 1 < count_; ++j) items_[j] = items_[j + 1];
        --count_;
    }
    void Truncate(int count) { count_ = count; }
    // Ascending by field; neighbours swap only when the first is strictly greater, so equal ones keep
    // their order.
    void SortBy(double CutPoint::*field) {
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 0; i + 1 < count_; ++i)
                if (items_[i].*field > items_[i + 1].*field) {
                    std::swap(items_[i], items_[i + 1]);
                    swapped = true;
                }
        }
    }
    // The piece between entries i and i + 1 whose measure is smallest (the first on a tie).
    template <class Measure> int NearestPiece(Measure measure) {
        int k = 0;
        for (int i = 0; i + 1 < count_; ++i) {
            items_[i].Key = measure(items_[i], items_[i + 1]);
            if (items_[i].Key < items_[k].Key) k = i;
        }
        return k;
    }

private:
    std::array<CutPoint, Capacity> items_{};
    int count_ = 0;
};

// Whether the element can bound a cut: a line, circle or arc shown on screen at the last redraw, on a
// shown layer of a shown page.
bool BoundsCuts(const CommandEngine& form, const tgDrawBase& o) {
    if (o.Deleted || !o.InView || (o.Kind != ekLine && o.Kind != ekCircle && o.Kind != ekArc)) return false;
    if (o.Page < 0 || o.Page >= static_cast<int>(form.Pages.size())) return false;
    const tgPage& page = form.Pages[o.Page];
    return page.Visible && o.Layer >= 0 && o.Layer < static_cast<int>(page.Layers.size()) &&
           page.Layers[o.Layer].Visible;
}

// Within the other element, its ends included.
bool OnOther(const tgDrawBase& o, tgPoint p) {
    if (o.Kind == ekLine) {
        const auto l = o.Geometry<LineGeom>();
        return FootInSegmentTol(l.X1, l.Y1, l.X2, l.Y2, p.X, p.Y);
    }
    const auto c = o.Geometry<ArcGeom>();
    return o.Kind == ekCircle || InArcSpanTol(c.CX, c.CY, c.Start, c.End, p.X, p.Y);
}

// Strictly inside the element being trimmed.
bool InsideTrimmed(const tgDrawBase& e, tgPoint p) {
    if (e.Kind == ekLine) {
        const auto l = e.Geometry<LineGeom>();
        return FootInSegment(l.X1, l.Y1, l.X2, l.Y2, p.X, p.Y);
    }
    const auto c = e.Geometry<ArcGeom>();
    return e.Kind == ekCircle || InArcSpan(c.CX, c.CY, c.Start, c.End, p.X, p.Y);
}

// Where the elements meet, lines as infinite lines and circles as full circles.
int Meet(const tgDrawBase& e, const tgDrawBase& o, tgPoint& a, tgPoint& b) {
    const bool eLine = e.Kind == ekLine, oLine = o.Kind == ekLine;
    const auto el = e.Geometry<LineGeom>(), ol = o.Geometry<LineGeom>();
    const auto ec = e.Geometry<ArcGeom>(), oc = o.Geometry<ArcGeom>();
    if (eLine && oLine)
        return CrossLineLine(el.X1, el.Y1, el.X2, el.Y2, ol.X1, ol.Y1, ol.X2, ol.Y2, a.X, a.Y);
    if (eLine) return CrossLineCircle(el.X1, el.Y1, el.X2, el.Y2, oc.CX, oc.CY, oc.R, a.X, a.Y, b.X, b.Y);
    if (oLine) return CrossLineCircle(ol.X1, ol.Y1, ol.X2, ol.Y2, ec.CX, ec.CY, ec.R, a.X, a.Y, b.X, b.Y);
    return CrossCircleCircle(oc.CX, oc.CY, oc.R, ec.CX, ec.CY, ec.R, a.X, a.Y, b.X, b.Y);
}

// The points strictly inside element index where other visible elements meet it; false when a circle or
// arc meets too many to be trimmed.
bool GatherMeetingPoints(const CommandEngine& form, int index, CutList& list) {
    const tgDrawBase& e = form.Entities[index];
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& o = form.Entities[i];
        if (i == index || !BoundsCuts(form, o)) continue;
        tgPoint p[2];
        const int n = Meet(e, o, p[0], p[1]);
        for (int j = 0; j < n; ++j)
            if (InsideTrimmed(e, p[j]) && OnOther(o, p[j])) list.Append(p[j].X, p[j].Y);
        if (list.Count() >= MeetingPointLimit) return e.Kind == ekLine;
    }
    return true;
}

void DeleteTrimmed(CommandEngine& form, int index) {
    if (form.PushUndo(uoDelete, index)) form.EndUndoGroup();
    form.Entities[index].Deleted = 1;
    form.DrawEntity(index, pcScreen);
}

template <class G> void ChangeGeometry(CommandEngine& form, int index, const G& g, uint8_t kind) {
    ChangeEntity(form, index, [&g, kind](tgDrawBase& e) {
        e.Kind = kind;
        e.SetGeometry(g);
    });
}

void TrimLine(CommandEngine& form, int index, CutList& list, tgPoint pick) {
    const tgDrawBase e = form.Entities[index];
    auto g = e.Geometry<LineGeom>();
    const tgPoint s{g.X1, g.Y1}, f{g.X2, g.Y2};
    list.Append(s.X, s.Y);
    list.Append(f.X, f.Y);
    for (int i = 0; i < list.Count(); ++i) list[i].Key = Distance(s.X, s.Y, list[i].X, list[i].Y);
    list.SortBy(&CutPoint::Key);
    for (int i = 0; i + 1 < list.Count(); ++i)
        if (Distance(list[i].X, list[i].Y, list[i + 1].X, list[i + 1].Y) < GeomTolerance) list.Remove(i);
    const int last = list.Count() - 2;
    const int k = list.NearestPiece([pick](const CutPoint& a, const CutPoint& b) {
        return DistToSegment(a.X, a.Y, b.X, b.Y, pick.X, pick.Y);
    });
    if (k == 0) {
        if (Distance(f.X, f.Y, list[1].X, list[1].Y) <= GeomTolerance) return DeleteTrimmed(form, index);
        g.X1 = list[1].X;
        g.Y1 = list[1].Y;
        return ChangeGeometry(form, index, g, ekLine);
    }
    if (Distance(s.X, s.Y, list[k].X, list[k].Y) <= GeomTolerance) return DeleteTrimmed(form, index);
    g.X2 = list[k].X;
    g.Y2 = list[k].Y;
    ChangeGeometry(form, index, g, ekLine);
    if (k == last) return;
    JournalAdded(
        form, form.AddLine(e.Color, e.LineType, e.LineWidth, list[k + 1].X, list[k + 1].Y, f.X, f.Y, true));
}

void AnglesFromCentre(CutList& list, const ArcGeom& c) {
    for (int i = 0; i < list.Count(); ++i)
        list[i].Angle = QuadToAngle(QuadOfVector(c.CX, c.CY, list[i].X, list[i].Y));
}

int NearestArcPiece(CutList& list, const ArcGeom& c, tgPoint pick) {
    return list.NearestPiece([&c, pick](const CutPoint& a, const CutPoint& b) {
        return DistToArc(c.CX, c.CY, c.R, a.Angle, b.Angle, pick.X, pick.Y);
    });
}

void TrimCircle(CommandEngine& form, int index, CutList& list, tgPoint pick) {
    auto c = form.Entities[index].Geometry<ArcGeom>();
    AnglesFromCentre(list, c);
    list.AppendAngle(0);
    list.AppendAngle(FullTurn);
    list.SortBy(&CutPoint::Angle);
    const int last = list.Count() - 2;
    // Where everything meets the circle at one point, its one piece runs all the way round.
    if (list[last].Angle - list[1].Angle < GeomTolerance) return DeleteTrimmed(form, index);
    const int k = NearestArcPiece(list, c, pick);
    if (k == 0 || k == last) {
        // The pieces on either side of angle 0 are one piece of the circle.
        c.Start = list[1].Angle;
        c.End = list[last].Angle;
    } else {
        c.Start = list[k + 1].Angle - FullTurn;
        c.End = list[k].Angle;
    }
    ChangeGeometry(form, index, c, ekArc);
}

void TrimArc(CommandEngine& form, int index, CutList& list, tgPoint pick) {
    const tgDrawBase e = form.Entities[index];
    auto c = e.Geometry<ArcGeom>();
    AnglesFromCentre(list, c);
    list.AppendAngle(c.Start);
    list.AppendAngle(c.End);
    if (c.Start < 0)
        for (int i = 0; i + 1 < list.Count(); ++i)
            if (list[i].Angle > c.Start + FullTurn) list[i].Angle -= FullTurn;
    for (int i = 0; i < list.Count(); ++i)
        for (int j = i + 1; j < list.Count(); ++j)
            if (std::abs(list[i].Angle - list[j].Angle) < GeomTolerance) list[j].Angle = MergedAngle;
    list.SortBy(&CutPoint::Angle);
    int count = 0;
    while (count < list.Count() && list[count].Angle != MergedAngle) ++count;
    list.Truncate(count);
    if (count < 3) return DeleteTrimmed(form, index);
    const int last = count - 2;
    const int k = NearestArcPiece(list, c, pick);
    const double end = c.End;
    if (k == 0) {
        c.Start = list[1].Angle;
    } else {
        c.End = list[k].Angle;
    }
    ChangeGeometry(form, index, c, ekArc);
    if (k == 0 || k == last) return;
    JournalAdded(
        form, form.AddArc(e.Color, e.LineType, e.LineWidth, c.CX, c.CY, c.R, list[k + 1].Angle, end, true));
}

} // namespace

void TrimCommand(CommandEngine& form, int event) {
    if (Step(form) == 0) {
        AskFor(form, 0x7041, TrimmableKinds | pmCurLayer, 0);
        Step(form) = 1;
        return;
    }
    const int index = PickedIndex(form, event, TrimmableKinds);
    if (index < 0) return RefuseEvent();
    CutList list;
    if (!GatherMeetingPoints(form, index, list)) return RefuseEvent();
    if (list.Count() == 0) return DeleteTrimmed(form, index);
    const tgPoint pick{form.InputX, form.InputY};
    switch (form.Entities[index].Kind) {
    case ekLine:
        TrimLine(form, index, list, pick);
        break;
    case ekCircle:
        TrimCircle(form, index, list, pick);
        break;
    default:
        TrimArc(form, index, list, pick);
        break;
    }
    Restart(form);
}
