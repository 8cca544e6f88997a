#include "ProgramFixture.h"
#include "create/DimEdit.h"
#include "support/ScriptedUi.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

QImage Picture(const QIcon& icon) {
    return icon.pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The mean column of a picture's ink, weighted by its opacity.
double InkColumn(const QImage& image) {
    double sum = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            sum += alpha * x;
            weight += alpha;
        }
    return weight > 0 ? sum / weight : -1;
}

// The arrow boxes of the dimension edit dialog show the pictures of the main window's arrow menu: the
// first arrow's heads point left, the second's the other way.
TEST(DimEditImages, TheArrowBoxesShowTheArrowMenusPictures) {
    ScriptedUi ui;
    ProgramFolder folder;
    ProgramRun run;
    const QList<QAction*> menu = MainForm->ArrowPopupMenu->actions();
    ASSERT_EQ(menu.size(), TDimEditDlg::ArrowItems);
    for (int item = 0; item < TDimEditDlg::ArrowItems; ++item) {
        SCOPED_TRACE(item);
        const QImage left = Picture(DimEditDlg->LeftArrowCombo->itemIcon(item));
        const QImage right = Picture(DimEditDlg->RightArrowCombo->itemIcon(item));
        EXPECT_EQ(left, Picture(menu[item]->icon()));
        EXPECT_NEAR(InkColumn(right), 19 - InkColumn(left), 0.2); // mirrored
    }
}

} // namespace
