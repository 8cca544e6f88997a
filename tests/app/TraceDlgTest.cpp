/*
 * Exercises the trace dialog through the program's global forms. A test writes a small PNG, queues
 * its path as the scripted user's answer, lets the dialog load it, and then counts black pixels in
 * a view or live line entities in the drawing. The fixture's members are built as folder, scripted
 * user, program run and destroyed in reverse, so the run begins and ends while the other two
 * exist.
 */
#include "ProgramFixture.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "support/ScriptedUi.h"
#include "trace/Trace.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

// The program's forms with a scripted user, and pictures written into the program folder.
class TraceDialog : public testing::Test {
protected:
    ProgramFolder folder;
    ScriptedUi ui;
    ProgramRun run;

    // A white picture of the size with a black square of side `side` at (10, 10).
    QString WritePicture(const char* name, int width, int height, int side) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The square covers pixels 10 to 10 + side - 1 both ways and has to fit in the picture. A
        // side of 0 leaves the picture all white.
        for (int y = 10; y < 10 + side; ++y)
            for (int x = 10; x < 10 + side; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
        const QString path = QString::fromStdString((folder.path / name).string());
        EXPECT_TRUE(image.save(path));
        return path;
    }
    void Open(const QString& path) {
        // The answer has to be queued before the click, which asks for the file and loads it at
        // once.
        ui.Queue(std::optional<QString>(path));
        TraceDlg->OpenButtonClick();
    }
    // The black pixels of the view's picture.
    static int BlackPixels(const QLabel* view) {
        const QImage image = view->pixmap().toImage();
        // qGray gives 0 for pure black alone among opaque pixels, so a smoothed or grey edge would
        // not be counted.
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) black += qGray(image.pixel(x, y)) == 0;
        return black;
    }
    // Deleted entities keep their place below EntityCount, so they are filtered out; the empty
    // result after an undo rests on this.
    std::vector<int> LiveLines() const {
        std::vector<int> lines;
        for (int i = 0; i < DrawForm->EntityCount; ++i)
            if (DrawForm->Entities[i].Kind == ekLine && !DrawForm->Entities[i].Deleted) lines.push_back(i);
        return lines;
    }
};

TEST_F(TraceDialog, TracesThePictureIntoTheDrawingAsOneUndoStep) {
    TraceDlg->show();
    EXPECT_EQ(TraceDlg->windowTitle(), Program::LangText(0x23));
    EXPECT_EQ(TraceDlg->SendButton->text(), QStringLiteral("CADへ転送"));
    TraceDlg->SendButtonClick(); // nothing loaded yet
    EXPECT_EQ(ui.beeps, 1);

    const QString path = WritePicture("square.png", 50, 50, 20);
    Open(path);
    EXPECT_EQ(TraceDlg->windowTitle(), path);
    EXPECT_EQ(TraceDlg->Views->currentWidget(), TraceDlg->VectorView);
    EXPECT_EQ(BlackPixels(TraceDlg->VectorView), 4 * 20); // contour mode: the outline of the 21-pixel square

    // Cleared here so that the flag checked below can come from the transfer alone.
    DrawForm->Modified = false;
    // One more group after sending, and a single Undo that removes all four lines, together show
    // that the transfer is one step.
    const int groups = DrawForm->UndoGroup;
    TraceDlg->SendButtonClick();
    EXPECT_FALSE(TraceDlg->isVisible());
    EXPECT_EQ(LiveLines().size(), 4u);
    EXPECT_TRUE(DrawForm->Modified);
    EXPECT_EQ(DrawForm->UndoGroup, groups + 1);
    DrawForm->Undo();
    EXPECT_TRUE(LiveLines().empty());
}

TEST_F(TraceDialog, RebinarizesOnModeAndThresholdChanges) {
    Open(WritePicture("square.png", 50, 50, 20));
    TraceDlg->LineButton->click();
    // Line mode gives 76 pixels, the border of a 20-pixel square (4 * 20 less the 4 corners
    // counted twice), against 80 in contour mode.
    EXPECT_EQ(BlackPixels(TraceDlg->VectorView), 4 * 19);
    TraceDlg->RasterButton->click();
    EXPECT_EQ(TraceDlg->Views->currentWidget(), TraceDlg->OriginalView);

    TraceDlg->RzTrackBar1->setValue(0); // automatic: a third of the mean grey value
    EXPECT_EQ(TraceDlg->RzSpinner->value(), 0);
    EXPECT_EQ(TraceDlg->Views->currentWidget(), TraceDlg->VectorView);
    EXPECT_EQ(BlackPixels(TraceDlg->VectorView), 4 * 20); // contour mode unless the line button is down

    TraceDlg->show(); // every showing starts in contour mode
    EXPECT_TRUE(TraceDlg->ContButton->isChecked());
}

TEST_F(TraceDialog, RefusesPicturesItCannotTrace) {
    // Side 0 draws no square; a picture 3 pixels wide is refused with a message box.
    Open(WritePicture("thin.png", 3, 100, 0));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x738));

    const QString junk = QString::fromStdString((folder.path / "junk.bmp").string());
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes start with a bitmap's signature but hold no valid header, so decoding fails after
    // the file was opened.
    file.write("BM not a bitmap");
    file.close();
    Open(junk);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(ui.boxes[1].text.startsWith(junk));
    EXPECT_NE(TraceDlg->windowTitle(), junk);
}

} // namespace
