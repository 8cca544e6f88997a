#include "cam/program/PocketPathNc.h"

#include "cam/CamPanel.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/NcWords.h"
#include "cam/path/PocketReach.h"
#include "cam/program/CamStages.h"
#include "cam/program/ContourPass.h"
#include "cam/program/ToolPath.h"
#include "document/Geometry.h"
#include "kernel/CrvQry.h"
#include "kernel/Edg.h"
#include "kernel/Lst.h"
#include "kernel/Pth.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int PathPen = 12;
// The smallest helix the CAM tab takes, in tool radii; where not even that fits, the tool goes straight
// down.
constexpr double SmallestHelixFactor = 0.5;

tgPoint Point(const Pnt& p) {
    return {p.x, p.y};
}

std::string Xy(const tgPoint& p) {
    return FormatNcX(p.X) + FormatNcY(p.Y);
}

// Moves closer than this to the last written point are left out: a unit of the last written digit, but
// a thousandth where fewer than two decimals are written.
double ShortestMove() {
    return NcDecimals() < 2 ? 0.001 : WrittenUnit();
}

// The helix radius in tool radii, kept within 1 .. 5 (a factor below a half gives 1).
double HelixFactor() {
    const double f = CamPanel.HelicalFacEdit;
    if (f < SmallestHelixFactor) return 1.0;
    return std::min(f, 5.0);
}

class LevelWriter {
public:
    LevelWriter(CommandEngine& form, const Lst& reach, const tgPoint& s, double z0, double z1, bool first)
        : form_(form), reach_(reach), s_(s), z0_(z0), z1_(z1), store_(first), at_(s),
          shortest_(ShortestMove()), r_(ToolDiameter / 2) {}

    // What became of the asked helix; as asked where none was asked or the level has no plunge.
    HelixEntry helix = HelixEntry::AsAsked;

    void Write(const Pth& path) {
        for (LstNod* n = GetLstHead(path.Elms); n; n = GetNodNext(n)) Element(*static_cast<PthElm*>(n->Data));
        Lift();
        AddNcLine("G00" + Xy(s_));
        mode_ = mmRapid;
        // Stored on every level: each ends over the start point.
        AddPathSeg(form_, clRapid, PathPen, at_.X, at_.Y, s_.X, s_.Y, 0, 0);
    }

private:
    void Element(const PthElm& elm) {
        switch (elm.Kind) {
        case peCtr:
            return Pass(*static_cast<const Ctr*>(elm.Data));
        case peRapid: {
            const auto& link = *static_cast<const PthPair*>(elm.Data);
            if (link.HasA && link.HasB) RapidLink(Point(link.A), Point(link.B));
            return;
        }
        case pePlunge: {
            const auto& plunge = *static_cast<const PthPnt*>(elm.Data);
            if (plunge.HasP) Plunge(Point(plunge.P));
            return;
        }
        case peFeed: {
            const auto& link = *static_cast<const PthPair*>(elm.Data);
            const tgPoint from = Point(link.A), to = Point(link.B);
            if (!AwayFromTool(to)) return;
            // The kernel keeps a link within the pocket from its own start only; a tool elsewhere (after a
            // pass run against the kernel's way) reaches the link's end from above.
            if (AwayFromTool(from)) {
                ComeOver(to);
                PlungeStraight();
                return;
            }
            Feed(to);
            Segment(clFeed, from, to);
            return;
        }
        case peLift: {
            const auto& lift = *static_cast<const PthPnt*>(elm.Data);
            if (!lift.HasP) return;
            Retract();
            at_ = Point(lift.P);
            return;
        }
        default:
            return;
        }
    }

    void Pass(const Ctr& ctr) {
        std::optional<tgPoint> last; // where the pass's piece before ended
        for (LstNod* n = GetLstHead(ctr.Edges); n; n = GetNodNext(n)) {
            const Edg* edge = static_cast<const Edg*>(n->Data);
            Pnt p0, p1;
            if (!GetEdgStart(edge, &p0) || !GetEdgEnd(edge, &p1)) continue;
            // A pass that does not begin where the tool is, or a piece of one that does not begin where
            // the piece before ended, is reached from above, never by a cut. The kernel leaves such a gap
            // in a pass beside an arc of almost no radius, the offset of a fillet a hair wider than the
            // tool.
            if (last ? Distance(last->X, last->Y, p0.x, p0.y) > shortest_ : AwayFromTool(Point(p0))) {
                ComeOver(Point(p0));
                PlungeStraight();
            }
            last = Point(p1);
            Pnt c;
            double r, a, sweep;
            int dir;
            // An arc too flat to have a centre for the kernel (its radius -1), or collapsed to a point
            // (radius 0), is cut as the line it is: its "centre" would be one of its ends.
            if (edge->Crv->Type == CrvArc && GetArcCrvPrm(edge->Crv, &c, &r, &a, &sweep, &dir) && r > 0)
                ArcEdge(Point(c), r, Point(p0), Point(p1), sweep, (dir == 1) == (edge->Dir == 1));
            else if (AwayFromTool(Point(p1))) {
                Feed(Point(p1));
                if (store_) AddPathSeg(form_, clFeedWithTool, PathPen, p0.x, p0.y, p1.x, p1.y, 0, r_);
            }
        }
    }

    // An arc about c from p0 to p1 that turns by the sweep, counter-clockwise or not. Its angles are those
    // of its own ends: the kernel gives an arc's start angle on an axis wherever it lies within the kernel
    // zero of one, and an arc cut where it crosses its neighbour would run on past the crossing.
    void ArcEdge(const tgPoint& c, double r, const tgPoint& p0, const tgPoint& p1, double sweep, bool ccw) {
        const double from = AngleOf(c, p0), end = AngleOf(c, p1);
        const double turn = ccw ? sweep : -sweep;
        const double to = end + FullTurn * std::round((from + turn - end) / FullTurn);
        if (AwayFromTool(OnCircle(c, r, to))) return Arc(c, r, from, to, ccw);
        if (sweep <= HalfTurn) return;
        // A full circle ends where it begins: written as two half circles.
        const double half = (from + to) / 2;
        Arc(c, r, from, half, ccw);
        Arc(c, r, half, to, ccw);
    }

    void Arc(const tgPoint& c, double r, double from, double to, bool ccw) {
        std::string feed = Fw();
        AddArcLines(mode_, ToolCentreArcBlocks(c, r, from, to, at_), feed);
        feedPending_ = !feed.empty(); // an arc written as nothing leaves the feed word to the next line
        at_ = OnCircle(c, r, to);
        if (store_)
            AddPathSeg(form_, ccw ? clCcwArcWithTool : clCwArcWithTool, PathPen, c.X, c.Y, r,
                       std::min(from, to), std::max(from, to), r_);
    }

    // A link at the retract height, then down to the level.
    void RapidLink(const tgPoint& from, const tgPoint& to) {
        at_ = from;
        ComeOver(to);
        PlungeStraight();
    }

    // Up if need be, and over p at the retract height.
    void ComeOver(const tgPoint& p) {
        Lift();
        AddNcLine(MoveWord(mode_, mmRapid, "G00") + Xy(p));
        Segment(clRapid, at_, p);
        at_ = p;
    }

    void Plunge(const tgPoint& p) {
        // Not over the plunge point: it is reached at the retract height.
        if (AwayFromTool(p)) ComeOver(p);
        at_ = p;
        AddNcLine(FormatNcZMove(CamPanel.EditR));
        const bool helixAsked = helixAllowed_ && CamPanel.HelicalModeCheck;
        if (!(helixAsked && Helix(p))) {
            if (helixAsked) helix = HelixEntry::Straight;
            AddNcLine("G01" + FormatNcZ(z1_) + FormatNcZF());
        }
        helixAllowed_ = false;
        at_ = p;
        mode_ = mmFeed;
        down_ = true;
        feedPending_ = true;
    }

    void PlungeStraight() {
        AddNcLine(FormatNcZMove(CamPanel.EditR));
        AddNcLine("G01" + FormatNcZ(z1_) + FormatNcZF());
        mode_ = mmFeed;
        down_ = true;
        feedPending_ = true;
    }

    // Down to the previous level, then six turns of a hexagon about p, sinking by an eighth of the step
    // on each, and in to the centre at the level. The hexagon is as wide as the factor asks, or as the
    // room about p allows; false, with nothing written, where not even the smallest helix fits.
    bool Helix(const tgPoint& p) {
        const double h = std::min(r_ * HelixFactor(), RoomAround(reach_, p));
        if (h < r_ * SmallestHelixFactor) return false;
        if (h < r_ * HelixFactor()) helix = HelixEntry::Narrowed;
        const double span = z0_ - z1_;
        AddNcLine("G01" + FormatNcZ(z0_) + FormatNcZF());
        tgPoint at{p.X + h, p.Y};
        AddNcLine(FormatNcX(at.X) + FormatNcZ(z1_ + 0.875 * span));
        mode_ = mmFeed;
        if (store_) AddPathSeg(form_, clFeedWithTool, PathPen, p.X, p.Y, at.X, at.Y, 0, r_);
        for (int i = 1; i <= 6; ++i) {
            const tgPoint next = OnCircle(p, h, i * HalfTurn / 3);
            AddNcLine(Xy(next) + FormatNcZ(z1_ + (0.875 - 0.125 * i) * span));
            if (store_) AddPathSeg(form_, clFeedWithTool, PathPen, at.X, at.Y, next.X, next.Y, 0, r_);
            at = next;
        }
        AddNcLine(FormatNcX(p.X) + FormatNcZ(z1_));
        return true;
    }

    void Feed(const tgPoint& to) {
        AddNcLine(MoveWord(mode_, mmFeed, "G01") + Xy(to) + Fw());
        at_ = to;
    }

    void Retract() {
        AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ));
        mode_ = mmRapid;
        down_ = false;
    }

    // Up to the retract height unless the tool is there already.
    void Lift() {
        if (down_) Retract();
    }

    // The feed word on the first move after a plunge.
    std::string Fw() {
        if (!feedPending_) return {};
        feedPending_ = false;
        return FormatNcF();
    }

    // Whether p lies farther from where the tool stands than the shortest move written.
    bool AwayFromTool(const tgPoint& p) const { return Distance(at_.X, at_.Y, p.X, p.Y) > shortest_; }

    void Segment(int kind, const tgPoint& a, const tgPoint& b) {
        if (store_) AddPathSeg(form_, kind, PathPen, a.X, a.Y, b.X, b.Y, 0, 0);
    }

    CommandEngine& form_;
    const Lst& reach_;
    const tgPoint s_;
    const double z0_, z1_;
    const bool store_;
    tgPoint at_;
    const double shortest_, r_;
    MoveMode mode_ = mmRapid;
    bool down_ = false, feedPending_ = false, helixAllowed_ = true;
};

} // namespace

HelixEntry EmitPocketPath(CommandEngine& form, const Pth& path, const Lst& reach, const tgPoint& s, double z0,
                          double z1, bool first) {
    LevelWriter writer(form, reach, s, z0, z1, first);
    writer.Write(path);
    return writer.helix;
}
