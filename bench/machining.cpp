// The machining commands on traced outlines, driven through the command engine as a user does: a smooth
// wavy outline (radius 50 +- 2, twelve waves) drawn as 1,000, 4,000 or 8,000 lines, picked, and machined
// with a 6 mm tool at a step-over of 3, down to Z-4 in two levels. The commands: the contour-parallel
// pocket, the zig-zag pocket, and contour machining from outside, without and with compensation. Beside
// them, the geometry kernel's own contour-parallel pocket of the same region, which the pocket command
// builds its path with. Each reports whether the command wrote a stage ("stage"); a refusal is timed too.

#include "OffscreenMain.h"
#include "cam/CamCommands.h"
#include "cam/CamPanel.h"
#include "cam/CamStages.h"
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

// A drawing with the wavy outline of n lines, and the CAM tab's values for it.
class WavyDrawing {
public:
    explicit WavyDrawing(int n) : corners_(WavyCorners(n)) {
        settings_.ShowPaperSize = false;
        settings_.AutoSaveCount = 1 << 30; // no backups
        RegisterCamCommands();
        form_.NewDrawing("bench.lv1");
        form_.FormResize(802, 602);
        for (int i = 0; i < n; ++i) {
            const tgPoint &a = corners_[i], &b = corners_[(i + 1) % n];
            form_.AddLine(1, 0, 1, a.X, a.Y, b.X, b.Y, true);
        }
        CamPanel = {};
        CamPanel.EditDiameter = tool, CamPanel.EditXY = stepOver;
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -4;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
    }

    // Runs the command on the outline, picked by its first line, from the start point; whether it
    // wrote a stage.
    bool Machine(int code, const tgPoint& start) {
        ClearStages(form_);
        form_.StartCommand(code);
        form_.CommandEvent(evParams);
        const tgPoint &a = corners_[0], &b = corners_[1];
        Send(evPick, {(a.X + b.X) / 2, (a.Y + b.Y) / 2}, 0);
        Send(evInput, start, CommandEngine::PickNone);
        return !CamStges.empty();
    }

    // A point `away` outside the middle of the first line.
    tgPoint Outside(double away) const {
        const tgPoint &a = corners_[0], &b = corners_[1];
        const double l = std::hypot(b.X - a.X, b.Y - a.Y);
        return {(a.X + b.X) / 2 + away * (b.Y - a.Y) / l, (a.Y + b.Y) / 2 - away * (b.X - a.X) / l};
    }

    const std::vector<tgPoint>& Corners() const { return corners_; }

private:
    void Send(int event, const tgPoint& at, int pick) {
        form_.PickIndex = pick;
        form_.InputX = at.X, form_.InputY = at.Y;
        form_.CommandEvent(event);
    }

    std::vector<tgPoint> corners_;
    test_support::SilentUi ui_; // a refusal is timed like a stage
    CurrentAttributes attributes_;
    CommandState command_;
    ConfigSettings settings_;
    CommandEngine form_{attributes_, command_, settings_};
};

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
BENCHMARK(BM_KernelPocket)->Apply(Sizes);
BENCHMARK(BM_ZigzagPocket)->Apply(Sizes);
BENCHMARK(BM_Contour)->Apply(Sizes);
BENCHMARK(BM_CompensatedContour)->Apply(Sizes);

} // namespace

// The commands draw what they pick.
int main(int argc, char** argv) {
    return bench::RunWithGuiApplication(argc, argv);
}
