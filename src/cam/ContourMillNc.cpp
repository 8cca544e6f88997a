/*
 * Writes the NC blocks of one contour milling stage and, alongside them, the path segments that
 * draw it. Both public functions build a ContourBlock and call Write, which hands MakeMillingFrame
 * a callback for the work at one level: in from P to C, round the circle or contour, back out to
 * P. The cut comes from shared state that must be set beforehand: MillCircle for a circle,
 * form.Contour otherwise, with CutToLeft and ToolDiameter.
 */
#include "cam/ContourMillNc.h"

#include "cam/CamPanel.h"
#include "cam/CamStages.h"
#include "cam/ContourChain.h"
#include "cam/ContourShape.h"
#include "cam/MillingFrame.h"
#include "cam/NcWords.h"
#include "cam/ToolPath.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>
#include <limits>
#include <numbers>

// The circle CirclePass cuts. The caller fills it before asking for a circle stage, with the
// radius already offset when the stage is not compensated.
tgMillCircle MillCircle;

namespace {

constexpr int PathPen = 12;
constexpr double Turn = 2 * std::numbers::pi;

// The motion mode in force within a level: a move in the same mode leaves its G word out.
enum MoveMode { mmFeed = 1, mmClockwise = 2, mmCounterClockwise = 3 };

// What the compensated stage writes and draws differently from the plain one.
struct Compensation {
    std::string on; // the entry's G word, with the D word after its point; empty without compensation
    std::string dWord;
    std::string off; // before the exit's straight move
    int entryPen, exitPen;
};

// The lead circle through C about K, square to the line P–C at C; the entry point Q and the exit
// point Q' lie on it 30 degrees either side of C, on the side the tool turns away from.
struct Lead {
    tgPoint K, Q, Exit;
    double Rho = 0;
};

// K lies a quarter of the way from P to C and Rho is the other three quarters, so the circle
// passes through C. With P (0, 0), C (40, 0) and CutToLeft set, K is (10, 0), Rho 30, Q about
// (35.98, -15) and Exit about (35.98, 15). Clearing CutToLeft swaps Q and Exit.
Lead LeadOf(const tgPoint& p, const tgPoint& c) {
    double ux, uy;
    const double length = UnitVector(p.X, p.Y, c.X, c.Y, ux, uy);
    Lead lead;
    lead.K = {p.X + length / 4 * ux, p.Y + length / 4 * uy};
    lead.Rho = 0.75 * length;
    const double along = std::sqrt(3.0) / 2 * lead.Rho, across = lead.Rho / 2;
    const tgPoint m{lead.K.X + along * ux, lead.K.Y + along * uy};
    const double nx = CutToLeft ? uy : -uy, ny = CutToLeft ? -ux : ux;
    lead.Q = {m.X + across * nx, m.Y + across * ny};
    lead.Exit = {m.X - across * nx, m.Y - across * ny};
    return lead;
}

double AngleAbout(const tgPoint& k, const tgPoint& p) {
    return QuadToAngle(QuadOfVector(k.X, k.Y, p.X, p.Y));
}

std::string Point(const tgPoint& p) {
    return FormatNcX(p.X) + FormatNcY(p.Y);
}

// Drops the fraction, 7.9 giving 7, and clamps to the int range, since converting a double outside
// it is undefined. The first test is negated so that NaN, which fails the comparison, also ends as
// the minimum.
int OffsetNumber() {
    const double d = std::trunc(CamPanel.EditD);
    if (!(d > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return d < double(std::numeric_limits<int>::max()) ? static_cast<int>(d)
                                                       : std::numeric_limits<int>::max();
}

class ContourBlock {
public:
    ContourBlock(CommandEngine& form, const tgPoint& p, const tgPoint& c, bool circle, Compensation comp)
        : form_(form), p_(p), c_(c), circle_(circle), comp_(std::move(comp)), lead_(LeadOf(p, c)),
          r_(ToolDiameter / 2) {}

    void Write() {
        MakeMillingFrame(form_, p_.X, p_.Y, [this](double) {
            mode_ = mmFeed; // the level's plunge
            Entry();
            if (circle_)
                CirclePass();
            else
                ContourPass();
            Exit();
            first_ = false;
        });
    }

private:
    void Segment(int kind, int pen, const tgPoint& a, const tgPoint& b) {
        AddPathSeg(form_, kind, pen, a.X, a.Y, b.X, b.Y, 0, 0);
    }
    void ToolCircle(const tgPoint& at) {
        AddPathSeg(form_, clToolCircle, PathPen, at.X, at.Y, r_, 0, Turn, 0);
    }

    // The lead arc from one of its points to another, turning the way the tool turns into the path.
    void LeadArc(const tgPoint& from, const tgPoint& to, bool stored) {
        const bool ccw = CutToLeft;
        // The angles are put in counter-clockwise order, so a clockwise arc is measured from its
        // end back to its start. A start at 330 degrees with an end at 0 moves back a turn to -30,
        // which keeps the sweep at 30 degrees.
        double a1 = AngleAbout(lead_.K, ccw ? from : to), a2 = AngleAbout(lead_.K, ccw ? to : from);
        if (a1 > a2) a1 -= Turn;
        NormalizeArc(a1, a2);
        AddNcLine((ccw ? "G03" : "G02") + Point(to) +
                  FormatNcArcCentre(lead_.K.X, lead_.K.Y, lead_.Rho, a1, a2, from.X, from.Y));
        if (stored)
            AddPathSeg(form_, ccw ? clCcwArc : clCwArc, PathPen, lead_.K.X, lead_.K.Y, lead_.Rho, a1, a2, 0);
        mode_ = ccw ? mmCounterClockwise : mmClockwise;
    }

    void Entry() {
        const bool straight = CamPanel.MillLineInButton;
        const tgPoint& in = straight ? c_ : lead_.Q;
        // Compensation brings its own G word and relies on the feed mode left by the plunge.
        // Without it a straight entry needs no word, while the move to a lead arc spells out G01.
        std::string word = comp_.on;
        if (word.empty() && !straight) word = "G01";
        AddNcLine(word + Point(in) + comp_.dWord + FormatNcF());
        Segment(clFeed, comp_.entryPen, p_, in);
        if (!straight) LeadArc(lead_.Q, c_, true);
        ToolCircle(in);
    }

    void CirclePass() {
        const bool inside = Distance(MillCircle.CX, MillCircle.CY, p_.X, p_.Y) < MillCircle.R;
        const bool ccw = inside == CutToLeft;
        AddNcLine((ccw ? "G03" : "G02") + FormatNcI(MillCircle.CX - c_.X) + FormatNcJ(MillCircle.CY - c_.Y));
        AddPathSeg(form_, clCirclePass, PathPen, MillCircle.CX, MillCircle.CY, MillCircle.R, 0, Turn, 0);
        mode_ = ccw ? mmCounterClockwise : mmClockwise;
        at_ = c_;
    }

    void ContourPass() {
        at_ = c_;
        for (int i = 0; i < form_.ContourCount; ++i) {
            const tgContourElm& e = form_.Contour[i];
            if (e.Kind == ckLine) {
                AddNcLine(Moved(mmFeed, "G01") + FormatNcX(e.X2) + FormatNcY(e.Y2));
                if (first_) AddPathSeg(form_, clFeedWithTool, PathPen, e.X1, e.Y1, e.X2, e.Y2, 0, r_);
                at_ = {e.X2, e.Y2};
            } else if (e.Kind == ckCwArc || e.Kind == ckCcwArc) {
                const bool cw = e.Kind == ckCwArc;
                const tgPoint end = ElementEnd(e);
                AddNcLine(Moved(cw ? mmClockwise : mmCounterClockwise, cw ? "G02" : "G03") + Point(end) +
                          FormatNcArcCentre(e.CX, e.CY, e.R, e.A1, e.A2, at_.X, at_.Y));
                if (first_)
                    AddPathSeg(form_, cw ? clCwArcWithTool : clCcwArcWithTool, PathPen, e.CX, e.CY, e.R, e.A1,
                               e.A2, r_);
                at_ = end;
            }
            if (first_) ToolCircle(at_);
        }
    }

    void Exit() {
        if (CamPanel.MillLineInButton || CamPanel.MillArcInButton) {
            AddNcLine(comp_.off + Moved(mmFeed, "G01") + Point(p_));
            if (first_) Segment(clFeed, comp_.exitPen, at_, p_);
            return;
        }
        // Compensation stays on through the exit arc and is cancelled on the straight move after
        // it. That move writes G01 outright because the arc has just changed the mode.
        LeadArc(c_, lead_.Exit, first_);
        AddNcLine(comp_.off + "G01" + Point(p_));
        mode_ = mmFeed;
        if (first_) {
            Segment(clFeed, comp_.exitPen, lead_.Exit, p_);
            ToolCircle(lead_.Exit);
        }
    }

    // The G word of a move in `mode`, empty while that mode is in force.
    std::string Moved(MoveMode mode, const char* word) {
        const bool same = mode_ == mode;
        mode_ = mode;
        return same ? std::string() : word;
    }

    CommandEngine& form_;
    const tgPoint p_, c_;
    const bool circle_;
    const Compensation comp_;
    const Lead lead_;
    const double r_;
    MoveMode mode_ = mmFeed;
    tgPoint at_;
    // Keeps the contour pass and the exit from being drawn again at later levels; their NC blocks
    // are written at each level.
    bool first_ = true;
};

} // namespace

void MakeContourNc(CommandEngine& form, double px, double py, double cx, double cy, bool circle) {
    ContourBlock(form, {px, py}, {cx, cy}, circle, {"", "", "", PathPen, PathPen}).Write();
}

void MakeCompContourNc(CommandEngine& form, double px, double py, double cx, double cy, bool circle) {
    constexpr int EntryPen = 1, ExitPen = 11;
    ContourBlock(
        form, {px, py}, {cx, cy}, circle,
        {CamPanel.G41Button ? "G41" : "G42", FormatNcInt("D", OffsetNumber()), "G40", EntryPen, ExitPen})
        .Write();
}
