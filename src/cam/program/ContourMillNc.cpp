/*
 * Writes the milling of a contour or full circle, either plain or with cutter compensation. Both
 * public functions build a ContourBlock that differs only in its G words and pens. Write hands
 * MakeMillingFrame a callback that runs entry, pass and exit in that order for a level. The modal
 * G word, the point where the pass ended and the first-level flag are shared between these steps
 * as members.
 */
#include "cam/program/ContourMillNc.h"

#include "cam/CamPanel.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourChain.h"
#include "cam/path/ContourShape.h"
#include "cam/path/NcWords.h"
#include "cam/program/CamStages.h"
#include "cam/program/ContourPass.h"
#include "cam/program/MillingFrame.h"
#include "cam/program/ToolPath.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>

tgMillCircle MillCircle;

namespace {

constexpr int PathPen = 12;

// What the compensated stage writes and draws differently from the plain one.
struct Compensation {
    std::string on; // the entry's G word, with the D word after its point; empty without compensation
    std::string dWord;
    std::string off; // before the exit's straight move
    int entryPen, exitPen;
};

std::string Point(const tgPoint& p) {
    return FormatNcX(p.X) + FormatNcY(p.Y);
}

class ContourBlock {
public:
    ContourBlock(CommandEngine& form, const tgPoint& p, const tgPoint& c, bool circle, Compensation comp)
        : form_(form), p_(p), c_(c), circle_(circle), comp_(std::move(comp)), lead_(LeadOf(p, c)),
          r_(ToolDiameter / 2) {}

    void Write() {
        MakeMillingFrame(form_, p_.X, p_.Y, [this](double) {
            // The plunge leaves G01 in force, which a plain straight entry relies on when it
            // writes only coordinates.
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
        AddPathSeg(form_, clToolCircle, PathPen, at.X, at.Y, r_, 0, FullTurn, 0);
    }

    void LeadArc(const tgPoint& from, const tgPoint& to, bool stored) {
        WriteLeadArc(form_, Writing(), lead_, from, to, stored, mode_);
    }

    void Entry() {
        const bool straight = CamPanel.MillLineInButton;
        const tgPoint& in = straight ? c_ : lead_.Q;
        std::string word = comp_.on;
        // Only an entry to the lead arc needs its own G01 here. With compensation the G41 or G42
        // word takes this place, and MoveWord is not consulted.
        if (word.empty() && !straight) word = "G01";
        AddNcLine(word + Point(in) + comp_.dWord + FormatNcF());
        Segment(clFeed, comp_.entryPen, p_, in);
        if (!straight) LeadArc(lead_.Q, c_, true);
        ToolCircle(in);
    }

    void CirclePass() {
        // P stays on the left of the travel when CutToLeft is set and on the right otherwise. With
        // P inside and CutToLeft set the pass runs counter-clockwise; with P outside it runs
        // clockwise.
        const bool inside = Distance(MillCircle.CX, MillCircle.CY, p_.X, p_.Y) < MillCircle.R;
        const bool ccw = inside == CutToLeft;
        const tgPoint centre{MillCircle.CX, MillCircle.CY};
        // The pass starts at C's angle and its sign gives the direction: a start at a quarter turn
        // ends at 5/4 turns counter-clockwise or at -3/4 clockwise.
        const double from = AngleOf(centre, c_);
        std::string none;
        AddArcLines(
            mode_,
            PathArcBlocks(Writing(), centre, MillCircle.R, from, ccw ? from + FullTurn : from - FullTurn, c_),
            none, true);
        AddPathSeg(form_, clCirclePass, PathPen, MillCircle.CX, MillCircle.CY, MillCircle.R, 0, FullTurn, 0);
        // A full circle ends where it began, and Exit draws its straight move from here.
        at_ = c_;
    }

    void ContourPass() { at_ = WriteContourPass(form_, Writing(), mode_, first_); }

    void Exit() {
        // Both buttons leave along a straight line; they differ only in the entry, which is
        // straight for one and an arc for the other.
        if (CamPanel.MillLineInButton || CamPanel.MillArcInButton) {
            // G01 appears only if the pass ended on an arc; after a straight block the line has
            // just the off word, if there is one, and the point.
            AddNcLine(comp_.off + Moved(mmFeed, "G01") + Point(p_));
            if (first_) Segment(clFeed, comp_.exitPen, at_, p_);
            return;
        }
        LeadArc(c_, lead_.Exit, first_);
        AddNcLine(comp_.off + "G01" + Point(p_));
        // G01 was written without MoveWord, so the mode has to be set by hand to match the
        // program.
        mode_ = mmFeed;
        if (first_) {
            Segment(clFeed, comp_.exitPen, lead_.Exit, p_);
            ToolCircle(lead_.Exit);
        }
    }

    std::string Moved(MoveMode mode, const char* word) { return MoveWord(mode_, mode, word); }

    WrittenFor Writing() const {
        // A non-empty entry word is what marks the compensated stage, so `on` must stay empty for
        // the plain one.
        return comp_.on.empty() ? WrittenFor::ToolCentre : WrittenFor::Compensation;
    }

    CommandEngine& form_;
    const tgPoint p_, c_;
    const bool circle_;
    const Compensation comp_;
    const Lead lead_;
    const double r_;
    MoveMode mode_ = mmFeed;
    // Set by CirclePass or ContourPass, so one of them must run before Exit reads it.
    tgPoint at_;
    bool first_ = true;
};

} // namespace

void MakeContourNc(CommandEngine& form, double px, double py, double cx, double cy, bool circle) {
    ContourBlock(form, {px, py}, {cx, cy}, circle, {"", "", "", PathPen, PathPen}).Write();
}

void MakeCompContourNc(CommandEngine& form, double px, double py, double cx, double cy, bool circle) {
    constexpr int EntryPen = 1, ExitPen = 11;
    ContourBlock(form, {px, py}, {cx, cy}, circle,
                 {CamPanel.G41Button ? "G41" : "G42", FormatNcDWord(), "G40", EntryPen, ExitPen})
        .Write();
}
