#pragma once

// What the machining safety tests share: outlines drawn and machined through the commands, and the
// programs run through rs274 and their swept tool measured against the drawn material.
#include "cam/CamFixture.h"
#include "cam/CamGeometry.h"
#include "cam/ContourShape.h"
#include "cam/SweptArea.h"
#include "engine/CommandCodes.h"
#include "support/Rs274.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace cam_test {

// How far the tool may reach into the material: the tolerance of the checks.
inline constexpr double Reach = 0.001;
// The same where the program is written with so few decimals that their rounding moves the tool
// further: the machining's own tolerance.
inline double ReachAsWritten() {
    return PartTolerance();
}
// The chords of the polygons, within this of the true arcs.
inline constexpr double Fine = 0.00001;

// A drawn outline: lines, arcs and circles as contour elements in their run direction.
using Outline = std::vector<tgContourElm>;

// The outline run the other way round: its elements in the other order, each run the other way.
inline Outline Reversed(const Outline& outline) {
    Outline reversed;
    for (auto e = outline.rbegin(); e != outline.rend(); ++e) reversed.push_back(ReversedElement(*e));
    return reversed;
}

// The closed outline of lines through the corners in order.
inline Outline Polygon(const std::vector<tgPoint>& corners) {
    Outline outline;
    for (size_t i = 0; i < corners.size(); ++i) {
        const tgPoint &a = corners[i], &b = corners[(i + 1) % corners.size()];
        outline.push_back(LineElm(a.X, a.Y, b.X, b.Y));
    }
    return outline;
}

// A traced curve of many short lines round the origin at radius 50 ± 2 in twelve waves, every bend of a
// radius of 6 or more, counter-clockwise.
inline Outline WavyOutline(int lines) {
    std::vector<tgPoint> corners;
    for (int i = 0; i < lines; ++i) {
        const double a = 2 * Pi * i / lines, r = 50 + 2 * std::sin(12 * a);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return Polygon(corners);
}

// The points of the outline in order, arcs as chords within Fine of them. The ends of a joint a drawing
// leaves up to a thousandth apart become one point between them, the last and the first too: a step back
// at a joint would be a spike, which an offset grows into a bump as wide as its distance.
inline ClipperLib::Path PathOf(const Outline& outline) {
    ClipperLib::Path path;
    const auto joins = [](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        return std::hypot(double(a.X - b.X), double(a.Y - b.Y)) <= 0.001 * Scale;
    };
    const auto add = [&](const ClipperLib::IntPoint& p, bool first) {
        if (first && !path.empty() && joins(path.back(), p))
            path.back() = {(path.back().X + p.X) / 2, (path.back().Y + p.Y) / 2};
        else
            path.push_back(p);
    };
    for (const tgContourElm& e : outline) {
        if (e.Kind == ckLine) {
            add(Int(e.X1, e.Y1), true);
            add(Int(e.X2, e.Y2), false);
            continue;
        }
        const double a1 = e.Kind == ckCircle ? 0 : e.A1, a2 = e.Kind == ckCircle ? 2 * Pi : e.A2;
        const int n = std::max(2, int((a2 - a1) / std::acos(1 - Fine / e.R)) + 1);
        for (int i = 0; i <= n; ++i) {
            const double f = double(i) / n, a = e.Kind == ckCwArc ? a2 - (a2 - a1) * f : a1 + (a2 - a1) * f;
            add(Int(e.CX + e.R * std::cos(a), e.CY + e.R * std::sin(a)), i == 0);
        }
    }
    if (path.size() > 2 && joins(path.back(), path.front())) {
        path.front() = {(path.back().X + path.front().X) / 2, (path.back().Y + path.front().Y) / 2};
        path.pop_back();
    }
    return path;
}

// The moves of a program that run at the height z, each from its start.
inline std::vector<ToolMove> MovesAt(const std::vector<ToolMove>& moves, double z) {
    std::vector<ToolMove> at;
    for (const ToolMove& m : moves) {
        if (std::all_of(m.z.begin(), m.z.end(), [&](double v) { return std::fabs(v - z) < 1e-6; }))
            at.push_back(m);
    }
    return at;
}

// The heights at or below the top of the part where the tool moves sideways.
inline std::set<double> Levels(const std::vector<ToolMove>& moves) {
    std::set<double> levels;
    for (const ToolMove& m : moves) {
        if (!m.rapid && m.z.front() <= 1e-9 && m.z.back() == m.z.front() && m.x.size() > 1)
            levels.insert(m.z.front());
    }
    return levels;
}

// The area the tool of radius r sweeps at the level, a reach short of its edge.
inline ClipperLib::Paths SweptAt(const std::vector<ToolMove>& moves, double z, double r) {
    return Swept(MovesAt(moves, z), r - ReachAsWritten(), 1e9, true, Fine);
}

// Whether the swept area touches the open line.
inline bool Touches(const ClipperLib::Paths& swept, const ClipperLib::Path& line) {
    return !ClipOpen({line}, swept, ClipperLib::ctIntersection).empty();
}

// Where the material lies against a closed outline.
enum Side { Inside, Outside };

// The material at a closed outline, grown by `grow`: the region within it, or around it out to a box a
// metre beyond it.
inline ClipperLib::Paths Material(const Outline& outline, Side material, double grow) {
    ClipperLib::Path path = PathOf(outline);
    if (!ClipperLib::Orientation(path)) std::reverse(path.begin(), path.end());
    if (material == Inside) return Offset({path}, grow, ClipperLib::etClosedPolygon, Fine);
    ClipperLib::Clipper box;
    box.AddPath(path, ClipperLib::ptSubject, true);
    const ClipperLib::IntRect b = box.GetBounds();
    // The clipper's top is the least y.
    return Clip({RectPath(b.left / Scale - 1000, b.top / Scale - 1000, b.right / Scale + 1000,
                          b.bottom / Scale + 1000, false)},
                Offset({path}, -grow, ClipperLib::etClosedPolygon, Fine), ClipperLib::ctDifference);
}

// Checks that the tool, swept at the level a reach short of its edge, keeps out of the material, and
// says how far it comes in where not.
inline void ExpectKeepsOut(const ClipperLib::Paths& swept, const ClipperLib::Paths& material, double z,
                           const char* what) {
    const ClipperLib::Paths into = Clip(swept, material, ClipperLib::ctIntersection);
    if (AreaOf(into) == 0) return;
    const FarthestPoint deepest = FarthestFrom(into, material);
    ADD_FAILURE() << "the tool reaches " << deepest.distance + ReachAsWritten() << " mm into the " << what
                  << " at Z" << z << ", (" << deepest.x << ", " << deepest.y << ")";
}

// Checks that the tool centre's lines come to every piece of the area, each met a little outside it: where
// a piece is no wider than the tool centre's rounding, its edge is its only pass.
inline void ExpectComesToEveryPiece(const ClipperLib::Paths& lines, const ClipperLib::Paths& area,
                                    const char* what) {
    for (const ClipperLib::Paths& piece : PiecesOf(area)) {
        const ClipperLib::Paths around = Offset(piece, 2 * Reach, ClipperLib::etClosedPolygon, Fine);
        EXPECT_FALSE(ClipOpen(lines, around, ClipperLib::ctIntersection).empty())
            << "no pass comes to the piece of the " << what << " at (" << piece[0][0].X / Scale << ", "
            << piece[0][0].Y / Scale << "), " << AreaOf(piece) << " mm2";
    }
}

// The point at `t` along the element, moved `away` to its right.
inline tgPoint Aside(const tgContourElm& e, double t, double away) {
    tgPoint at, along;
    if (e.Kind == ckLine) {
        const double length = std::hypot(e.X2 - e.X1, e.Y2 - e.Y1);
        at = {e.X1 + t * (e.X2 - e.X1), e.Y1 + t * (e.Y2 - e.Y1)};
        along = {(e.X2 - e.X1) / length, (e.Y2 - e.Y1) / length};
    } else {
        const double a = e.Kind == ckCwArc ? e.A2 - t * (e.A2 - e.A1) : e.A1 + t * (e.A2 - e.A1);
        at = {e.CX + e.R * std::cos(a), e.CY + e.R * std::sin(a)};
        along = e.Kind == ckCwArc ? tgPoint{std::sin(a), -std::cos(a)} : tgPoint{-std::sin(a), std::cos(a)};
    }
    return {at.X + away * along.Y, at.Y - away * along.X};
}

enum Lead { Straight, ArcIn, ArcInOut };

inline void SetLead(Lead lead) {
    CamPanel.MillLineInButton = lead == Straight;
    CamPanel.MillArcInButton = lead == ArcIn;
}

// The refusal of an offset that fails, which has no number of its own.
inline constexpr int OffsetFailed = 1;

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
        for (int id : {0xB044, 0xB045, 0xB046, 0xB047, 0xB048, 0xB04A, 0xB04B, 0xB04C, 0xB04D, 0xB04E,
                       0xB04F, 0xB054, 0xB057, 0xB058, 0xB05E, 0xB088, 0xB089, 0xB08A, 0xB10A, 0xB10B,
                       0xB115, 0xB11A, 0xB11C, 0xB11D, 0xB11E, 0xB12D, 0xB12E, 0xB141, 0xB142, 0xB143})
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

    // The stages' program through rs274; empty (after a failure) when it is refused.
    QString Run(double toolDiameter) {
        QString failure;
        const QString calls =
            test_support::RunRs274(JoinStages({"%", "G00Z50.0"}, {"M30", "%"}), false, failure, toolDiameter);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return failure.isEmpty() ? calls : QString();
    }

    // The moves of rs274's calls where they run on the drawing: the program's zero is the machining
    // origin.
    static std::vector<ToolMove> DrawnMoves(const QString& calls) {
        std::vector<ToolMove> moves = ToolMoves(calls);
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
        return Outcome(before);
    }

    // Checks the program of a closed contour: the tool keeps off the material beyond the outline.
    void CheckClosed(const Outline& outline, Side material, double allowance) {
        REQUIRE_RS274();
        const double r = CamPanel.EditDiameter / 2;
        const QString calls = Run(CamPanel.EditDiameter);
        if (calls.isEmpty()) return;
        const std::vector<ToolMove> moves = DrawnMoves(calls);
        const ClipperLib::Paths part = Material(outline, material, allowance);
        for (double z : Levels(moves)) ExpectKeepsOut(SweptAt(moves, z, r), part, z, "part");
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
            EXPECT_FALSE(Touches(SweptAt(moves, z, clearance(z)), line))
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
        if (Step() != 5) return Outcome(before);
        Pair(s.X, s.Y);
        Pair(e.X, e.Y);
        return Outcome(before);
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
        for (double z : Levels(moves))
            ExpectKeepsOut(SweptAt(moves, z, r), Material(outline, material, offset(z) - r), z, "wall");
    }

private:
    int requests_ = 0; // the requests of the test so far
};

} // namespace cam_test
