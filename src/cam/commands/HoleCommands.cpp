/*
 * Collects drilling positions in the shared Holes list and turns them into a stage, through
 * commands that are called again with each event and keep their place in CommandStep. One command
 * adds holes by hand, another fills the list from the entities like a picked one, and a third sets
 * the HoleArea rectangle that limits that search. Both drilling commands finish in ListHoleStage,
 * which writes the stage, empties the list and restarts the command.
 */
#include "cam/commands/HoleCommands.h"

#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/commands/CamCommandSteps.h"
#include "cam/path/Holes.h"
#include "cam/path/NcWords.h"
#include "cam/program/CamStages.h"
#include "cam/program/DrillNc.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "display/PenCodes.h"
#include "display/PreviewKinds.h"
#include "document/Geometry.h"
#include "engine/CommandCodes.h"
#include "engine/CommandEngine.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace {

constexpr int HolePen = 12;
constexpr int BackgroundPen = 17;
constexpr int AreaPen = 2;
constexpr int LabelHeight = 15;
constexpr double LikeRadius = 0.00005;
constexpr double SamePlace = 0.00005;
constexpr double NearestHole = 0.01;
// Typed points exactly a limit apart count as that far, however their difference rounds.
constexpr double Rounding = 1e-9;
// The least distance between the two corners, measured along the diagonal.
constexpr double SmallestArea = 0.0001;

// The first corner, kept between the two calls that deliver the corners.
tgPoint HoleAreaCorner;

// Symbol file names match whatever the case of their ASCII letters.
std::string UpperFileName(std::string name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The byte after a lead byte may have the value of an ASCII letter, so it is skipped, or a
        // two-byte character would turn into another.
        if (Codec::IsLeadByte(c))
            ++i;
        else if (c >= 'a' && c <= 'z')
            name[i] = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

bool InHoleArea(double x, double y) {
    return x >= HoleArea.Xmin && x <= HoleArea.Xmax && y >= HoleArea.Ymin && y <= HoleArea.Ymax;
}

// The positions of the circles or symbols like the picked one, in entity order.
std::vector<tgHole> LikeEntities(const CommandEngine& form, int picked) {
    const tgDrawBase& p = form.Entities[picked];
    std::vector<tgHole> found;
    if (p.Kind != ekCircle && p.Kind != ekSymbol) return found;
    const std::string file = p.Kind == ekSymbol ? UpperFileName(form.GetText(p.Text1)) : std::string();
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        // The picked entity passes these tests too, so it is found like the others if it lies in
        // the area.
        if (e.Page != form.CurPage || e.Layer != form.CurLayer || e.Deleted || e.Kind != p.Kind ||
            e.Color != p.Color || e.LineType != p.LineType)
            continue;
        tgPoint at;
        if (e.Kind == ekCircle) {
            const auto g = e.Geometry<ArcGeom>();
            if (std::abs(g.R - p.Geometry<ArcGeom>().R) > LikeRadius + Rounding) continue;
            at = {g.CX, g.CY};
        } else {
            if (UpperFileName(form.GetText(e.Text1)) != file) continue;
            const auto g = e.Geometry<SymbolGeom>();
            at = {g.X, g.Y};
        }
        // Flag 1 marks a candidate not yet visited; FindLikeHoles sets it to 0 when it takes the
        // hole.
        if (InHoleArea(at.X, at.Y)) found.push_back({1, at.X, at.Y});
    }
    return found;
}

// Needs at least one hole, since the stage's ends are read from the first and last; the callers
// check this. EndZ is read from the panel now, not when the parameters were confirmed.
void ListHoleStage(CommandEngine& form) {
    EndZ = CamPanel.EditEZ;
    AddStage();
    MakeDrillNc(form);
    const std::string name = StageName + " * " + std::to_string(Holes.size()) + " Z" + ShortestText(EndZ);
    SetStage(name, Holes.front().X, Holes.front().Y, Holes.back().X, Holes.back().Y);
    Holes.clear();
    form.CommandEvent(evStart);
}

void ShowNextHoleNumber(CommandEngine& form) {
    form.ShowStatusText(Program::LangText(0xB012) + QString::number(Holes.size() + 1) +
                        Program::LangText(0xB013));
}

void DrawHole(CommandEngine& form, size_t index, int pen) {
    const tgHole& h = Holes[index];
    form.DrawHoleMark(h.X, h.Y, pen);
    form.DrawLabel(h.X, h.Y, LabelHeight, pen, std::to_string(index + 1));
}

void AddManualHole(CommandEngine& form, const tgPoint& at) {
    // Every hole so far is compared, not just the last. A point 0.009 from a hole is refused, and
    // one exactly 0.01 away is taken.
    for (const tgHole& h : Holes) {
        if (Distance(h.X, h.Y, at.X, at.Y) < NearestHole - Rounding) {
            Ui().MessageBox(Program::LangText(0xB014), QCoreApplication::applicationName(), MsgButtons::Ok,
                            MsgIcon::None);
            return;
        }
    }
    Holes.push_back({0, at.X, at.Y});
    DrawHole(form, Holes.size() - 1, HolePen);
    ShowNextHoleNumber(form);
}

// A point of the steps that take one: typed, snapped, free, or the picked element's point.
bool GivenPoint(CommandEngine& form, int event, bool freePoint, tgPoint& at) {
    if (event == evPick) {
        form.GetPickedEndPoint(at.X, at.Y);
        return true;
    }
    if (event != evInput && event != evSnap && !(freePoint && event == evPoint)) return false;
    at = {form.InputX, form.InputY};
    return true;
}

} // namespace

std::vector<tgHole> FindLikeHoles(const CommandEngine& form, int picked) {
    std::vector<tgHole> candidates = LikeEntities(form, picked);
    // Sorting by Y settles ties: the search below replaces its best only for a strictly smaller
    // distance, so of equally near holes the lowest wins. From an origin at 0,0 the holes 10,0 and
    // 0,10 are equally far, and 10,0 comes first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const tgHole& a, const tgHole& b) { return a.Y < b.Y; });
    std::vector<tgHole> holes;
    // Just off the origin, so that a hole right at it is still a hole of its own.
    tgPoint from{MachOrigin.X + 0.005, MachOrigin.Y + 0.005};
    for (;;) {
        tgHole* nearest = nullptr;
        double best = std::numeric_limits<double>::infinity();
        for (tgHole& c : candidates) {
            const double d = Distance(c.X, c.Y, from.X, from.Y);
            // The test for no nearest yet lets the first unvisited candidate in whatever its
            // distance, so each round uses one up and the loop ends.
            if (c.Flag == 1 && (d < best || !nearest)) {
                nearest = &c;
                best = d;
            }
        }
        if (!nearest) return holes;
        nearest->Flag = 0;
        // A second circle or symbol at the same place gives no second hole.
        if (best > SamePlace) {
            holes.push_back(*nearest);
            // Distances run from the last hole kept, so a duplicate, at nearly 0, comes up in the
            // next round and is dropped.
            from = {nearest->X, nearest->Y};
        }
    }
}

void ManualHoleCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    if (step == 0) return AskParameters(form, 0xB011);
    if (step == 1) {
        if (event != evParams) return Ui().Beep();
        ShowNextHoleNumber(form);
        form.SetInputFlags(pmPoint | pmCircle | pmSymbol, ifPair, 0, 0);
        form.SetRepeatValue(false, 0);
        Holes.clear();
        step = 2;
        return;
    }
    tgPoint at;
    // A free click is refused here; a hole needs a typed, snapped or picked point.
    if (GivenPoint(form, event, false, at)) return AddManualHole(form, at);
    if (event == evBack && !Holes.empty()) {
        // Painted over before the pop, because DrawHole reads the position from the list.
        DrawHole(form, Holes.size() - 1, BackgroundPen);
        Holes.pop_back();
        return ShowNextHoleNumber(form);
    }
    if (event == evEnd && !Holes.empty()) return ListHoleStage(form);
    Ui().Beep();
}

void AutoHoleCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    if (step == 0) return AskParameters(form, 0xB021);
    if (step == 1) {
        if (event != evParams) return Ui().Beep();
        ToolPos = MachOrigin;
        form.ShowPrompt(0xB022);
        form.SetInputFlags(pmCircle | pmSymbol, 0, 0, 0);
        form.SetRepeatValue(false, 0);
        step = 2;
        return;
    }
    if (event != evPick) return Ui().Beep();
    Holes = FindLikeHoles(form, form.PickIndex);
    // The step is left at 2, so another entity can be picked.
    if (Holes.empty()) return ShowOpErrorMsg(0xB023);
    ListHoleStage(form);
}

void AutoHoleAreaCommand(CommandEngine& form, int event) {
    int& step = form.Command().CommandStep;
    if (step == 0) {
        form.ShowPrompt(0xB031);
        form.SetInputFlags(pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse, ifSnap | ifPair, 0, 0);
        step = 1;
        return;
    }
    tgPoint at;
    if (!GivenPoint(form, event, true, at)) return Ui().Beep();
    if (step == 1) {
        HoleAreaCorner = at;
        form.ShowPrompt(0xB032);
        form.PreviewRect(at.X, at.Y, pfStart | pfDraw);
        step = 2;
        return;
    }
    if (Distance(HoleAreaCorner.X, HoleAreaCorner.Y, at.X, at.Y) < SmallestArea) return Ui().Beep();
    form.EndPreview();
    // The old rectangle is painted out while HoleArea still holds its corners.
    form.SetPen(BackgroundPen, ltDash, lwThin);
    form.DrawRect(HoleArea.Xmin, HoleArea.Ymin, HoleArea.Xmax, HoleArea.Ymax);
    // The corners may come in any order: 10,5 then 2,8 gives X from 2 to 10 and Y from 5 to 8.
    // InHoleArea needs each minimum below its maximum.
    HoleArea = {std::min(HoleAreaCorner.X, at.X), std::max(HoleAreaCorner.X, at.X),
                std::min(HoleAreaCorner.Y, at.Y), std::max(HoleAreaCorner.Y, at.Y)};
    form.SetPen(AreaPen, ltDash, lwThin);
    form.DrawRect(HoleArea.Xmin, HoleArea.Ymin, HoleArea.Xmax, HoleArea.Ymax);
    form.CommandEvent(evStart);
}
