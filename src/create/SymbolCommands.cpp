/*
 * Places symbols from symbol files and moves, scales, rotates or flips symbols already in the
 * drawing. Placing asks for the name, the angle and then one point after another, with a preview
 * running between the points. Scaling and rotating take their value first and then stay on the
 * pick step, so the same value can go to several symbols; flipping stays there too, while moving
 * restarts after each symbol. Angles are kept in radians and turned to and from degrees only at
 * the input box. The last angles and the last scale are offered again at the next use.
 */
#include "create/SymbolCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "create/SymbolNames.h"
#include "create/SymbolState.h"
#include "display/EntityView.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>

// Set only once the symbol's file has been opened, so a failed choice leaves the previous name in
// place.
std::string SymbolNameInUse;

namespace {

constexpr double Pi = std::numbers::pi;
// Where a placed symbol may be put: at any element with a point, dimension or note.
constexpr int PlacePoints = PointElements | pmDim | pmNote;
constexpr int SymbolsOfLayer = pmSymbol | pmCurLayer;

// What the commands remember for the program run.
double placeAngle = 0;  // radians
double symbolScale = 1; // 4020
double rotateAngle = 0; // 4030, radians

// An angle step: a typed angle in degrees of at most 360 either way (errorId otherwise, and the step
// stays), or a picked line's direction, turned half a turn when the input point does not lie on its
// left.
bool TakeSymbolAngle(CommandEngine& form, int event, int errorId, double& angle) {
    if (event == evInput) {
        // The limits themselves pass: 360 and -360 are taken, 360.5 is not.
        if (std::fabs(form.InputValue) > 360) {
            ShowOpErrorMsg(errorId);
            return false;
        }
        angle = DegToRad(form.InputValue);
        return true;
    }
    const int index = PickedIndex(form, event, pmLine);
    if (index < 0) {
        RefuseEvent();
        return false;
    }
    const auto line = form.Entities[index].Geometry<LineGeom>();
    angle = LineDirection(line);
    // The side clicked picks one of the line's two directions: a line of direction 0 gives 0 for
    // an input point on its left and Pi otherwise.
    if (!IsLeftOfLine(line.X1, line.Y1, line.X2, line.Y2, form.InputX, form.InputY)) angle += Pi;
    return true;
}

// Called on the way into step 4 and again after each placed symbol, because placing ends the
// preview.
void AskForPlacement(CommandEngine& form) {
    AskFor(form, 0x4007, PlacePoints, ifSnap | ifPair);
    form.SetRepeatValue(false, 0);
    // PreviewSymbolPlace is not given a name, so the name has to be set before the preview starts.
    PlaceSymbolName = SymbolNameInUse;
    form.PreviewSymbolPlace(form.InputX, form.InputY, placeAngle, 1, pfStart | pfDraw);
}

// A step that changes picked symbols of the current layer one by one.
template <class Change> void ChangePickedSymbol(CommandEngine& form, int event, Change change) {
    const int index = PickedIndex(form, event, pmSymbol);
    if (index < 0) return RefuseEvent();
    // The change works on a copy of the geometry, which is then written back inside ChangeEntity.
    // The command's step is not touched, so the next symbol can be picked at once.
    ChangeEntity(form, index, [&](tgDrawBase& e) {
        auto g = e.Geometry<SymbolGeom>();
        change(g);
        e.SetGeometry(g);
    });
}

// Half a turn on, kept below a full turn; a result of no turn at all is 0.
double FlippedSymbolAngle(double angle) {
    angle += Pi;
    // A quarter turn becomes three quarters, and three quarters become one and a quarter and so a
    // quarter again. Half a turn gives exactly FullTurn, which this comparison lets through and
    // the return below makes 0.
    if (angle > FullTurn) angle -= FullTurn;
    return std::fabs(angle) < GeomTolerance || angle == FullTurn ? 0 : angle;
}

} // namespace

void SymbolPlaceCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskForSymbolName(form, 0x4001, 0x4002);
        Step(form) = 1;
        break;
    case 1: {
        std::string name;
        if (!TakeSymbolName(form, event, name)) break;
        // The file is opened only to see that it can be used; the stream ends with this statement.
        if (std::ifstream in; !OpenSymbolFile(form.Config(), name, in, 0x4004, 0x4003)) break;
        SymbolNameInUse = name;
        AskFor(form, 0x4005, pmLine, ifValue);
        form.SetRepeatValue(true, RadToDeg(placeAngle));
        // Goes straight from 1 to 3; there is no step 2.
        Step(form) = 3;
        break;
    }
    case 3:
        if (!TakeSymbolAngle(form, event, 0x4006, placeAngle)) break;
        AskForPlacement(form);
        Step(form) = 4;
        break;
    case 4: {
        tgPoint p;
        if (!TakePoint(form, event, p)) break;
        // The preview ends before the symbol is added and starts anew for the next one.
        form.EndPreview();
        JournalAdded(form, form.AddSymbol(p.X, p.Y, placeAngle, 1.0, SymbolNameInUse, true));
        AskForPlacement(form);
        break;
    }
    }
}

void SymbolMoveCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4011, SymbolsOfLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedIndex(form, event, pmSymbol);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        form.SelIndex = index;
        form.ShowPrompt(0x4012);
        // Drawn in pcScreen at its old place, since the preview shows it at the pointer from here
        // on.
        form.DrawEntity(index, pcScreen);
        form.SetInputFlags(PlacePoints, ifSnap | ifPair, 0, 0);
        form.PreviewSymbolMove(form.InputX, form.InputY, index, pfStart | pfDraw);
        Step(form) = 2;
        break;
    }
    case 2: {
        tgPoint p;
        if (event == evInput) {
            RefuseEvent();
            break;
        }
        if (!TakePoint(form, event, p)) break;
        const int index = form.SelIndex;
        // Recorded before the geometry changes, so that undo gets the old position.
        if (form.PushUndo(uoChange, index)) form.EndUndoGroup();
        form.EndPreview();
        auto g = form.Entities[index].Geometry<SymbolGeom>();
        g.X = p.X;
        g.Y = p.Y;
        form.Entities[index].SetGeometry(g);
        form.DrawEntity(index, form.Entities[index].Color);
        Restart(form);
        break;
    }
    }
}

void SymbolScaleCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4021, 0, ifValue);
        form.SetRepeatValue(true, symbolScale);
        Step(form) = 1;
        break;
    case 1: {
        if (!TakeTypedValue(event)) break;
        // The sign is dropped: -2 counts as 2. Both limits, 0.01 and 100, are allowed.
        const double scale = std::fabs(form.InputValue);
        if (scale < 0.01 || scale > 100) {
            ShowOpErrorMsg(0x4022);
            break;
        }
        symbolScale = scale;
        form.SetRepeatValue(false, symbolScale);
        AskFor(form, 0x4023, SymbolsOfLayer, 0);
        Step(form) = 2;
        break;
    }
    case 2:
        // Replaces the scale instead of multiplying it: a symbol at 2 given 3 ends at 3, however
        // often it is picked.
        ChangePickedSymbol(form, event, [](SymbolGeom& g) { g.Scale = symbolScale; });
        break;
    }
}

void SymbolRotateCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4031, pmLine, ifValue);
        form.SetRepeatValue(true, RadToDeg(rotateAngle));
        Step(form) = 1;
        break;
    case 1:
        if (!TakeSymbolAngle(form, event, 0x4032, rotateAngle)) break;
        form.SetRepeatValue(false, 0);
        AskFor(form, 0x4033, SymbolsOfLayer, 0);
        Step(form) = 2;
        break;
    case 2:
        // The angle is absolute as well: a symbol at 30 degrees given 45 ends at 45, not 75.
        ChangePickedSymbol(form, event, [](SymbolGeom& g) { g.Angle = rotateAngle; });
        break;
    }
}

void SymbolFlipCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x4041, SymbolsOfLayer, ifValue);
        Step(form) = 1;
        break;
    case 1:
        // Turns the symbol by half a turn about its own angle, so a second pick turns it back.
        ChangePickedSymbol(form, event, [](SymbolGeom& g) { g.Angle = FlippedSymbolAngle(g.Angle); });
        break;
    }
}
