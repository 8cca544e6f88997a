/*
 * Turns one symbol or annotation into draw buffer content, which the caller then renders or
 * examines. The short overload looks up the entity's three texts and hands them to the long one,
 * which empties the buffer, reads the geometry as the type belonging to the kind and calls the
 * matching expansion routine. The buffer is shared, so a result lasts only until the next
 * expansion.
 */
#include "display/AnnotationView.h"

bool AnnotationView::ExpandEntity(const tgDrawBase& e, bool keepPen) {
    return ExpandEntity(e, GetText(e.Text1), GetText(e.Text2), GetText(e.Text3), keepPen);
}

// Takes the texts from the caller, so an entity can be expanded with wording other than its stored
// one. True means that the kind is handled, not that anything visible was produced. keepPen
// matters to symbols only.
bool AnnotationView::ExpandEntity(const tgDrawBase& e, const std::string& text1, const std::string& text2,
                                  const std::string& text3, bool keepPen) {
    // Comes before the switch so that a kind refused below leaves an empty buffer rather than the
    // previous entity's figure.
    DrawBufCount = 0;
    switch (e.Kind) {
    case ekSymbol: {
        const auto g = e.Geometry<SymbolGeom>();
        ExpandSymbol(g.X, g.Y, g.Angle, g.Scale, text1, keepPen);
        return true;
    }
    case ekLinearDim:
        ExpandLinearDim(e.Geometry<LinearDimGeom>(), text1, text2, text3);
        return true;
    case ekDiameterDim:
        ExpandDiameterDim(e.Geometry<DiameterDimGeom>(), text1, text2, text3);
        return true;
    case ekLeaderDim:
        // Leader dimensions are stored in the same geometry type as diameter dimensions, so a
        // change to that type affects both.
        ExpandLeaderDim(e.Geometry<DiameterDimGeom>(), text1, text2, text3);
        return true;
    case ekRadiusDim:
        ExpandRadiusDim(e.Geometry<RadiusDimGeom>(), text1, text2, text3);
        return true;
    case ekChamferDim:
        ExpandChamferDim(e.Geometry<ChamferDimGeom>(), text1, text2, text3);
        return true;
    case ekAngleDim:
        ExpandAngleDim(e.Geometry<AngleDimGeom>(), text1, text2, text3);
        return true;
    case ekCoordDim:
        ExpandCoordDim(e.Geometry<CoordDimGeom>(), text2, text3);
        return true;
    case ekLeaderTextDim:
        ExpandLeaderTextDim(e.Geometry<LeaderTextDimGeom>(), text1, text2, text3);
        return true;
    case ekLeaderNote: {
        const auto g = e.Geometry<LeaderNoteGeom>();
        ExpandLeaderNote(g.TextX, g.TextY, g.TipX, g.TipY, text1, g.Arrow, g.Italic);
        return true;
    }
    case ekArrow: {
        const auto g = e.Geometry<ArrowGeom>();
        ExpandArrow(g.TailX, g.TailY, g.TipX, g.TipY, g.Arrow);
        return true;
    }
    // The three arrow kinds share ArrowGeom: the plain one ignores both knees, this one reads the
    // first, and ekArrow3 reads both.
    case ekArrow2: {
        const auto g = e.Geometry<ArrowGeom>();
        ExpandArrow2(g.TailX, g.TailY, g.TipX, g.TipY, g.Knee1X, g.Knee1Y, g.Arrow);
        return true;
    }
    case ekArrow3: {
        const auto g = e.Geometry<ArrowGeom>();
        ExpandArrow3(g.TailX, g.TailY, g.TipX, g.TipY, g.Knee1X, g.Knee1Y, g.Knee2X, g.Knee2Y, g.Arrow);
        return true;
    }
    case ekBalloon: {
        const auto g = e.Geometry<BalloonGeom>();
        ExpandBalloon(g.CX, g.CY, g.TipX, g.TipY, g.R, text1, g.Arrow, g.Italic);
        return true;
    }
    case ekMarkNote: {
        const auto g = e.Geometry<MarkNoteGeom>();
        ExpandMarkNote(g.TextX, g.TextY, g.TipX, g.TipY, g.KneeX, g.KneeY, text1, g.SubType, g.Arrow,
                       g.Italic);
        return true;
    }
    // Kinds drawn directly, such as lines and arcs, end here.
    default:
        return false;
    }
}
