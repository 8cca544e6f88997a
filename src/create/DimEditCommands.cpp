#include "core/UserMessages.h"
#include "create/DimCommands.h"
#include "create/DimEdit.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"
#include "display/GeomPoints.h"
#include "document/Geometry.h"
#include "platform/BusyCursor.h"
#include "platform/KeyState.h"

#include <cmath>

namespace {

constexpr int DimsOfLayer = pmDim | pmCurLayer;

// The reference of the alignment, kept between its steps.
struct AlignReference {
    bool Angular = false;
    tgPoint Foot;      // linear: a point of its dimension line
    double LineDx = 0; // linear: the direction of its dimension line
    double LineDy = 0;
    tgPoint Centre;    // angular: the vertex
    double Radius = 0; // angular: the radius of its arc
};
AlignReference reference;

// The dimension an evPick gave; -1 for any other event or element.
int PickedDim(const CommandEngine& form, int event) {
    if (event != evPick || form.PickIndex < 0 || form.PickIndex >= form.EntityCount) return -1;
    const int kind = form.Entities[form.PickIndex].Kind;
    return kind >= ekLinearDim && kind <= ekLeaderTextDim ? form.PickIndex : -1;
}

// Every dimension kind keeps its text point first.
tgPoint TextPoint(const tgDrawBase& dim) {
    return GeomPoint(dim, 0);
}

void SetTextPoint(tgDrawBase& dim, tgPoint t) {
    SetGeomPoint(dim, 0, t);
}

// The text of a linear or angle dimension is put in the middle of its line or arc; other kinds keep it.
void CentreText(const CommandEngine& form, tgDrawBase& dim) {
    if (dim.Kind == ekLinearDim)
        CenterLinearDimText(form, dim, int(form.GetText(dim.Text1).size()));
    else if (dim.Kind == ekAngleDim)
        CenterAngleDimText(dim);
}

// The point where the text of a target dimension goes to line up with the reference; false, after the
// message, for a target of the wrong kind or another vertex.
bool AlignedTextPoint(const tgDrawBase& target, tgPoint& t) {
    const tgPoint t2 = TextPoint(target);
    if (!reference.Angular) {
        if (target.Kind != ekLinearDim) {
            ShowOpErrorMsg(0x5164);
            return false;
        }
        // The foot on the reference's dimension line, which runs across its extension lines: that
        // direction holds even where the line has no length.
        const tgPoint& f = reference.Foot;
        FootOnLine(f.X, f.Y, f.X + reference.LineDx, f.Y + reference.LineDy, t2.X, t2.Y, t.X, t.Y);
        return true;
    }
    if (target.Kind != ekAngleDim) {
        ShowOpErrorMsg(0x5165);
        return false;
    }
    const auto g = target.Geometry<AngleDimGeom>();
    const tgPoint& v = reference.Centre;
    if (Distance(g.CX, g.CY, v.X, v.Y) > 0.01) {
        ShowOpErrorMsg(0x5166);
        return false;
    }
    double ux = 0, uy = 0;
    UnitVector(v.X, v.Y, t2.X, t2.Y, ux, uy);
    t = {v.X + reference.Radius * ux, v.Y + reference.Radius * uy};
    return true;
}

// Takes the picked dimension as the reference; false, after the message, for one that has neither a
// dimension line nor an arc.
bool TakeReference(const tgDrawBase& dim) {
    if (dim.Kind == ekLinearDim) {
        const auto g = dim.Geometry<LinearDimGeom>();
        tgPoint f2;
        reference.Angular = false;
        DimLineFeet(g, reference.Foot, f2);
        reference.LineDx = -std::sin(g.Direction);
        reference.LineDy = std::cos(g.Direction);
        return true;
    }
    if (dim.Kind == ekAngleDim) {
        const auto g = dim.Geometry<AngleDimGeom>();
        reference.Angular = true;
        reference.Centre = {g.CX, g.CY};
        reference.Radius = Distance(g.CX, g.CY, g.TextX, g.TextY);
        return true;
    }
    ShowOpErrorMsg(0x5162);
    return false;
}

// 0 becomes 1, anything else 0.
void Toggle(uint8_t& hidden) {
    hidden = hidden == 0 ? 1 : 0;
}

// Hides or shows the extension line of the side whose end of the dimension line or arc lies nearer the
// click; the second side on a tie.
void ToggleNearerExtLine(tgDrawBase& dim, tgPoint click) {
    if (dim.Kind == ekLinearDim) {
        auto g = dim.Geometry<LinearDimGeom>();
        tgPoint f1, f2;
        DimLineFeet(g, f1, f2);
        Toggle(Distance(click.X, click.Y, f1.X, f1.Y) < Distance(click.X, click.Y, f2.X, f2.Y) ? g.HideExt1
                                                                                               : g.HideExt2);
        dim.SetGeometry(g);
    } else {
        auto g = dim.Geometry<AngleDimGeom>();
        const double r = Distance(g.CX, g.CY, g.TextX, g.TextY);
        const double d1 =
            Distance(click.X, click.Y, g.CX + r * std::cos(g.Start), g.CY + r * std::sin(g.Start));
        const double d2 = Distance(click.X, click.Y, g.CX + r * std::cos(g.End), g.CY + r * std::sin(g.End));
        Toggle(d1 < d2 ? g.HideExt1 : g.HideExt2);
        dim.SetGeometry(g);
    }
}

} // namespace

void DimMoveCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5151, DimsOfLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedDim(form, event);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        form.SelIndex = form.Pick1Index = index;
        form.UnhighlightPick();
        form.PickIndex = CommandEngine::PickNone;
        form.ShowPrompt(0x5152);
        form.DrawEntity(index, pcScreen);
        form.PreviewDimMove(form.InputX, form.InputY, index, pfStart | pfDraw);
        form.SetInputFlags(pmEmptyClick, 0, 0, 0);
        Step(form) = 2;
        break;
    }
    case 2: {
        if (event != evPoint) {
            RefuseEvent();
            break;
        }
        form.EndPreview();
        const bool centred = form.Command().Dimension.Centred || KeyState::CtrlDown();
        ChangeEntity(form, form.Pick1Index, [&form, centred](tgDrawBase& dim) {
            SetTextPoint(dim, {form.InputX, form.InputY});
            if (centred) CentreText(form, dim);
        });
        Restart(form);
        break;
    }
    }
}

void DimAlignCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5161, DimsOfLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedDim(form, event);
        if (index < 0) {
            RefuseEvent();
        } else if (TakeReference(form.Entities[index])) {
            form.ShowPrompt(0x5163);
            Step(form) = 2;
        }
        break;
    }
    case 2: {
        const int index = PickedDim(form, event);
        tgPoint t;
        if (index < 0)
            RefuseEvent();
        else if (AlignedTextPoint(form.Entities[index], t))
            ChangeEntity(form, index, [t](tgDrawBase& dim) { SetTextPoint(dim, t); });
        break;
    }
    }
}

void DimCenterAllCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5171, 0, ifYesNo);
        Step(form) = 1;
        break;
    case 1:
        if (event == evYes) {
            BusyCursor busy;
            GroupJournal journal(form, uoGroupChange);
            for (int i = 0; i < form.EntityCount; ++i) {
                tgDrawBase& dim = form.Entities[i];
                if (dim.Deleted || dim.Page != form.CurPage || dim.Layer != form.CurLayer) continue;
                if (!(dim.Kind == ekLinearDim && IsLinearDimTextInside(dim)) &&
                    !(dim.Kind == ekAngleDim && IsAngleDimTextInside(dim)))
                    continue;
                journal.Add(i);
                form.DrawEntity(i, pcScreen);
                CentreText(form, dim);
                form.DrawEntity(i, dim.Color);
            }
            busy.Restore();
            journal.Close();
        } else if (event != evNo) {
            RefuseEvent();
            break;
        }
        Restart(form);
        break;
    }
}

void DimExtLineEraseCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5181, DimsOfLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedDim(form, event);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        const int kind = form.Entities[index].Kind;
        if (kind != ekLinearDim && kind != ekAngleDim) {
            ShowOpErrorMsg(0x5182);
            break;
        }
        const tgPoint click{form.InputX, form.InputY};
        ChangeEntity(form, index, [click](tgDrawBase& dim) { ToggleNearerExtLine(dim, click); });
        Restart(form);
        break;
    }
    }
}

void DimEditCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5191, DimsOfLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        // Anything but a picked dimension is ignored, silently.
        const int index = PickedDim(form, event);
        if (index < 0 || !DimEditDlg) break;
        if (DimEditDlg->Execute(form)) form.DrawEntity(index, form.Entities[index].Color);
        Restart(form);
        break;
    }
    }
}
