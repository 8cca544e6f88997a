#pragma once

#include "document/EntityRecord.h"

#include <QString>

// What the distance command measures between two inputs. An input is an entity, or a snapped point as
// a point entity holding only its position; with it goes the point where the element was picked. A
// point, a symbol (its insertion point) and an ellipse (its centre) count as points, a line as its
// infinite line, a circle or an arc as its full circle.
struct MeasureInput {
    tgDrawBase Elem;
    tgPoint Picked;
};

struct Measurement {
    enum Form { Points, Single, ToCentre, Angle };
    // 0 for a result, else the message id that replaces it: 0x9013 the same circle twice, 0x9014 a
    // distance of zero.
    int Refusal = 0;
    Form Shape = Single;
    double Value = 0;      // the distance, or the angle in degrees
    double Centre = 0;     // ToCentre: from the point to the centre, or between the two centres
    double DX = 0, DY = 0; // Points: the absolute coordinate differences
};

// The shortest distance as each pair of input classes defines it; for two crossing lines the angle
// counter-clockwise from the first line's picked side to the second's.
Measurement Measure(const MeasureInput& a, const MeasureInput& b);
// The one-line report of a result.
QString MeasurementReport(const Measurement& m);
