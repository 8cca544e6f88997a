// The machining commands on traced outlines, driven through the command engine as a user does: a smooth
// wavy outline (radius 50 +- 2, twelve waves) drawn as 1,000, 4,000 or 8,000 lines, picked, and machined
// with a 6 mm tool at a step-over of 3, down to Z-4 in two levels. The commands: the contour-parallel
// pocket, the zig-zag pocket, and contour machining from outside, without and with compensation. Beside
// them, the geometry kernel's own contour-parallel pocket of the same region, which the pocket command
// builds its path with. Each reports whether the command wrote a stage ("stage"); a refusal is timed too.
// The pocket of the 8,000-line outline runs at the coarsest pocket tolerance beside the default one, and
// an island pocket of a part with three islands, which a randomized check found slow, runs as it asked. The
// refusal of holes that a compensated tool nearly fits, drawn as many lines, runs beside the same holes
// drawn with arcs; so do the three commands on a hole whose four corners are about as round as the tool,
// each drawn as many lines.

#include "OffscreenMain.h"
#include "cam/CamPanel.h"
#include "cam/commands/CamCommands.h"
#include "cam/program/CamStages.h"
#include "core/ConfigSettings.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "kernel/CtrMak.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"
#include "kernel/RgnOff.h"
#include "support/SilentUi.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double tool = 6, stepOver = 3;

// The corners of the wavy outline, counter-clockwise.
std::vector<tgPoint> WavyCorners(int n) {
    std::vector<tgPoint> corners;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * pi * i / n, r = 50 + 2 * std::sin(12 * a);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return corners;
}

// A new drawing in the command engine, with the machining commands registered.
class CamDrawing {
protected:
    CamDrawing() {
        settings_.ShowPaperSize = false;
        settings_.AutoSaveCount = 1 << 30; // no backups
        RegisterCamCommands();
        form_.NewDrawing("bench.lv1");
        form_.FormResize(802, 602);
        CamPanel = {};
    }

    // The lines from each point to the next; the index of the first.
    int AddLines(const std::vector<tgPoint>& points) {
        int first = -1;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const int index =
                form_.AddLine(1, 0, 1, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, true);
            if (first < 0) first = index;
        }
        return first;
    }

    void Send(int event, const tgPoint& at, int pick) {
        form_.PickIndex = pick;
        form_.InputX = at.X, form_.InputY = at.Y;
        form_.CommandEvent(event);
    }

    // The CAM tab for a hole cut inside by the tool at four decimals, in two levels down to -4.
    static void CutInsideAtFourDecimals(double tool) {
        CamPanel.EditDiameter = tool, CamPanel.EditFA = 0, CamPanel.FloatPoint = 4;
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -4;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
        CamPanel.G41Button = CamPanel.ToLeftButton = true;
    }

    // The command on the outline picked at `pick` (its element `pickIndex`), from `start`; whether it
    // wrote a stage.
    bool Machine(int code, const tgPoint& pick, int pickIndex, const tgPoint& start) {
        ClearStages(form_);
        form_.StartCommand(code);
        form_.CommandEvent(evParams);
        Send(evPick, pick, pickIndex);
        Send(evInput, start, CommandEngine::PickNone);
        return !CamStges.empty();
    }

    test_support::SilentUi ui_; // a refusal is timed like a stage
    CurrentAttributes attributes_;
    CommandState command_;
    ConfigSettings settings_;
    CommandEngine form_{attributes_, command_, settings_};
};

// A drawing with the wavy outline of n lines, and the CAM tab's values for it.
class WavyDrawing : CamDrawing {
public:
    explicit WavyDrawing(int n) : corners_(WavyCorners(n)) {
        for (int i = 0; i < n; ++i) {
            const tgPoint &a = corners_[i], &b = corners_[(i + 1) % n];
            form_.AddLine(1, 0, 1, a.X, a.Y, b.X, b.Y, true);
        }
        CamPanel.EditDiameter = tool, CamPanel.EditXY = stepOver;
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -4;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
    }

    // Runs the command on the outline, picked by its first line, from the start point; whether it
    // wrote a stage.
    bool Machine(int code, const tgPoint& start) {
        const tgPoint &a = corners_[0], &b = corners_[1];
        return CamDrawing::Machine(code, {(a.X + b.X) / 2, (a.Y + b.Y) / 2}, 0, start);
    }

    // A point `away` outside the middle of the first line.
    tgPoint Outside(double away) const {
        const tgPoint &a = corners_[0], &b = corners_[1];
        const double l = std::hypot(b.X - a.X, b.Y - a.Y);
        return {(a.X + b.X) / 2 + away * (b.Y - a.Y) / l, (a.Y + b.Y) / 2 - away * (b.X - a.X) / l};
    }

    const std::vector<tgPoint>& Corners() const { return corners_; }

private:
    std::vector<tgPoint> corners_;
};

// A drawn element: a line from (a, b) to (c, d), or an arc about (a, b) of radius c from the angle d
// anticlockwise by sweep degrees.
struct Drawn {
    bool arc;
    double a, b, c, d, sweep = 0;
};

// The part of the randomized case slow-island-pocket-9000150 (149 mm, three islands), its contours in the
// order drawn.
const std::vector<std::vector<Drawn>> IslandPart = {
    {{false, 13.517594415349446, -6.7725683215694943, -7.1819796194468175, -46.896549488859264},
     {false, -7.1819796194468175, -46.896549488859264, 3.5683353273268335, -52.442533054406553},
     {false, 3.5683353273268335, -52.442533054406553, -10.171644017767598, -79.076060466843728},
     {false, -10.171644017767598, -79.076060466843728, -16.507840610424278, -75.807277892106526},
     {false, -16.507840610424278, -75.807277892106526, -32.653012663600386, -107.10302235116237},
     {false, -32.653012663600386, -107.10302235116237, -4.2741263507625469, -121.74341548185558},
     {true, -2.7693474282796622, -118.82655733563759, 3.2821366593588124, 242.71122837760299, 90},
     {false, 0.14751071793833148, -120.33133625812047, 14.787903848631554, -91.952449945282638},
     {false, 14.787903848631554, -91.952449945282638, 8.4517072559748723, -88.683667370545422},
     {false, 8.4517072559748723, -88.683667370545422, 22.1916866010693, -62.05013995810824},
     {false, 22.1916866010693, -62.05013995810824, 32.942001547842949, -67.596123523655535},
     {false, 32.942001547842949, -67.596123523655535, 53.64157558263922, -27.472142356365751},
     {false, 53.64157558263922, -27.472142356365751, 13.517594415349446, -6.7725683215694943}},
    {{true, 13.33280453477073, -37.632056566846046, 7.2629014165663817, 0, 360}},
    {{false, -21.200088585595225, -96.668044593545645, -23.07628881635496, -99.088506244318253},
     {true, -21.981860172931196, -99.93684328476931, 1.3847201124225985, 142.21925157344691, 180},
     {false, -20.887431529507435, -100.78518032522038, -19.011231298747695, -98.364718674447786},
     {true, -20.10565994217146, -97.516381633996716, 1.3847201124225985, 322.21925157344691, 180}},
    {{true, -0.41261537406484194, -101.23877933348429, 5.372372499060285, 0, 360}}};

// The island part drawn, and the CAM tab's values of its case.
class IslandDrawing : CamDrawing {
public:
    IslandDrawing() {
        for (const std::vector<Drawn>& contour : IslandPart) {
            firsts_.push_back(-1);
            for (const Drawn& e : contour) {
                const int index = Draw(e);
                if (firsts_.back() < 0) firsts_.back() = index;
            }
        }
        CamPanel.EditDiameter = 6.9896194424287481, CamPanel.EditFA = 0, CamPanel.EditXY = 5.0227154873316309;
        CamPanel.EditBZ = 0, CamPanel.EditEZ = -10.634706825487086, CamPanel.EditQ = 5.3924840195521195;
        CamPanel.EditR = 4.2897163484768113, CamPanel.EditIZ = 39.451902351959703;
        CamPanel.HelicalModeCheck = false, CamPanel.HelicalFacEdit = 0;
        CamPanel.FloatPoint = 4, CamPanel.NcRoutCheck = true;
    }

    // The island pocket of the contours picked in the case's order, each at the middle of its middle
    // element, from the case's start point; whether it wrote a stage.
    bool Machine() {
        ClearStages(form_);
        form_.StartCommand(ccIslandPocket);
        form_.CommandEvent(evParams);
        const int picks[] = {0, 2, 1, 3};
        for (size_t i = 0; i < std::size(picks); ++i) {
            const std::vector<Drawn>& contour = IslandPart[picks[i]];
            const size_t element = contour.size() / 2;
            Send(evPick, Middle(contour[element]), firsts_[picks[i]] + static_cast<int>(element));
            form_.CommandEvent(i + 1 < std::size(picks) ? evYes : evNo);
        }
        Send(evInput, {-47.355526824943439, -88.583776260662063}, CommandEngine::PickNone);
        return !CamStges.empty();
    }

private:
    static double Radians(double degrees) { return degrees * pi / 180; }

    int Draw(const Drawn& e) {
        if (!e.arc) return form_.AddLine(1, 0, 1, e.a, e.b, e.c, e.d, true);
        if (e.sweep == 360) return form_.AddCircle(1, 0, 1, e.a, e.b, e.c, true);
        return form_.AddArc(1, 0, 1, e.a, e.b, e.c, Radians(e.d), Radians(e.d + e.sweep), true);
    }

    static tgPoint Middle(const Drawn& e) {
        if (!e.arc) return {(e.a + e.c) / 2, (e.b + e.d) / 2};
        const double at = Radians(e.d + e.sweep / 2);
        return {e.a + e.c * std::cos(at), e.b + e.c * std::sin(at)};
    }

    std::vector<int> firsts_;
};

// Holes that a tool of 6 or 20, cut inside with compensation at four decimals, nearly fits: a round hole
// whose sides lie r + k tenths of a unit of the last digit from its centre, drawn as 360 lines or as a
// circle, cut from its centre; and a 240 x 125 hole whose corner at (240, 125) is rounded by r + 1 unit,
// drawn as 315 lines or as an arc, cut from its middle. Drawn as lines, both are rightly refused, and the
// sides moved by the tool radius cross one another in a knot about the centre; the circle is refused and
// the arc cut without one.
class TightHoleDrawing : CamDrawing {
public:
    // `round`: the round hole, `k` tenths of a unit over the tool of 6, else the corner with the tool `k`;
    // `lines`: the circle or the corner drawn as lines.
    TightHoleDrawing(bool round, int k, bool lines) {
        CutInsideAtFourDecimals(round ? 6 : k);
        const double r = CamPanel.EditDiameter / 2 + (round ? k * 0.1 : 1) * 1e-4;
        if (round && !lines) {
            start_ = {0, 0}, pick_ = {r, 0};
            pickIndex_ = form_.AddCircle(1, 0, 1, 0, 0, r, true);
            return;
        }
        if (round) {
            // Sides r from the centre: corners beyond it.
            const double corner = r / std::cos(pi / 360);
            std::vector<tgPoint> corners;
            for (int i = 0; i <= 360; ++i)
                corners.push_back({corner * std::cos(i * pi / 180), corner * std::sin(i * pi / 180)});
            start_ = {0, 0}, pick_ = {(corners[0].X + corners[1].X) / 2, (corners[0].Y + corners[1].Y) / 2};
            pickIndex_ = AddLines(corners);
            return;
        }
        // From the corner's end round by the bottom side to its start.
        const tgPoint centre{240 - r, 125 - r};
        std::vector<tgPoint> corners = {{240 - r, 125}, {0, 125}, {0, 0}, {240, 0}, {240, 125 - r}};
        start_ = {120, 62.5}, pick_ = {120, 0};
        pickIndex_ = AddLines(corners) + 2;
        if (!lines) {
            form_.AddArc(1, 0, 1, centre.X, centre.Y, r, 0, pi / 2, true);
            return;
        }
        corners.clear();
        for (int i = 0; i <= 315; ++i) {
            const double a = pi / 2 * i / 315;
            corners.push_back({centre.X + r * std::cos(a), centre.Y + r * std::sin(a)});
        }
        AddLines(corners);
    }

    // Compensated contour machining of the hole picked on its side, from the start point; whether it
    // wrote a stage.
    bool Machine() { return CamDrawing::Machine(ccCompContourMill, pick_, pickIndex_, start_); }

private:
    tgPoint start_, pick_;
    int pickIndex_ = 0;
};

// range(0): 1 the round hole, 0 the corner; range(1): k or the tool; range(2): 1 drawn as lines, 0 as arcs.
void BM_TightHoleRefusal(benchmark::State& state) {
    TightHoleDrawing drawing(state.range(0) == 1, static_cast<int>(state.range(1)), state.range(2) == 1);
    bool written = false;
    for (auto _ : state) written = drawing.Machine();
    state.counters["stage"] = written;
}

// A 240 x 125 hole whose four corners are rounded by the radius of a tool of 6 or 20 and `over`
// ten-thousandths, each corner drawn as `lines` lines or, with none, as an arc: rounded rectangles imported
// with every fillet a polyline. Cut at four decimals from its middle, inside, by the command `code`.
class RoundedHoleDrawing : CamDrawing {
public:
    RoundedHoleDrawing(int code, int tool, int over, int lines) : code_(code) {
        CutInsideAtFourDecimals(tool);
        CamPanel.EditXY = tool / 2.0;
        const double r = tool / 2.0 + over * 1e-4;
        const auto at = [&](const tgPoint& centre, double angle) {
            return tgPoint{centre.X + r * std::cos(angle), centre.Y + r * std::sin(angle)};
        };
        // Each corner's centre, and the side from the corner before it, anticlockwise from the bottom.
        const tgPoint centres[] = {{240 - r, r}, {240 - r, 125 - r}, {r, 125 - r}, {r, r}};
        for (int c = 0; c < 4; ++c) {
            const double a = pi / 2 * (c - 1); // where the corner starts round its centre
            const int side = AddLines({at(centres[(c + 3) % 4], a), at(centres[c], a)});
            if (c == 0) pickIndex_ = side;
            if (lines == 0) {
                form_.AddArc(1, 0, 1, centres[c].X, centres[c].Y, r, a, a + pi / 2, true);
                continue;
            }
            std::vector<tgPoint> corner;
            for (int i = 0; i <= lines; ++i) corner.push_back(at(centres[c], a + pi / 2 * i / lines));
            AddLines(corner);
        }
    }

    // The command on the hole picked on its bottom side, from the middle; whether it wrote a stage.
    bool Machine() { return CamDrawing::Machine(code_, {120, 0}, pickIndex_, {120, 62.5}); }

private:
    int code_;
    int pickIndex_ = 0;
};

// range(0): 0 compensated contour, 1 contour, 2 pocket; range(1): the tool; range(2): the corners' radius
// over the tool's in ten-thousandths; range(3): lines a corner, 0 an arc.
void BM_RoundedHole(benchmark::State& state) {
    const int codes[] = {ccCompContourMill, ccContourMill, ccPocket};
    RoundedHoleDrawing drawing(codes[state.range(0)], static_cast<int>(state.range(1)),
                               static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    bool written = false;
    for (auto _ : state) written = drawing.Machine();
    state.counters["stage"] = written;
}

void BM_IslandPocket(benchmark::State& state) {
    IslandDrawing drawing;
    bool written = false;
    for (auto _ : state) written = drawing.Machine();
    state.counters["stage"] = written;
}

void MachineWavy(benchmark::State& state, int code, const tgPoint& start, bool compensated) {
    WavyDrawing drawing(static_cast<int>(state.range(0)));
    CamPanel.G41Button = compensated;
    CamPanel.ToLeftButton = true;
    const tgPoint at = start.X == 0 && start.Y == 0 ? start : drawing.Outside(start.X);
    bool written = false;
    for (auto _ : state) written = drawing.Machine(code, at);
    state.counters["stage"] = written;
}

void BM_Pocket(benchmark::State& state) {
    MachineWavy(state, ccPocket, {0, 0}, false);
}
// The pocket of the outline of range(0) lines at the pocket tolerance of range(1) millionths.
void BM_PocketAtTolerance(benchmark::State& state) {
    WavyDrawing drawing(static_cast<int>(state.range(0)));
    CamPanel.PocketTolEdit = static_cast<double>(state.range(1)) / 1e6;
    bool written = false;
    for (auto _ : state) written = drawing.Machine(ccPocket, {0, 0});
    state.counters["stage"] = written;
}
void BM_ZigzagPocket(benchmark::State& state) {
    MachineWavy(state, ccZigzagPocket, {0, 0}, false);
}
// From 20 out beside the first line.
void BM_Contour(benchmark::State& state) {
    MachineWavy(state, ccContourMill, {20, 0}, false);
}
void BM_CompensatedContour(benchmark::State& state) {
    MachineWavy(state, ccCompContourMill, {20, 0}, true);
}

// The kernel's contour-parallel pocket of the region the pocket command hands it: the outline shrunk by
// the tool radius, at the pocket's default resolution.
void BM_KernelPocket(benchmark::State& state) {
    TolGuard tolerances;
    SetTol(CamPanel.PocketTolEdit);
    const std::vector<tgPoint> corners = WavyCorners(static_cast<int>(state.range(0)));
    std::vector<Pnt> points;
    for (const tgPoint& p : corners) points.push_back({p.X, p.Y});
    Rgn* outline = MakPolyRgn(points.data(), static_cast<int>(points.size()));
    Lst* regions = OffRgn(outline, -tool / 2, nullptr, nullptr);
    DelRgn(outline);
    int elements = 0;
    for (auto _ : state) {
        PckPrm* prm = SetPckOptC(SetPckRadius(SetPckStep(nullptr, stepOver), tool / 2), 0);
        SetPckOptA(prm, 1);
        Pth* pth = CrePth();
        CrePckPar(regions, prm, pth);
        elements = GetPthCnt(pth);
        DelPth(pth);
        DelPckPrm(prm);
    }
    DelLstFn(regions, DelRgn);
    state.counters["elements"] = elements;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Pocket)->Apply(Sizes);
// The default tolerance and the coarsest.
BENCHMARK(BM_PocketAtTolerance)
    ->Args({4000, 50})
    ->Args({4000, 1000})
    ->Args({8000, 50})
    ->Args({8000, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelPocket)->Apply(Sizes);
BENCHMARK(BM_IslandPocket)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZigzagPocket)->Apply(Sizes);
BENCHMARK(BM_Contour)->Apply(Sizes);
BENCHMARK(BM_CompensatedContour)->Apply(Sizes);
BENCHMARK(BM_TightHoleRefusal)
    ->ArgNames({"round", "k|tool", "lines"})
    ->Args({1, 4, 1})
    ->Args({1, 4, 0})
    ->Args({1, 10, 1})
    ->Args({1, 20, 1})
    ->Args({0, 6, 1})
    ->Args({0, 6, 0})
    ->Args({0, 20, 1})
    ->Args({0, 20, 0})
    ->Unit(benchmark::kMillisecond);
// Every command, tool and radius with the corners drawn as 315 and 90 lines and as arcs.
void RoundedHoles(benchmark::internal::Benchmark* b) {
    b->ArgNames({"cmd", "tool", "over", "lines"});
    for (int command : {0, 1, 2})
        for (int tool : {6, 20})
            for (int over : {1, 5000, 30000})
                for (int lines : {315, 90, 0}) b->Args({command, tool, over, lines});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RoundedHole)->Apply(RoundedHoles);

} // namespace

// The commands draw what they pick.
int main(int argc, char** argv) {
    return bench::RunWithGuiApplication(argc, argv);
}
