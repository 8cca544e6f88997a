#pragma once

#include "document/EntityRecord.h"
#include "document/Geometry.h"

#include <cmath>

// Where the records of a symbol file land for a symbol at (x, y) turned by angle and scaled: points are
// turned about the base point, scaled and moved to the insertion point; lengths are scaled; angles are
// turned. An angle of 0 turns nothing.
class SymbolPlacement {
public:
    SymbolPlacement(double x, double y, double angle, double scale)
        : x_(x), y_(y), angle_(angle), scale_(scale), turned_(angle != 0),
          sin_(turned_ ? std::sin(angle) : 0), cos_(turned_ ? std::cos(angle) : 1) {}

    tgPoint Point(double px, double py) const {
        if (!turned_) return {x_ + px * scale_, y_ + py * scale_};
        return {x_ + (px * cos_ - py * sin_) * scale_, y_ + (px * sin_ + py * cos_) * scale_};
    }
    double Length(double v) const { return v * scale_; }
    double Angle(double a) const { return a + angle_; }
    // An arc's end angles, turned and brought back by a turn when they left [-2 pi, 2 pi].
    void TurnArc(double& start, double& end) const {
        if (!turned_) return;
        start += angle_;
        end += angle_;
        if (start < -FullTurn) {
            start += FullTurn;
            end += FullTurn;
        } else if (end > FullTurn) {
            start -= FullTurn;
            end -= FullTurn;
        }
    }

private:
    double x_, y_, angle_, scale_;
    bool turned_;
    double sin_, cos_;
};
