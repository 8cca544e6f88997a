/*
 * Derives the annotation sizes from the settings, at construction for page factor 1.0 and again at
 * each SetDimSizes call.
 */
#include "core/ConfigSettings.h"
#include "display/AnnotationView.h"

AnnotationView::AnnotationView(const CurrentAttributes& attributes, const ConfigSettings& settings)
    : DrawView(attributes, settings), DrawBuf(DrawBufInitialSlots) {
    SetDimSizes(1.0);
}

void AnnotationView::SetDimSizes(double f) {
    const ConfigSettings& c = Config();
    TextHeight = 3.2 * c.FontFac;
    TolTextHeight = 2.0 * c.FontFac;
    PgArrowLen = c.ArrowLen * f;
    PgArrowHalfWidth = c.ArrowWidth * 0.5 * f;
    PgDotRadius = c.DimDotDia * 0.5 * f;
    PgDimOutLen = c.DimOutLen * f;
    PgDimOverLen = c.DimOverLen * f;
    PgDimSpace = c.DimSpace * f;
    PgDimTextShift = c.DimTextShift * f;
    // Needs TextHeight set above: with FontFac 1 and f 2 it gives 3.2 * 0.5 * 2 = 3.2.
    PgCharPitch = TextHeight * 0.5 * f;
}
