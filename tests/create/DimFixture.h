#pragma once

#include "create/CommandFixture.h"
#include "display/DrawBuf.h"

#include <string>

namespace dimtests {

// The dimension commands with their state as the main window's tool bars set it (command.Dimension),
// and what the entity made last holds.
class DimFixture : public CommandFixture {
protected:
    const tgDrawBase& Last() const { return form.Entities[form.EntityCount - 1]; }
    std::string LastText() const { return form.GetText(Last().Text1); }
    static void Ctrl(bool down) {
        KeyState::SetKeyStateForTest(down ? Qt::KeyboardModifiers(Qt::ControlModifier)
                                          : Qt::KeyboardModifiers());
    }

    // One of the things a dimension measures: an entity picked at (x, y), Shift held or not, or a
    // snapped point at (x, y) (index -1).
    struct Side {
        int index;
        double x, y;
        bool shift = false;
    };
    void Take(const Side& side) {
        Shift(side.shift);
        if (side.index < 0)
            Snap(side.x, side.y);
        else
            Pick(side.index, side.x, side.y);
        Shift(false);
    }
};

// The measured points of a linear dimension, within a billionth.
inline void ExpectPoints(const LinearDimGeom& g, tgPoint p1, tgPoint p2) {
    EXPECT_NEAR(g.X1, p1.X, 1e-9);
    EXPECT_NEAR(g.Y1, p1.Y, 1e-9);
    EXPECT_NEAR(g.X2, p2.X, 1e-9);
    EXPECT_NEAR(g.Y2, p2.Y, 1e-9);
}

} // namespace dimtests
