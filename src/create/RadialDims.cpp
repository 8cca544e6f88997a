/*
 * Creates chamfer, diameter, radius and leader dimensions from one picked element, and shortens
 * the line of an existing radius dimension. The four creating commands differ only in the prompt,
 * the element kinds and the Make function they hand to OneElementDimCommand. A Make function reads
 * the element's geometry, builds the text from the measured value and adds the dimension at the
 * given text point. Where one Make function serves two variants, the current command code decides
 * between them. The shortening command runs its own steps and changes an entity instead of adding
 * one.
 */
#include "core/UserMessages.h"
#include "create/DimCommands.h"
#include "create/DimSteps.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

// Texts are CP932: the diameter mark is a double-byte character.
constexpr const char* DiameterMark = "\x83\xD3";

// Puts the prefix before the value, which DimValueText formats by the command's current dimension
// settings.
std::string ValueText(const CommandEngine& form, const char* prefix, double value) {
    return prefix + DimValueText(form.Command().Dimension, value, true);
}

// The chamfer's leg: the picked line is the hypotenuse of a 45-degree chamfer.
int MakeChamferDim(CommandEngine& form, const tgDrawBase& element, tgPoint t) {
    const auto l = element.Geometry<LineGeom>();
    const double leg = Distance(l.X1, l.Y1, l.X2, l.Y2) * std::cos(std::numbers::pi / 4);
    const NewDimStyle style = CurrentDimStyle(form);
    return form.AddChamferDim(style.Color, style.Width, t, {l.X1, l.Y1}, {l.X2, l.Y2}, style.Arrow,
                              style.Slanted, ValueText(form, "C", leg), {}, {}, true);
}

// A text point on the centre would leave the dimension without a direction: it moves off to the right.
tgPoint OffCentre(const ArcGeom& c, tgPoint t) {
    // Only an exact match of both coordinates counts: with the centre at (5, 5), a text point
    // there becomes (6, 5).
    if (t.X == c.CX && t.Y == c.CY) t.X += 1.0;
    return t;
}

// The diameter dimension of the circle c, or the leader dimension, which has the same fields.
int AddCircleDim(CommandEngine& form, bool leader, const ArcGeom& c, tgPoint t, const std::string& text) {
    // One call serves both members because they take the same parameters; their signatures have to
    // stay alike.
    const auto add = leader ? &CommandEngine::AddLeaderDim : &CommandEngine::AddDiameterDim;
    const NewDimStyle style = CurrentDimStyle(form);
    return (form.*add)(style.Color, style.Width, OffCentre(c, t), {c.CX, c.CY}, c.R, style.Arrow, style.Arrow,
                       style.Slanted, text, {}, {}, true);
}

int MakeDiameterDim(CommandEngine& form, const tgDrawBase& element, tgPoint t) {
    const auto c = element.Geometry<ArcGeom>();
    // Under code 5050 the same diameter text goes into a leader dimension.
    const bool leader = form.Command().CommandCode == 5050;
    return AddCircleDim(form, leader, c, t, ValueText(form, DiameterMark, 2 * c.R));
}

// Always a leader dimension, with the radius itself as its value instead of the doubled one.
int MakeLeaderRadiusDim(CommandEngine& form, const tgDrawBase& element, tgPoint t) {
    const auto c = element.Geometry<ArcGeom>();
    return AddCircleDim(form, true, c, t, ValueText(form, "R", c.R));
}

int MakeRadiusDim(CommandEngine& form, const tgDrawBase& element, tgPoint t) {
    const auto c = element.Geometry<ArcGeom>();
    const NewDimStyle style = CurrentDimStyle(form);
    const bool outer = form.Command().CommandCode == 5060;
    return form.AddRadiusDim(style.Color, style.Width, OffCentre(c, t), {c.CX, c.CY}, c.R, 0, style.Arrow,
                             outer, style.Slanted, ValueText(form, "R", c.R), {}, {}, true);
}

// Circles and arcs both keep their shape as ArcGeom, which the Make functions read without looking
// at the kind.
constexpr int Circles = pmCircle | pmArc;

} // namespace

void ChamferDimCommand(CommandEngine& form, int event) {
    OneElementDimCommand(form, event, {0x5031, pmLine, MakeChamferDim});
}

void DiameterDimCommand(CommandEngine& form, int event) {
    OneElementDimCommand(form, event, {0x5041, Circles, MakeDiameterDim});
}

void RadiusDimCommand(CommandEngine& form, int event) {
    OneElementDimCommand(form, event, {0x5061, Circles, MakeRadiusDim});
}

void LeaderRadiusDimCommand(CommandEngine& form, int event) {
    OneElementDimCommand(form, event, {0x5091, Circles, MakeLeaderRadiusDim});
}

void RadiusLeaderShortenCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x5071, pmDim | pmCurLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int kind = PickedKind(form);
        if (event != evPick || kind < 0) {
            RefuseEvent();
        } else if (kind != ekRadiusDim) {
            ShowOpErrorMsg(0x5072);
        } else if (form.Entities[form.PickIndex].Geometry<RadiusDimGeom>().Form != 0) {
            // A radius dimension whose Form is not 0 cannot be shortened; like the other refusals,
            // this leaves step 1 waiting for another pick.
            ShowOpErrorMsg(0x5073);
        } else {
            // The next step may pick an element for its point, so the dimension's index is kept
            // apart from PickIndex.
            form.Pick1Index = form.PickIndex;
            AskFor(form, 0x5074, PointElements, ifSnap | ifPair);
            Step(form) = 2;
        }
        break;
    }
    case 2: {
        tgPoint p;
        if (!TakePoint(form, event, p)) break;
        auto g = form.Entities[form.Pick1Index].Geometry<RadiusDimGeom>();
        const double d = Distance(g.CX, g.CY, p.X, p.Y);
        // Only the distance from the centre counts, not the direction. With a radius of 20, a
        // point 8 away sets StartOffset to 8, while one 20 or more away shows the message and the
        // step waits for another point.
        if (g.R <= d) {
            ShowOpErrorMsg(0x5075);
            break;
        }
        g.StartOffset = d;
        ChangeEntity(form, form.Pick1Index, [&](tgDrawBase& dim) { dim.SetGeometry(g); });
        Restart(form);
        break;
    }
    }
}
