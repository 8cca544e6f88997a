/*
 * Clears the ring between two concentric circles, as NC lines and as path segments drawn along
 * with them. MakeIslandNc checks that the tool fits and builds a RingWriter, whose constructor
 * settles the entry direction and the radii of the first and last tool-centre circles. Write then
 * runs Rings once per frame level. at_ carries the tool position from one segment to the next, and
 * the closing rapid starts from where the last circle left it.
 */
#include "cam/program/RingPocketNc.h"

#include "cam/CamPanel.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/NcWords.h"
#include "cam/program/CamStages.h"
#include "cam/program/ContourPass.h"
#include "cam/program/MillingFrame.h"
#include "cam/program/ToolPath.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PathPen = 12;

std::string Xy(const tgPoint& p) {
    return FormatNcX(p.X) + FormatNcY(p.Y);
}

class RingWriter {
public:
    RingWriter(CommandEngine& form, const tgPoint& c, double inner, double outer, const tgPoint& p)
        : form_(form), c_(c), p_(p), r_(ToolDiameter / 2) {
        const double fromCentre = UnitVector(c.X, c.Y, p.X, p.Y, u_.X, u_.Y);
        // A point on the centre gives no direction, so the entry goes to the +X side; the negated
        // test sends NaN there too.
        if (!(fromCentre >= CentreTolerance)) u_ = {1, 0};
        theta_ = std::atan2(u_.Y, u_.X);
        // Ring 20 to 50, tool diameter 10, allowance 0.5: first_ is 25.5 and last_ is 44.5.
        first_ = inner + r_ + CamPanel.EditFA;
        last_ = outer - r_ - CamPanel.EditFA;
    }

    tgPoint Entry() const { return At(first_); }

    void Write() {
        BeginMillingBlock(form_, Entry().X, Entry().Y);
        bool firstLevel = true;
        ForEachFrameLevel([&](double, double z) {
            // From the second level on, the tool still stands in the cut on the last circle, so it
            // must rise before it crosses back to the entry.
            if (!firstLevel) {
                Up();
                AddNcLine("G00" + Xy(Entry()));
                AddNcLine(FormatNcZMove(CamPanel.EditR));
            }
            AddNcLine("G01" + FormatNcZ(z) + FormatNcZF());
            Rings();
            firstLevel = false;
        });
        Up();
        AddNcLine("G00" + Xy(p_));
        AddPathSeg(form_, clRapid, PathPen, at_.X, at_.Y, p_.X, p_.Y, 0, 0);
        AddToolFooter();
        ToolPos = p_;
    }

private:
    tgPoint At(double rho) const { return {c_.X + rho * u_.X, c_.Y + rho * u_.Y}; }

    void Up() { AddNcLine("G00" + FormatNcZ(CamPanel.EditIZ)); }

    void Rings() {
        double rho = first_;
        at_ = Entry();
        Circle(false, clCwArcWithTool, rho, FormatNcF());
        while (rho < last_) {
            // From 25.5 to 44.5 with step-over 8 the radii are 33.5, 41.5 and 44.5. The step-over
            // must be positive, or the loop does not end.
            rho = std::min(rho + CamPanel.EditXY, last_);
            const tgPoint next = At(rho);
            AddNcLine("G01" + Xy(next));
            AddPathSeg(form_, clFeed, PathPen, at_.X, at_.Y, next.X, next.Y, 0, 0);
            at_ = next;
            Circle(true, clCcwArcWithTool, rho, {});
        }
    }

    void Circle(bool ccw, int kind, double rho, std::string feed) {
        MoveMode mode = mmFeed; // after the level's or the step's G01 line
        AddArcLines(mode,
                    ToolCentreArcBlocks(c_, rho, theta_, ccw ? theta_ + FullTurn : theta_ - FullTurn, at_),
                    feed);
        // Arc segments are stored counter-clockwise whichever way the tool runs; the direction is
        // in the kind alone.
        AddPathSeg(form_, kind, PathPen, c_.X, c_.Y, rho, theta_, theta_ + FullTurn, r_);
    }

    CommandEngine& form_;
    const tgPoint c_, p_;
    const double r_;
    tgPoint u_, at_;
    double theta_ = 0, first_ = 0, last_ = 0;
};

} // namespace

bool MakeIslandNc(CommandEngine& form, double x, double y, tgPoint& entry) {
    const tgContourElm& a = form.ContourSet[0];
    const tgContourElm& b = form.ContourSet[1];
    const double inner = std::min(a.R, b.R), outer = std::max(a.R, b.R);
    // This is last_ <= first_ written out, so a ring of exactly one tool width plus allowances is
    // refused as well.
    if (outer - inner <= 2 * CamPanel.EditFA + ToolDiameter) {
        ShowOpErrorMsg(0xB10A);
        return false;
    }
    RingWriter ring(form, {a.CX, a.CY}, inner, outer, {x, y});
    entry = ring.Entry();
    ring.Write();
    return true;
}
