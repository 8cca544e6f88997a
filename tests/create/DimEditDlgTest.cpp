/*
 * Runs the dimension edit command against a real dialog, with a queued script in the place of the
 * user. Edit() queues the script, starts the command and picks the dimension; the script then
 * works the fields and closes the dialog, and the test reads the entity, the text pool, the undo
 * records and the beeps. Texts cross two encodings on the way: the widgets hold Unicode, the pool
 * holds CP932 bytes. One dialog serves all edits of a test, so what one edit leaves in its widgets
 * must not leak into the next.
 */
#include "core/Program.h"
#include "create/DimEdit.h"
#include "create/DimFixture.h"
#include "platform/Codec.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>

namespace {

using namespace test_support;

using std::numbers::pi;

// The dimension edit command with its dialog, worked by a scripted user.
class DimEditDialog : public dimtests::DimFixture {
protected:
    DimEditDialog() {
        dialog = std::make_unique<TDimEditDlg>(); // after the language file: its captions come from there
        // The pointer is borrowed: the fixture keeps ownership through its `dialog` member.
        DimEditDlg = dialog.get();
    }
    // This body runs before the members are destroyed, so the global is cleared while the dialog
    // still exists and never dangles.
    ~DimEditDialog() override { DimEditDlg = nullptr; }

    // The edit command on the dimension: the dialog opens on it, `user` works it as the user would, and
    // its result closes it.
    void Edit(int index, const std::function<void(TDimEditDlg&)>& user) {
        // Queued before the command starts, since the script has to be waiting when the pick opens
        // the dialog. It holds `user` by reference, which is sound as long as it runs before Edit
        // returns.
        ui.Queue(ScriptedUi::DialogScript([&user](QDialog& shown) {
            // The cast to a reference throws std::bad_cast if some other dialog comes up, so a
            // script cannot work the wrong one.
            auto& dlg = dynamic_cast<TDimEditDlg&>(shown);
            user(dlg);
            // The result is what the user's last action left: Accepted after an OK that went
            // through, Rejected after reject().
            return dlg.result();
        }));
        Start(5190);
        // The prompt id is the command code's digits read as hexadecimal, plus one: 5190 gives
        // 0x5190 + 1.
        EXPECT_EQ(LastPrompt(), 0x5191);
        Pick(index, 0, 0);
        // After OK and Cancel alike the command is back at its first step, waiting for another
        // dimension.
        EXPECT_EQ(Step(), 1);
    }
    // Clicks the button instead of calling accept(), because the check of the texts hangs on the
    // click and may keep the dialog open.
    static void Ok(TDimEditDlg& dlg) { dlg.OkBtn->click(); }

    // A dimension over the points (0, 0) and (40, 0), so it measures 40 whatever `text` says.
    // `oblique` is in degrees and has the opposite sign to the one the dialog shows: 15 here
    // appears as -15.
    int Linear(const std::string& text, int8_t oblique = 0, uint8_t arrow1 = acOpen,
               uint8_t arrow2 = acOpen) {
        return form.AddLinearDim(4, 1, {20, 10}, {0, 0}, {40, 0}, pi / 2, oblique, arrow1, arrow2, false,
                                 false, false, text, {}, {}, true);
    }
    // The angle runs from 0 to `degrees`, turned into radians for the record. The text is given
    // separately, so a case can pair a measured 10.99999 with the text "11".
    int AngleDim(double degrees, const std::string& text) {
        return form.AddAngleDim(4, 1, {20, 5}, {0, 0}, 0, degrees * pi / 180, 0, 0, acOpen, acOpen, false,
                                false, false, text, {}, {}, true);
    }
    // A record read from older drawings, which no command makes.
    int LeaderText(const std::string& text) {
        const int index = form.NewEntity();
        tgDrawBase& e = form.Entities[index];
        e.Kind = ekLeaderTextDim;
        e.Text1 = form.AddText(text);
        // An index of -1 means that the dimension has no such text.
        e.Text2 = e.Text3 = -1;
        return index;
    }
    // Returns the pool's CP932 bytes, so anything outside ASCII has to be compared with CP932
    // text, not with a UTF-8 literal.
    std::string Text1(int index) const { return form.GetText(form.Entities[index].Text1); }

    std::unique_ptr<TDimEditDlg> dialog;
};

TEST_F(DimEditDialog, TheCaptionsAreTheLanguageFilesAndTheArrowsThoseOfTheArrowMenu) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("寸法編集"));
    EXPECT_EQ(dialog->DimTextLabel->text(), QStringLiteral("寸法文字"));
    EXPECT_EQ(dialog->SlantLabel->text(), QStringLiteral("斜め引出角度（±30°）"));
    EXPECT_EQ(dialog->Conv60Button->text(), QStringLiteral("度分秒"));
    // An assertion that ends the test, as the item texts below make sense with a full list only.
    // The positions follow the arrow code table: item 2 is acClosed, item 7 acTriangle.
    ASSERT_EQ(dialog->LeftArrowCombo->count(), 8);
    EXPECT_EQ(dialog->LeftArrowCombo->itemText(2), QStringLiteral("矢（閉じ）"));
    EXPECT_EQ(dialog->RightArrowCombo->itemText(7), QStringLiteral("三角"));
    // A button without focus leaves the keyboard in the text field when it is clicked, so typing
    // can go on after a symbol is put in.
    EXPECT_EQ(dialog->PieAdd->focusPolicy(), Qt::NoFocus);
}

TEST_F(DimEditDialog, EditedTextsGoIntoNewPoolEntriesSoThatUndoBringsTheOldOnesBack) {
    const int dim = Linear("40");
    // Text3 is the upper tolerance and Text2 the lower one, the reverse of their order in the
    // dialog.
    form.Entities[dim].Text3 = form.AddText("+0.1");
    const int oldText1 = form.Entities[dim].Text1;
    // Cleared after the drawing is built, so that the check further down sees the edit's own
    // effect.
    form.Modified = false;
    Edit(dim, [](TDimEditDlg& dlg) {
        EXPECT_EQ(dlg.EntityIndex, 0);
        EXPECT_EQ(dlg.DimText->text(), "40");
        EXPECT_EQ(dlg.HiLimit->text(), "+0.1");
        EXPECT_EQ(dlg.LoLimit->text(), "");
        dlg.DimText->clear();         // an emptied text keeps a blank
        dlg.HiLimit->clear();         // a cleared tolerance goes
        dlg.LoLimit->setText("-0.2"); // a new one is added
        Ok(dlg);
    });
    const tgDrawBase& e = form.Entities[dim];
    EXPECT_EQ(Text1(dim), " ");
    EXPECT_NE(e.Text1, oldText1);
    EXPECT_EQ(form.GetText(oldText1), "40"); // the old entry stays for the journal
    EXPECT_EQ(e.Text3, -1);
    EXPECT_EQ(form.GetText(e.Text2), "-0.2");
    EXPECT_TRUE(form.Modified);
    // One change record covers all three texts, which is why the single Undo below brings them
    // back together.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, dim}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());

    form.Undo();
    EXPECT_EQ(Text1(dim), "40");
    EXPECT_EQ(form.GetText(form.Entities[dim].Text3), "+0.1");
    EXPECT_EQ(form.Entities[dim].Text2, -1);
}

// Characters that CP932 has no code for are named and nothing is written; the dialog stays with the
// texts as typed, to be changed there.
TEST_F(DimEditDialog, TextsTheDrawingCannotHoldKeepTheDialogOpen) {
    const int dim = Linear("40");
    Edit(dim, [&](TDimEditDlg& dlg) {
        dlg.DimText->setText(QStringLiteral("⌀40"));
        dlg.LoLimit->setText(QStringLiteral("-0.1😀"));
        Ok(dlg);
        // The refused OK leaves the dialog open and the script goes on in it, so both attempts
        // belong to one edit.
        EXPECT_FALSE(dlg.result() == QDialog::Accepted);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // Both fields are checked before the message is shown: one box names the characters of the
        // main text and of the lower tolerance together.
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0038) + QStringLiteral("\n「⌀」「😀」"));
        EXPECT_EQ(Text1(dim), "40");
        EXPECT_EQ(dlg.DimText->text(), QStringLiteral("⌀40"));
        EXPECT_TRUE(UndoRecords().empty());
        // The Greek letter φ has a CP932 code, the diameter sign ⌀ has none.
        dlg.DimText->setText(QStringLiteral("φ40"));
        dlg.LoLimit->setText(QStringLiteral("-0.1"));
        Ok(dlg);
    });
    EXPECT_EQ(Text1(dim), Codec::Utf8ToCp932("φ40"));
    EXPECT_EQ(form.GetText(form.Entities[dim].Text2), "-0.1");
    // Still the one box from the first attempt: the second OK passed without a message.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DimEditDialog, UntouchedFieldsKeepTheirEntriesAndBytes) {
    // Code 4 is drawn but not in the arrow menu; the oblique angle lies beyond the spinner's range.
    const int dim = Linear("40", 15, acFilled, 4);
    const tgDrawBase before = form.Entities[dim];
    Edit(dim, [](TDimEditDlg& dlg) {
        // The stored 15 is shown with its sign turned.
        EXPECT_EQ(dlg.SlantLevel->value(), -15);
        EXPECT_TRUE(dlg.SlantLevel->isEnabled());
        EXPECT_EQ(dlg.LeftArrowCombo->currentIndex(), 3);
        // Code 4 has no menu item, so the box falls back to item 0, which stands for acNone.
        EXPECT_EQ(dlg.RightArrowCombo->currentIndex(), 0);
        Ok(dlg);
    });
    const tgDrawBase& after = form.Entities[dim];
    // The whole geometry is compared byte by byte. If OK wrote back what the boxes show, the
    // second arrow would turn from 4 into acNone; a field may be stored only when the user changed
    // it.
    EXPECT_EQ(std::memcmp(after.Geom, before.Geom, sizeof before.Geom), 0);
    EXPECT_EQ(after.Text1, before.Text1);

    // Writes the byte straight into the record. Turned round, -100 would be shown as 100, which
    // the spin box limits to its maximum of 30; an OK without a change must still leave -100 and
    // not store -30.
    form.Entities[dim].Geom[offsetof(LinearDimGeom, Oblique)] = uint8_t(-100);
    Edit(dim, [](TDimEditDlg& dlg) {
        EXPECT_EQ(dlg.SlantLevel->value(), 30);
        Ok(dlg);
    });
    EXPECT_EQ(form.Entities[dim].Geometry<LinearDimGeom>().Oblique, -100);
}

TEST_F(DimEditDialog, ArrowsAndTheObliqueAngleTakeWhatTheUserChose) {
    const int dim = Linear("40", 15);
    Edit(dim, [](TDimEditDlg& dlg) {
        dlg.LeftArrowCombo->setCurrentIndex(5);
        dlg.RightArrowCombo->setCurrentIndex(6);
        // The slider drives the spin box: position 2 sets it to 20, and OK stores that as -20.
        dlg.SlantTrack->setValue(2);
        EXPECT_EQ(dlg.SlantLevel->value(), 20);
        Ok(dlg);
    });
    const auto g = form.Entities[dim].Geometry<LinearDimGeom>();
    EXPECT_EQ(g.Arrow1, acFilledCircle);
    EXPECT_EQ(g.Arrow2, acSlash);
    EXPECT_EQ(g.Oblique, -20);

    // A leader dimension's second arrow, never drawn, becomes none.
    const int leader =
        form.AddLeaderDim(4, 1, {20, 20}, {0, 0}, 5, acClosed, acClosed, false, "R5", {}, {}, true);
    Edit(leader, [](TDimEditDlg& dlg) {
        EXPECT_FALSE(dlg.RightArrowCombo->isEnabled());
        // An index of -1 selects nothing, and the arrow table turns it into acNone. That is how OK
        // changes this arrow although the user never touched it.
        EXPECT_EQ(dlg.RightArrowCombo->currentIndex(), -1);
        EXPECT_FALSE(dlg.SlantLevel->isEnabled());
        Ok(dlg);
    });
    EXPECT_EQ(form.Entities[leader].Geometry<DiameterDimGeom>().Arrow1, acClosed);
    EXPECT_EQ(form.Entities[leader].Geometry<DiameterDimGeom>().Arrow2, acNone);

    // The boxes a kind without arrows disabled are enabled again for the next dimension.
    const int leaderText = LeaderText("A");
    Edit(leaderText, [](TDimEditDlg& dlg) {
        EXPECT_FALSE(dlg.LeftArrowCombo->isEnabled());
        EXPECT_FALSE(dlg.RightArrowCombo->isEnabled());
        Ok(dlg);
    });
    Edit(dim, [](TDimEditDlg& dlg) {
        EXPECT_TRUE(dlg.LeftArrowCombo->isEnabled());
        EXPECT_TRUE(dlg.RightArrowCombo->isEnabled());
        dlg.reject();
    });
}

// The oblique angle typed with the input method on: its full-width digits and minus marks arrive.
TEST_F(DimEditDialog, AnObliqueAngleTypedInFullWidthIsTaken) {
    const int dim = Linear("40", 15);
    // The marks are a long vowel mark, a full-width hyphen and a mathematical minus, and all three
    // count as a minus. Stored values have the opposite sign, so "ー２５" means -25 and is stored as
    // 25. The same dimension is edited four times, and as no value repeats the one before it, a
    // text that was ignored would show.
    for (const auto& [typed, stored] : {std::pair{"ー２５", 25}, {"－１０", 10}, {"２０", -20}, {"−５", 5}}) {
        SCOPED_TRACE(typed);
        Edit(dim, [typed](TDimEditDlg& dlg) {
            // The spin box keeps its line edit private, so it is looked up as a child. It is
            // cleared first, or the committed text would be inserted into the old number.
            auto* edit = dlg.SlantLevel->findChild<QLineEdit*>();
            edit->clear();
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(typed));
            // sendEvent delivers at once, so the text is in the field before OK is clicked and the
            // event may live on the stack.
            QApplication::sendEvent(edit, &commit);
            Ok(dlg);
        });
        EXPECT_EQ(form.Entities[dim].Geometry<LinearDimGeom>().Oblique, stored);
    }
}

TEST_F(DimEditDialog, EachKindShowsItsMeasuredValueAndTheFieldsItHas) {
    const QString label = QStringLiteral("実測値：");
    // The entities are made while the table is filled, in its order. The slanted case measures
    // across its direction: the points (0, 0) and (3, 4) with direction 0 give 4, not the distance
    // 5. For leaders the text decides: radius 5 is shown as 10 with φ in front and as 5 with R.
    struct Case {
        const char* what;
        int index;
        QString value; // after the label; empty: none shown
        bool text, tolerances, arrow1, arrow2;
    } cases[] = {
        {"linear", Linear("40"), "40.00000", true, true, true, true},
        {"linear across slanted extension lines",
         form.AddLinearDim(4, 1, {0, 0}, {0, 0}, {3, 4}, 0, 0, 1, 1, false, false, false, "4", {}, {}, true),
         "4.00000", true, true, true, true},
        {"diameter",
         form.AddDiameterDim(4, 1, {9, 9}, {0, 0}, 5, 1, 1, false,
                             "\x83\xD3"
                             "10",
                             {}, {}, true),
         "10.00000", true, true, true, true},
        {"leader with a diameter",
         form.AddLeaderDim(4, 1, {9, 9}, {0, 0}, 5, 1, 1, false,
                           "\x83\xD3"
                           "10",
                           {}, {}, true),
         "10.00000", true, true, true, false},
        {"leader with a radius", form.AddLeaderDim(4, 1, {9, 9}, {0, 0}, 5, 1, 1, false, "R5", {}, {}, true),
         "5.00000", true, true, true, false},
        {"radius", form.AddRadiusDim(4, 1, {9, 9}, {0, 0}, 5, 0, 1, true, false, "R5", {}, {}, true),
         "5.00000", true, false, true, false},
        {"chamfer", form.AddChamferDim(4, 1, {9, 9}, {0, 0}, {2, 2}, 1, false, "C2", {}, {}, true), "", true,
         false, true, false},
        {"angle", AngleDim(30, "30\xDF"), "30.00000", true, true, true, true},
        {"arc length", AngleDim(30, "L5.24"), "", true, true, true, true},
        {"coordinates", form.AddCoordDim(4, 1, {9, 9}, {1, 2}, 1, false, "Y2", "X1", true), "", false, true,
         true, false},
        {"leader text", LeaderText("A"), "", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit(c.index, [&](TDimEditDlg& dlg) {
            // Without a measured value the label still stands, with nothing after it.
            EXPECT_EQ(dlg.DataLabel->text(), label + c.value);
            EXPECT_EQ(dlg.DimText->isEnabled(), c.text);
            EXPECT_EQ(dlg.HiLimit->isEnabled(), c.tolerances);
            EXPECT_EQ(dlg.LoLimit->isEnabled(), c.tolerances);
            EXPECT_EQ(dlg.LeftArrowCombo->isEnabled(), c.arrow1);
            EXPECT_EQ(dlg.RightArrowCombo->isEnabled(), c.arrow2);
            dlg.reject();
        });
    }
    // The coordinate dimension's texts are its tolerance fields: "X" upper, "Y" lower.
    Edit(cases[9].index, [](TDimEditDlg& dlg) {
        EXPECT_EQ(dlg.HiLimit->text(), "X1");
        EXPECT_EQ(dlg.LoLimit->text(), "Y2");
        dlg.HiLimit->setText("X3");
        Ok(dlg);
    });
    // The upper field goes back into Text3. Text1 stays -1 because its field is disabled: the rule
    // that an emptied text keeps a blank does not apply here.
    EXPECT_EQ(form.GetText(form.Entities[cases[9].index].Text3), "X3");
    EXPECT_EQ(form.Entities[cases[9].index].Text1, -1);
    EXPECT_EQ(UndoGroups(), 1); // Cancel changes nothing
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(DimEditDialog, AnAngleTextTurnsIntoDegreesMinutesAndSecondsAndBack) {
    // The byte DF is the half-width degree mark of CP932. The literals are split after it because
    // a hex escape would otherwise swallow the digits that follow. For 10.99999 the fraction gives
    // 59.9994 minutes and so 59.964 seconds; these round to 60 and carry through the minutes up to
    // 11 degrees.
    struct Case {
        double degrees;
        std::string text, converted;
    } cases[] = {
        {45, "45\xDF",
         "45\xDF"
         "0'0\""},
        {30.5, "30.5\xDF",
         "30\xDF"
         "30'0\""},
        {10.99999, "11\xDF",
         "11\xDF"
         "0'0\""}, // the seconds carry
        {45,
         "45\xDF"
         "0'0\"",
         "45\xDF"
         "0'0\""}, // its own output again: the same
        {45,
         "45\xDF"
         "0\x81\x8C",
         "45.00\xDF"}, // with a prime: back to degrees, 2 decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.converted);
        const int dim = AngleDim(c.degrees, c.text);
        Edit(dim, [](TDimEditDlg& dlg) {
            dlg.Conv60Button->click();
            Ok(dlg);
        });
        EXPECT_EQ(Text1(dim), c.converted);
    }
    EXPECT_EQ(Beeps(), 0);

    // Neither a linear nor an arc-length dimension has an angle to convert.
    for (const int dim : {Linear("40"), AngleDim(30, "L5.24")}) {
        Edit(dim, [](TDimEditDlg& dlg) {
            const QString before = dlg.DimText->text();
            dlg.Conv60Button->click();
            // A refused conversion leaves the text alone and beeps, once for each of the two
            // dimensions.
            EXPECT_EQ(dlg.DimText->text(), before);
            dlg.reject();
        });
    }
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(DimEditDialog, TheSymbolButtonsPutTheirSymbolOnOrTakeItOff) {
    // The button is a pointer to member, so the table can name buttons before a dialog is at hand.
    // A lone opening bracket is enough for the brackets to come off. × goes in front even when
    // another stands further in, as in "2×φ5". ± and the degree mark are found anywhere and the
    // first one is removed: "10±0.1±" becomes "100.1±".
    struct Case {
        const char* before;
        QPushButton* TDimEditDlg::*button;
        const char* after;
    } cases[] = {
        {"10", &TDimEditDlg::OutAdd, "(10)"},       {"(10)", &TDimEditDlg::OutAdd, "10"},
        {"(10", &TDimEditDlg::OutAdd, "10"},        {"10", &TDimEditDlg::PieAdd, "φ10"},
        {"φ10", &TDimEditDlg::PieAdd, "10"},        {"10", &TDimEditDlg::PCDAdd, "PCD10"},
        {"PCD10", &TDimEditDlg::PCDAdd, "10"},      {"10", &TDimEditDlg::SankakuAdd, "△10"},
        {"□10", &TDimEditDlg::SikakuAdd, "10"},     {"2×φ5", &TDimEditDlg::MulAdd, "×2×φ5"},
        {"10", &TDimEditDlg::PulusMinusAdd, "10±"}, {"10±0.1±", &TDimEditDlg::PulusMinusAdd, "100.1±"},
        {"45", &TDimEditDlg::DoAdd, "45ﾟ"},         {"45ﾟ30'", &TDimEditDlg::DoAdd, "4530'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The text is set afresh for each case, and in Unicode, since it goes to the widget and
        // not to the pool.
        dialog->DimText->setText(QString::fromUtf8(c.before));
        (dialog.get()->*c.button)->click();
        EXPECT_EQ(dialog->DimText->text(), QString::fromUtf8(c.after));
    }
}

TEST_F(DimEditDialog, TheCommandWaitsSilentlyForADimension) {
    const int line = Line(0, 0, 10, 0);
    Start(5190);
    // A line is no dimension, so this pick has to be passed over like the click on an empty spot.
    // No script is queued, as no dialog may open.
    Pick(line, 5, 0);
    Click(1, 1);
    End();
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(ui.questions.empty());
}

} // namespace
