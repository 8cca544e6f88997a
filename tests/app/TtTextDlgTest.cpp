/*
 * Checks the outline-text dialog from its controls to the transfer file that OK writes. Show sets
 * text and font and opens the dialog, the helpers of OutlinePreview.h read the lines of its
 * preview, and Written reads the transfer file back for comparison. The forms are global and
 * shared with the preview helpers, so a test takes its copy of the preview before it changes the
 * dialog further. Other tests cover the refusals, where the dialog has to stay open and the old
 * file has to survive.
 */
#include "OutlinePreview.h"
#include "ProgramFixture.h"
#include "core/Program.h"
#include "display/TransferFile.h"
#include "engine/DrawForm.h"
#include "support/ScriptedUi.h"
#include "trace/TtText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace test_support;

// One record of the transfer file, with its raw payload also decoded as a line.
struct WrittenLine {
    TransferRecord head;
    LineGeom geom;
};

// The program's forms with a scripted user; the dialog shown with a text in Noto Sans CJK.
class OutlineTextDialog : public testing::Test {
protected:
    ProgramFolder folder;
    ScriptedUi ui;
    ProgramRun run;

    void Show(const QString& text, int points) {
        // Text and font are set before show(), because the tests read the preview right after it
        // without pressing the update button.
        TtTextDlg->Edit1->setText(text);
        TtTextDlg->FontDialog1 = QFont(QStringLiteral("Noto Sans CJK JP"), points);
        TtTextDlg->show();
    }
    static std::vector<WrittenLine> Written() {
        std::vector<WrittenLine> lines;
        std::FILE* file = std::fopen(TransferFilePath().c_str(), "rb");
        // A missing file reads as no lines; the size checks of the callers catch that.
        if (!file) return lines;
        TransferRecord rec;
        // Any result but Record ends the loop, so a damaged record looks like the end of the file
        // here.
        while (ReadTransferRecord(file, rec) == TransferRead::Record) {
            LineGeom g;
            // The payload is raw bytes and is copied as a line whatever the kind; the geometry
            // means something only where Kind is ekLine.
            std::memcpy(&g, rec.Geom, sizeof g);
            lines.push_back({rec, g});
        }
        std::fclose(file);
        return lines;
    }
};

TEST_F(OutlineTextDialog, OkWritesThePreviewsLinesScaledByThePointSize) {
    EXPECT_EQ(TtTextDlg->windowTitle(), QStringLiteral("袋文字作成"));
    EXPECT_EQ(TtTextDlg->UpdateButton->text(), QStringLiteral("更新"));
    Show(QStringLiteral("Aあ漢"), 12);
    // Copied now, since the lines of this rebuild are what OK has to write, not those of the text
    // set next.
    const std::vector<LineGeom> preview = OutlinePreviewLines();
    ASSERT_FALSE(preview.empty());

    // Typed after the last rebuild: not written.
    TtTextDlg->Edit1->setText(QStringLiteral("B"));
    TtTextDlg->OKBtnClick();
    EXPECT_FALSE(TtTextDlg->isVisible());
    EXPECT_EQ(TtTextDlg->result(), QDialog::Accepted);

    const std::vector<WrittenLine> written = Written();
    ASSERT_EQ(written.size(), preview.size());
    for (size_t i = 0; i < written.size(); ++i) {
        const TransferRecord& h = written[i].head;
        EXPECT_EQ(h.Kind, ekLine);
        EXPECT_EQ(h.LineType, 0);
        EXPECT_EQ(h.Width, 1);
        EXPECT_EQ(h.Color, DrawForm->LineColor());
        EXPECT_TRUE(h.Text[0].empty() && h.Text[1].empty() && h.Text[2].empty());
        // 12 points: a tenth of the panel's coordinates.
        EXPECT_DOUBLE_EQ(written[i].geom.X1, preview[i].X1 * 0.1);
        EXPECT_DOUBLE_EQ(written[i].geom.Y2, preview[i].Y2 * 0.1);
    }
    // Page, layer and the spare word of the first head.
    std::ifstream file(TransferFilePath(), std::ios::binary);
    char head[8] = {};
    file.read(head, sizeof head);
    // Bytes 0 and 1 hold the kind and are skipped; the next six are three 16-bit words that have
    // to be zero.
    EXPECT_EQ(std::string(head + 2, 6), std::string(6, '\0'));
    file.close();

    // A second OK replaces the file: 120 points write the preview as it is.
    Show(QStringLiteral("B"), 120);
    const std::vector<LineGeom> second = OutlinePreviewLines();
    TtTextDlg->OKBtnClick();
    const std::vector<WrittenLine> rewritten = Written();
    // Equal counts also show that the lines of the first OK were not kept in front of the new
    // ones.
    ASSERT_EQ(rewritten.size(), second.size());
    EXPECT_DOUBLE_EQ(rewritten.back().geom.X2, second.back().X2);
}

TEST_F(OutlineTextDialog, OkIsRefusedWhileThereIsNothingToWrite) {
    // Four bytes stand in for an earlier transfer; their size at the end shows that a refused OK
    // does not even truncate the file.
    std::ofstream(TransferFilePath(), std::ios::binary) << "kept";
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        Show(text, 20);
        // The preview is emptied by hand and then rebuilt from the empty or blank text, so no
        // lines left from before can let OK through.
        ClearOutlinePreview();
        TtTextDlg->UpdateButtonClick();
        // Counted after the update, so the one further beep belongs to OK.
        const int beeps = ui.beeps;
        TtTextDlg->OKBtnClick();
        EXPECT_EQ(ui.beeps, beeps + 1);
        EXPECT_TRUE(TtTextDlg->isVisible());
        TtTextDlg->hide();
    }
    EXPECT_EQ(std::filesystem::file_size(TransferFilePath()), 4u);
}

TEST_F(OutlineTextDialog, AFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    // A folder at the file's own path makes opening it for writing fail for every user, root
    // included, which permission bits would not do.
    std::filesystem::create_directory(TransferFilePath());
    Show(QStringLiteral("A"), 20);
    TtTextDlg->OKBtnClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0A51) + "\n" +
                                    QString::fromStdString(TransferFilePath().string()) +
                                    QStringLiteral("\n同じ名前のフォルダがあります。"));
    EXPECT_TRUE(TtTextDlg->isVisible());
    TtTextDlg->hide();
}

TEST_F(OutlineTextDialog, SpinnersStartApartFromThePanelAndSetOnlyTheirOwnProperty) {
    Show(QStringLiteral("A"), 20);
    // The controls start at 5, 100, 50 and 50 while the panel holds 7, 110, 100 and 100. Moving
    // one control passes on its own value alone: precision becomes 6, and the other three keep the
    // panel's numbers instead of taking the controls'.
    EXPECT_EQ(TtTextDlg->PrecisionTrackBar->value(), 5);
    EXPECT_EQ(TtTextDlg->IntervalTrackBar->value(), 100);
    EXPECT_EQ(TtTextDlg->TTXFacTrackBar->value(), 50);
    EXPECT_EQ(TtTextDlg->TTYFacTrackBar->value(), 50);
    EXPECT_EQ(OutlinePreviewProperties().precision, 7);
    TtTextDlg->PrecisionTrackBar->setValue(6);
    const OutlinePreviewSettings panel = OutlinePreviewProperties();
    EXPECT_EQ(panel.precision, 6);
    EXPECT_EQ(panel.interval, 110);
    EXPECT_EQ(panel.xfac, 100);
    EXPECT_EQ(panel.yfac, 100);
    TtTextDlg->hide();
}

TEST_F(OutlineTextDialog, AChosenFontRebuildsThePreviewAndACancelledChoiceChangesNothing) {
    Show(QStringLiteral("A"), 20);
    const size_t lines = OutlinePreviewLines().size();
    // An empty choice stands for a cancelled font dialog.
    ui.Queue(ScriptedUi::FontChoice{});
    TtTextDlg->Button1Click();
    EXPECT_EQ(TtTextDlg->FontDialog1.family(), QStringLiteral("Noto Sans CJK JP"));
    ui.Queue(ScriptedUi::FontChoice{QFont(QStringLiteral("DejaVu Serif"), 30)});
    TtTextDlg->Button1Click();
    EXPECT_EQ(TtTextDlg->FontDialog1.pointSize(), 30);
    // A changed number of lines is the sign of the rebuild, so the two fonts have to draw the A
    // with different line counts.
    EXPECT_NE(OutlinePreviewLines().size(), lines);
    TtTextDlg->hide();
}

} // namespace
