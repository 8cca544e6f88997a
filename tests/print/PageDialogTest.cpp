/*
 * Runs the page dialog as a user would and checks what it writes into the page. The fixture opens
 * the dialog on a known page, a queued script changes fields and presses OK, and the test then
 * reads the page, the beeps and the message boxes. Accepted input must reach the page; refused
 * input must leave it as it was and tell the user why. The automatic dimension scale is also
 * checked on its own, as a function from text to text.
 */
#include "print/Page.h"

#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(AutoDimScale, IsTheDrawingScalesReciprocalCutToFiveDecimals) {
    // An empty result means no usable scale. 10000 still gives 0.0001, but 20000 would give
    // 0.00005 and 0.000001 would give 1000000, and both are refused. Text that is no number counts
    // as 1; "ー２" gives an empty result instead, because its long-vowel mark is read as a minus
    // sign.
    const std::pair<const char*, const char*> cases[] = {
        {"0.5", "2"},
        {"0.33333", "3"},
        {"0.75", "1.33333"},
        {"3", "0.33333"},
        {"0.025", "40"},
        {"20", "0.05"},
        {"abc", "1"},
        {"10000", "0.0001"},
        {"0.00002", "50000"},
        {"0.000001", ""},
        {"20000", ""},
        // as an input method commits them
        {"０．５", "2"},
        {"．２５", "4"},
        {"ー２", ""},
    };
    for (const auto& [drawScale, dimScale] : cases)
        EXPECT_EQ(AutoDimScaleText(QString::fromUtf8(drawScale)), QString::fromLatin1(dimScale)) << drawScale;
}

// Every test starts from the same page: A4, frame A3.lvw at 10 and -5.5, drawing scale 0.5,
// dimension scale 2. The members are destroyed in reverse order, so the scripted user interface
// outlives the dialog.
class PageDialogTest : public testing::Test {
protected:
    PageDialogTest() {
        settings.TitleFolder = titles.path().toStdString();
        // The only file in the title folder, hence the single entry the frame list must show.
        WriteAll(titles.filePath("A3.lvw").toStdString(), "LORVEX WK1");
        page.PaperSize = 4;
        page.PaperDirection = 1;
        page.FrameName = "A3.lvw";
        page.FrameX = 10, page.FrameY = -5.5;
        page.DrawScale = 0.5, page.DimScale = 2;
    }

    // Opens the dialog on page, lets the user act, and presses OK; true when the page was written.
    bool OkAfter(const std::function<void(TPageDlg&)>& act) {
        // The script must be queued before Execute, which returns only when the dialog is done
        // with.
        ui.Queue(ScriptedUi::DialogScript([&](QDialog& dialog) {
            // This page is the dialog and hides the fixture's page inside the script; the cast
            // holds only while a TPageDlg is the dialog being run.
            auto& page = static_cast<TPageDlg&>(dialog);
            act(page);
            page.OkBtn->click();
            // A refused OK leaves the dialog without an accepted result, which makes Execute
            // return false.
            return dialog.result();
        }));
        return dialogs.Execute(page, settings);
    }

    ScriptedUi ui;
    QTemporaryDir titles;
    ConfigSettings settings;
    tgPage page;
    TPageDlg dialogs;
};

TEST_F(PageDialogTest, ShowsThePageAndOkWritesItBack) {
    tgPage seen;
    EXPECT_TRUE(OkAfter([&](TPageDlg& d) {
        EXPECT_EQ(d.PaperSizeButtons->checkedId(), 1); // A4
        EXPECT_EQ(d.PaperDirctionButtons->checkedId(), 1);
        EXPECT_EQ(d.WakuNameCombo->currentText(), "A3.lvw");
        EXPECT_EQ(d.WakuNameCombo->count(), 1);
        EXPECT_EQ(d.WakuX->text(), "10");
        EXPECT_EQ(d.WakuY->text(), "-5.5");
        EXPECT_EQ(d.DrawScaleCombo->currentText(), "0.5");
        EXPECT_EQ(d.DimScaleCombo->currentText(), "2");
        // Button ids are the paper size less 3, so button 0 stands for size 3 and button 1 for
        // size 4.
        d.PaperSizeButtons->button(0)->click();
        d.PaperDirctionButtons->button(0)->click();
        d.DrawScaleCombo->setEditText("0.25");
        // Auto reads the scale just entered, not the page's: 1 / 0.25 = 4.
        d.DimScaleCalcButton->click();
    }));
    EXPECT_EQ(page.PaperSize, 3);
    EXPECT_EQ(page.PaperDirection, 0);
    EXPECT_EQ(page.DrawScale, 0.25);
    EXPECT_EQ(page.DimScale, 4);
    EXPECT_EQ(page.FrameName, "A3.lvw");
}

// Every field reads the numbers an input method commits.
TEST_F(PageDialogTest, NumbersTypedInFullWidthAreWritten) {
    EXPECT_TRUE(OkAfter([&](TPageDlg& d) {
        d.WakuX->setText("１２．５");
        d.WakuY->setText("－３");
        d.DrawScaleCombo->setEditText("０．５");
        d.DimScaleCalcButton->click();
        EXPECT_EQ(d.DimScaleCombo->currentText(), "2");
    }));
    // No box means that no field was refused.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(page.FrameX, 12.5);
    EXPECT_EQ(page.FrameY, -3);
    EXPECT_EQ(page.DrawScale, 0.5);
    EXPECT_EQ(page.DimScale, 2);
}

TEST_F(PageDialogTest, ABadFieldWritesNothingAndKeepsTheDialogOpen) {
    struct Case {
        const char* name;
        // A function and not a pointer to the widget, because the field can be fetched only once
        // the dialog exists.
        QLineEdit* (*field)(TPageDlg&);
        const char* text;
        // In these cases text that is no number brings 0x054D, while a number that is zero or
        // negative brings 0x0761. "1,5" is no number, as a comma is not taken for a decimal point.
        int message; // what the box says of the text
    };
    const Case cases[] = {
        {"frame y no number", [](TPageDlg& d) { return d.WakuY; }, "x", 0x054D},
        {"frame y a full-width word", [](TPageDlg& d) { return d.WakuY; }, "３ｍｍ", 0x054D},
        {"frame y empty", [](TPageDlg& d) { return d.WakuY; }, "", 0x054D},
        {"drawing scale 0", [](TPageDlg& d) { return d.DrawScaleCombo->lineEdit(); }, "0", 0x0761},
        {"drawing scale negative", [](TPageDlg& d) { return d.DrawScaleCombo->lineEdit(); }, "-2", 0x0761},
        {"dimension scale no number", [](TPageDlg& d) { return d.DimScaleCombo->lineEdit(); }, "1,5", 0x054D},
        {"dimension scale 0", [](TPageDlg& d) { return d.DimScaleCombo->lineEdit(); }, "0", 0x0761},
        {"dimension scale negative", [](TPageDlg& d) { return d.DimScaleCombo->lineEdit(); }, "ー１", 0x0761},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tgPage before = page;
        const int beeps = ui.beeps;
        ui.boxes.clear();
        EXPECT_FALSE(OkAfter([&](TPageDlg& d) {
            // Two good changes go along with the bad one, so a dialog that wrote its fields one by
            // one before finding the error would be caught by the checks of paper size and frame
            // x.
            d.PaperSizeButtons->button(0)->click();
            d.WakuX->setText("99");
            c.field(d)->setText(QString::fromUtf8(c.text));
        }));
        // Beeps add up over the cases, so only the increase is checked; the boxes are cleared
        // instead.
        EXPECT_EQ(ui.beeps, beeps + 1);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The box quotes the text exactly as typed, full-width characters included.
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(c.message) + "\n「" + QString::fromUtf8(c.text) + "」");
        EXPECT_EQ(page.PaperSize, before.PaperSize);
        EXPECT_EQ(page.FrameX, before.FrameX);
        EXPECT_EQ(page.DrawScale, before.DrawScale);
        EXPECT_EQ(page.DimScale, before.DimScale);
    }
}

// Keys typed into a scale: the number stays as typed, however an item of the list begins.
TEST_F(PageDialogTest, AScaleTypedIntoItsListStaysAsTyped) {
    struct Case {
        const char* name;
        QComboBox* (*combo)(TPageDlg&);
        const char* typed;
        bool written;
        double drawScale, dimScale;
    };
    const Case cases[] = {
        {"drawing scale 0 is refused", [](TPageDlg& d) { return d.DrawScaleCombo; }, "0", false, 0.5, 2},
        {"dimension scale 2", [](TPageDlg& d) { return d.DimScaleCombo; }, "2", true, 0.5, 2},
        {"drawing scale 0.3", [](TPageDlg& d) { return d.DrawScaleCombo; }, "0.3", true, 0.3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have written the page, so both scales are set back.
        page.DrawScale = 0.5, page.DimScale = 2;
        const int beeps = ui.beeps;
        EXPECT_EQ(OkAfter([&](TPageDlg& d) {
                      QComboBox* combo = c.combo(d);
                      // Typed as the user types: into the shown dialog's field that has the focus.
                      d.show();
                      // Key events are meant for the field with the focus, and a field gets it
                      // only in the active window.
                      QApplication::setActiveWindow(&d);
                      combo->setFocus();
                      combo->lineEdit()->clear();
                      // Real key events pass through whatever completion the list offers, which
                      // setting the text directly would bypass. A typed "0" must not grow into an
                      // item such as 0.5.
                      QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(c.typed));
                      EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.typed));
                  }),
                  c.written);
        EXPECT_EQ(ui.beeps, beeps + (c.written ? 0 : 1));
        EXPECT_EQ(page.DrawScale, c.drawScale);
        EXPECT_EQ(page.DimScale, c.dimScale);
    }
}

TEST_F(PageDialogTest, APaperWithoutButtonIsKept) {
    page.PaperSize = 0; // A0
    // QButtonGroup gives -1 when no button is checked. OK must then leave the size alone and not
    // write one worked out from -1.
    EXPECT_TRUE(OkAfter([](TPageDlg& d) { EXPECT_EQ(d.PaperSizeButtons->checkedId(), -1); }));
    EXPECT_EQ(page.PaperSize, 0);
}

TEST_F(PageDialogTest, AutoRefusesAnUnusableDrawingScale) {
    EXPECT_TRUE(OkAfter([&](TPageDlg& d) {
        d.DrawScaleCombo->setEditText("20000");
        d.DimScaleCalcButton->click();
        // Auto is not pressed again, so the dimension scale must stay 2 and not become 1 / 1 = 1.
        d.DrawScaleCombo->setEditText("1");
    }));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0749));
    EXPECT_EQ(page.DimScale, 2); // unchanged by the refused Auto
}

} // namespace
