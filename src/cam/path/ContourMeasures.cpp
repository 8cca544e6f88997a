#include "cam/path/ContourMeasures.h"

#include "cam/path/ContourShape.h"
#include "document/Geometry.h"

#include <cmath>

double ContourLength(std::span<const tgContourElm> chain) {
    double length = 0;
    for (const tgContourElm& e : chain) {
        if (e.Kind == ckLine)
            length += Distance(e.X1, e.Y1, e.X2, e.Y2);
        else if (e.Kind == ckCwArc || e.Kind == ckCcwArc)
            length += e.R * std::abs(e.A2 - e.A1);
    }
    return length;
}

// The polygon through the elements' end points, plus the circular segment between each arc and its
// chord: added where the arc runs counter-clockwise (it bulges to the right of its chord, out of a
// counter-clockwise contour), taken off where it runs clockwise. Coordinates are taken relative to the
// last end point, so that a contour far from the origin loses no digits.
AreaMoments ContourMoments(std::span<const tgContourElm> chain) {
    AreaMoments m;
    if (chain.empty()) return m;
    const tgPoint origin = ElementEnd(chain.back());
    tgPoint previous{0, 0};
    double twiceArea = 0, sixMx = 0, sixMy = 0;
    for (const tgContourElm& e : chain) {
        const tgPoint end = ElementEnd(e);
        const tgPoint p{end.X - origin.X, end.Y - origin.Y};
        const double cross = previous.X * p.Y - p.X * previous.Y;
        twiceArea += cross;
        sixMx += (previous.X + p.X) * cross;
        sixMy += (previous.Y + p.Y) * cross;
        previous = p;
    }
    m.Area = twiceArea / 2;
    m.MomentX = sixMx / 6;
    m.MomentY = sixMy / 6;
    for (const tgContourElm& e : chain) {
        if (e.Kind != ckCwArc && e.Kind != ckCcwArc) continue;
        const double sign = e.Kind == ckCcwArc ? 1 : -1;
        const double sweep = e.A2 - e.A1, bisector = (e.A1 + e.A2) / 2;
        const double segment = e.R * e.R * (sweep - std::sin(sweep)) / 2;
        // The segment's moment about its circle's centre lies along the bisector.
        const double half = std::sin(sweep / 2);
        const double offCentre = 2.0 / 3.0 * e.R * e.R * e.R * half * half * half;
        m.Area += sign * segment;
        m.MomentX += sign * (segment * (e.CX - origin.X) + offCentre * std::cos(bisector));
        m.MomentY += sign * (segment * (e.CY - origin.Y) + offCentre * std::sin(bisector));
    }
    m.MomentX += m.Area * origin.X;
    m.MomentY += m.Area * origin.Y;
    return m;
}
