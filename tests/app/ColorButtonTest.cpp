/*
 * Grabs a colour button as an image and checks its face colour and the arguments its draw callback
 * receives.
 */
#include "app/ColorButton.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(TColorButton, PaintsItsFaceInTheColourAndHandsTheFaceToTheOwner) {
    TColorButton button("Grid");
    button.resize(80, 30);
    button.SetColor(0x00C00000); // blue in 0x00BBGGRR
    QRect drawnFace;
    int drawnState = -1;
    button.OnDrawButton = [&](TColorButton*, QPainter&, QRect face, int state) {
        drawnFace = face;
        drawnState = state;
    };

    const QImage image = button.grab().toImage();
    // The face lies 2 pixels inside each edge: 80 - 4 = 76 wide and 30 - 4 = 26 high.
    EXPECT_EQ(drawnFace, QRect(2, 2, 76, 26));
    EXPECT_EQ(drawnState, 0);
    EXPECT_EQ(image.pixelColor(6, 6), QColor(0, 0, 0xC0));
    EXPECT_EQ(image.pixelColor(74, 24), QColor(0, 0, 0xC0));

    button.setEnabled(false);
    button.grab();
    EXPECT_EQ(drawnState, TColorButton::Disabled);
}

} // namespace
