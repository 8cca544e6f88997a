#pragma once

// What the machining safety tests share: outlines drawn and machined through the commands, and the
// programs run through rs274 and their swept tool measured against the drawn material.
#include "cam/OutlineMaterial.h"
#include "cam/PlainCompensation.h"
#include "cam/path/CompensatedPath.h"
#include "cam/path/NcArcWords.h"
#include "cam/path/NcWords.h"
#include "engine/CommandCodes.h"
#include "support/Rs274.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <span>
#include <string>

namespace cam_test {

// The refusal of an offset that fails, which has no number of its own.
inline constexpr int OffsetFailed = 1;

// An open chain cut with compensation by a tool of 0.5 at 2 decimals.
struct SmallToolChain {
    Outline chain; // in its run direction, the tool on its left with G41, on its right with G42
    tgPoint start, end;
    bool g41;
    tgPoint origin;
    Lead lead;
    int levels;
    bool byRadius = false; // arcs by R, else by I and J
    int outcome = -1;      // where given, the outcome it must have (0: staged)
};

class MachiningFixture : public CamFixture {
protected:
    MachiningFixture() {
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -4;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
    }

    // Draws the outline and gives the index of its first entity.
    int Draw(const Outline& outline) {
        int first = -1;
        for (const tgContourElm& e : outline) {
            const int index = e.Kind == ckLine     ? Line(e.X1, e.Y1, e.X2, e.Y2)
                              : e.Kind == ckCircle ? Circle(e.CX, e.CY, e.R)
                                                   : Arc(e.CX, e.CY, e.R, e.A1, e.A2);
            if (first < 0) first = index;
        }
        return first;
    }

    // The refusal the command showed, 0 when it wrote a stage; anything else fails the test. Where
    // LORVEX_OUTCOME_LOG names a file, each outcome is added to it as a line: the test, the request's
    // number in it and the outcome, so that two runs of the tests show which requests a change turned.
    int Outcome(size_t stagesBefore) {
        const int outcome = ShownOutcome(stagesBefore);
        LogOutcome(outcome);
        return outcome;
    }

    int ShownOutcome(size_t stagesBefore) {
        const std::vector<QString> errors = Errors();
        if (CamStges.size() > stagesBefore) {
            EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
            return 0;
        }
        for (int id :
             {0xB044, 0xB045, 0xB046, 0xB047, 0xB048, 0xB04A, 0xB04B, 0xB04C, 0xB04D, 0xB04E, 0xB04F,
              0xB054, 0xB057, 0xB058, 0xB05E, 0xB088, 0xB089, 0xB08A, 0xB107, 0xB10A, 0xB10B, 0xB115,
              0xB11A, 0xB11C, 0xB11D, 0xB11E, 0xB12D, 0xB12E, 0xB141, 0xB142, 0xB143, 0xB17C, 0xB17D})
            if (errors == std::vector<QString>{Text(id)}) return id;
        if (errors == std::vector<QString>{QStringLiteral("輪郭オフセットに失敗しました。")})
            return OffsetFailed;
        ADD_FAILURE() << "neither a stage nor one refusal: " << errors.size() << " messages"
                      << (errors.empty() ? std::string() : ", the last " + errors.back().toStdString());
        return -1;
    }

    void LogOutcome(int outcome) {
        const char* log = std::getenv("LORVEX_OUTCOME_LOG");
        if (!log || !*log) return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string line = std::string(test->test_suite_name()) + "." + test->name() + " #" +
                                 std::to_string(++requests_) + " " +
                                 QString::number(outcome, 16).toStdString() + "\n";
        // One write of the whole line: shards running side by side append to the same file.
        if (FILE* out = std::fopen(log, "a")) {
            std::fwrite(line.data(), 1, line.size(), out);
            std::fclose(out);
        }
    }

    // The compensated request the CAM tab now holds, of the outline from the start point beside its
    // element.
    static plain::Request PlainRequest(const Outline& outline, const tgPoint& start, int element = 0) {
        plain::Request q;
        q.outline = outline, q.start = start, q.element = size_t(element);
        q.g41 = CamPanel.G41Button;
        q.lead = CamPanel.MillLineInButton ? Straight : CamPanel.MillArcInButton ? ArcIn : ArcInOut;
        q.decimals = NcDecimals(), q.rArcs = CamPanel.NcRoutCheck;
        q.origin = MachOrigin, q.diameter = CamPanel.EditDiameter;
        return q;
    }

    // The compensated request the CAM tab now holds, of the open chain picked at `click` from S to E: the
    // chain runs with the click on the left of its first element.
    static plain::Request PlainRequest(const Outline& chain, const tgPoint& click, const tgPoint& s,
                                       const tgPoint& e) {
        plain::Request q = PlainRequest(plain::LiesLeft(chain.front(), click) ? chain : Reversed(chain), s);
        q.closed = false, q.end = e;
        return q;
    }

    // A refusal of a compensated request that says the control cannot cut it, or not from the start and
    // end points given, or that the path falls apart, fails the test where the plain program of the same
    // request runs in rs274 and keeps off the part: the control cuts that cleanly.
    static void QuestionRefusal(int outcome, const plain::Request& q) {
        static const std::set<int> questioned = {0xB047, 0xB04A, 0xB04B, 0xB04C, 0xB04D, 0xB04E,
                                                 0xB054, 0xB057, 0xB058, 0xB05E, 0xB141, 0xB143};
        if (!questioned.count(outcome) || !test_support::Rs274Available() || !plain::RunsClean(q)) return;
        ADD_FAILURE() << "a refusal questioned: refused " << std::hex << std::uppercase << outcome
                      << ", where the plain compensated program of the request runs in rs274 and keeps off "
                         "the part";
    }

    // The moves of the plain program of the request in the words a stage writes for them, with the CAM
    // tab's decimals and arc words.
    static std::vector<std::string> WrittenAsAStage(const plain::Request& q) {
        const std::vector<tgContourElm> moves = plain::Moves(q);
        std::vector<std::string> lines = {"G21G90G17", "G00Z5.",
                                          "G00" + FormatNcX(q.start.X) + FormatNcY(q.start.Y), "G01Z-1.F100"};
        const tgPoint in = ElementEnd(moves.front());
        lines.push_back((q.g41 ? "G41" : "G42") + FormatNcX(in.X) + FormatNcY(in.Y) + "D01");
        tgPoint at = in;
        for (size_t i = 1; i < moves.size(); ++i) {
            const tgContourElm& e = moves[i];
            const tgPoint end = ElementEnd(e);
            if (e.Kind == ckLine) {
                if (WrittenX(end.X) != WrittenX(at.X) || WrittenY(end.Y) != WrittenY(at.Y))
                    lines.push_back("G01" + FormatNcX(end.X) + FormatNcY(end.Y));
            } else {
                const bool cw = e.Kind == ckCwArc;
                for (const ArcBlock& b : ArcBlocks({e.CX, e.CY}, e.R, cw ? e.A2 : e.A1, cw ? e.A1 : e.A2, at))
                    lines.push_back(ArcCode(b.Ccw) + b.Words);
            }
            at = end;
        }
        const tgPoint out = plain::LeftFor(q);
        lines.insert(lines.end(), {"G40G01" + FormatNcX(out.X) + FormatNcY(out.Y), "G00Z5.", "M30"});
        return lines;
    }

    // Checks that the model of the control by which compensated stages are judged agrees with rs274 on
    // the moves of the plain program of the request, written as a stage writes them: what the model takes
    // rs274 runs clean, with the tool as given and a hair smaller (the model's control, whose tool is no
    // larger than the tool); what it refuses rs274 does not run cleanly whatever the last bits of the
    // tool's radius (plain::ProgramRunsRobustly).
    static void ExpectTheModelAgrees(const plain::Request& q) {
        REQUIRE_RS274();
        ToolDiameter = q.diameter;
        const bool model =
            JudgeCompensated(q.start, plain::Moves(q), plain::LeftFor(q), DrawnIndex(q.outline)).Clean();
        const std::vector<std::string> program = WrittenAsAStage(q);
        std::string said;
        if (model) {
            EXPECT_TRUE(plain::ProgramRunsCleanWith(q, program, {0.0, -plain::ToolRadiusHair}, &said))
                << "the model takes the program, where " << said;
        } else {
            EXPECT_FALSE(plain::ProgramRunsRobustly(q, program))
                << "the model refuses the program, which rs274 runs clean";
        }
    }

    // Whether a compensated program staged must also run with the tool a hair smaller (Run): the tables of
    // arcs the tool just fits ask for it, where a control's running may hang on the last bits of its
    // arithmetic.
    bool withAHairSmallerTool = false;

    // The stages' program through rs274; empty (after a failure) when it is refused. Where asked
    // (withAHairSmallerTool), a compensated one must run with the tool a hair smaller too
    // (plain::ToolRadiusHair): one that runs only with the tool as given hangs on the last bits of the
    // control's arithmetic.
    QString Run(double toolDiameter) {
        QString failure;
        ran_ = Numbered(JoinStages({"%", "G00Z50.0"}, {"M30", "%"}));
        const QString calls = test_support::RunRs274Remembered(ran_, false, failure, toolDiameter);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        const bool compensated = std::any_of(ran_.begin(), ran_.end(), [](const std::string& line) {
            return line.find("G41") != std::string::npos || line.find("G42") != std::string::npos;
        });
        if (failure.isEmpty() && compensated && withAHairSmallerTool) {
            QString smaller;
            test_support::RunRs274Remembered(ran_, false, smaller, toolDiameter - 2 * plain::ToolRadiusHair);
            EXPECT_TRUE(smaller.isEmpty())
                << "with the tool's radius a hair smaller: " << smaller.toStdString();
        }
        return failure.isEmpty() ? calls : QString();
    }

    // The moves of rs274's calls of the program last run (Run) where they run on the drawing: the
    // program's zero is the machining origin.
    std::vector<ToolMove> DrawnMoves(const QString& calls) const {
        std::vector<ToolMove> moves = ToolMoves(calls, ran_);
        for (ToolMove& m : moves) {
            for (double& x : m.x) x += MachOrigin.X;
            for (double& y : m.y) y += MachOrigin.Y;
        }
        return moves;
    }

    // Contour machining, with compensation or without, of the drawn closed outline from P.
    int MillContour(bool compensated, const Outline& outline, const tgPoint& p, int element = 0) {
        ClearDrawing();
        ui.boxes.clear();
        const size_t before = CamStges.size();
        const int first = Draw(outline);
        Start(compensated ? ccCompContourMill : ccContourMill);
        form.CommandEvent(evParams);
        Pick(first + element, p.X, p.Y);
        Pair(p.X, p.Y);
        const int outcome = Outcome(before);
        if (compensated) QuestionRefusal(outcome, PlainRequest(outline, p, element));
        return outcome;
    }

    // Checks the program of a closed contour: the tool keeps off the material beyond the outline.
    void CheckClosed(const Outline& outline, Side material, double allowance) {
        REQUIRE_RS274();
        const double r = CamPanel.EditDiameter / 2;
        const QString calls = Run(CamPanel.EditDiameter);
        if (calls.isEmpty()) return;
        const std::vector<ToolMove> moves = DrawnMoves(calls);
        const ClipperLib::Paths part = Material(outline, material, allowance);
        const ClipperLib::Path ring = RingOf(outline);
        for (double z : Levels(moves)) {
            ExpectKeepsOut(moves, z, r, part, "part");
            EXPECT_FALSE(ToolReachesAt(moves, z, r + allowance, ring))
                << "the tool reaches the contour at Z" << z;
        }
    }

    // Checks the program of an open chain: at every level the tool centre keeps `clearance(z)` from
    // the drawn chain.
    void CheckOpen(const Outline& chain, const std::function<double(double z)>& clearance) {
        REQUIRE_RS274();
        const QString calls = Run(CamPanel.EditDiameter);
        if (calls.isEmpty()) return;
        const std::vector<ToolMove> moves = DrawnMoves(calls);
        const ClipperLib::Path line = PathOf(chain);
        for (double z : Levels(moves)) {
            EXPECT_FALSE(ToolReachesAt(moves, z, clearance(z), line))
                << "the tool reaches the chain at Z" << z;
        }
    }

    // Open-contour machining of the chain picked at `click`, from S to E; a chain refused as a whole
    // asks for no points.
    int MillOpen(bool compensated, const Outline& chain, const tgPoint& click, const tgPoint& s,
                 const tgPoint& e) {
        ClearDrawing();
        ui.boxes.clear();
        const size_t before = CamStges.size();
        const int first = Draw(chain);
        Start(compensated ? ccCompOpenContourMill : ccOpenContourMill);
        form.CommandEvent(evParams);
        Pick(first, click.X, click.Y);
        if (Step() == 5) {
            Pair(s.X, s.Y);
            Pair(e.X, e.Y);
        }
        const int outcome = Outcome(before);
        if (compensated) QuestionRefusal(outcome, PlainRequest(chain, click, s, e));
        return outcome;
    }

    // Contour-line machining with the profile (picked just left of its first element, so that its chain
    // runs as it is drawn) of the plan contour picked on `element` at A, from A; or, for an open plan chain
    // picked at `click`, entered at A and left at `exit`. A refused profile asks for no plan contour.
    int MillContourLine(const Outline& profile, const Outline& plan, int element, const tgPoint& a,
                        const tgPoint* click = nullptr, const tgPoint& exit = {}) {
        ClearDrawing();
        ui.boxes.clear();
        const size_t before = CamStges.size();
        const int firstOfProfile = Draw(profile);
        const int first = Draw(plan);
        Start(click ? ccPartContourLine : ccContourLine);
        form.CommandEvent(evParams);
        const tgPoint besideProfile = Aside(profile.front(), 0.5, -0.01);
        Pick(firstOfProfile, besideProfile.X, besideProfile.Y);
        if (Step() != 4) return Outcome(before);
        if (click) {
            Pick(first + element, click->X, click->Y);
            Pair(a.X, a.Y);
            Pair(exit.X, exit.Y);
        } else {
            Pick(first + element, a.X, a.Y);
            Pair(a.X, a.Y);
        }
        return Outcome(before);
    }
    // The offset of each level by its Z, from the profile's levels (which the end of machining clears).
    static std::function<double(double z)> LevelOffsets() {
        return [levels = Holes](double z) {
            for (const tgHole& h : levels)
                if (std::fabs(h.Y - z) < 0.001) return h.X; // as written, to the last digit
            ADD_FAILURE() << "no level at Z" << z;
            return 0.0;
        };
    }
    // Checks the program of contour lines: at every level the tool keeps off the material beyond the
    // outline, grown by the level's offset less the tool radius.
    void CheckLevelWalls(const Outline& outline, Side material) {
        REQUIRE_RS274();
        const double r = CamPanel.EditDiameter / 2;
        const auto offset = LevelOffsets();
        const std::vector<ToolMove> moves = DrawnMoves(Run(CamPanel.EditDiameter));
        const ClipperLib::Path ring = RingOf(outline);
        for (double z : Levels(moves)) {
            ExpectKeepsOut(moves, z, r, Material(outline, material, offset(z) - r), "wall");
            if (offset(z) > 0) {
                EXPECT_FALSE(ToolReachesAt(moves, z, offset(z), ring))
                    << "the tool reaches the contour at Z" << z;
            }
        }
    }

    // Cuts the chain (SmallToolChain): the outcome is the one the row gives, a staged program must keep the
    // tool off the chain as rs274 runs it, a refusal is questioned, and the model of the control must agree
    // with rs274 on the plain program.
    void CutSmallToolChain(const SmallToolChain& r) {
        CamPanel.EditDiameter = 0.5, CamPanel.FloatPoint = 2, CamPanel.EditFA = 0;
        CamPanel.NcRoutCheck = r.byRadius;
        CamPanel.ToLeftButton = CamPanel.G41Button = r.g41;
        CamPanel.EditEZ = -CamPanel.EditQ * r.levels;
        SetLead(r.lead);
        MachOrigin = r.origin;
        const tgPoint click = Aside(r.chain.front(), 0.5, -0.05);
        const int outcome = MillOpen(true, r.chain, click, r.start, r.end);
        if (r.outcome >= 0) {
            EXPECT_EQ(outcome, r.outcome);
        }
        if (outcome == 0) CheckOpen(r.chain, [](double) { return CamPanel.EditDiameter / 2; });
        ClearStages(form);
        ExpectTheModelAgrees(PlainRequest(r.chain, click, r.start, r.end));
    }
    // Cuts each chain of the table (CutSmallToolChain), its failures traced to `what` and its row.
    void CutSmallToolChains(std::span<const SmallToolChain> table, const char* what) {
        for (const SmallToolChain& r : table) {
            SCOPED_TRACE(testing::Message() << what << " " << (&r - table.data()));
            CutSmallToolChain(r);
        }
    }

private:
    int requests_ = 0;             // the requests of the test so far
    std::vector<std::string> ran_; // the program last run, numbered
};

} // namespace cam_test
