/*
 * Drives the stroke-text dialog from its menu item to the bytes of the transfer file. The fixture
 * writes a stroke font with a single glyph before the program starts, InDialog runs a scripted
 * user inside the dialog, and the preview and the transfer file are read back for comparison. The
 * glyph has three lines, so the counts follow from the text: two characters give 6 lines, and OK
 * adds one origin point. VectorFontDlg is global and keeps its entries and preview between
 * openings, which some tests rely on and others undo after each case.
 */
#include "ProgramFixture.h"
#include "StrokePreview.h"
#include "display/TransferFile.h"
#include "platform/Codec.h"
#include "platform/LabeledEdit.h"
#include "support/ScriptedUi.h"
#include "support/StrokeFontBytes.h"
#include "trace/Vectorfont.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Replaces a font file that is already there. The stream is a temporary, so the file is closed and
// complete when the function returns.
void WriteFont(const ProgramFolder& folder, const QByteArray& bytes) {
    fs::create_directories(folder.path / "Font");
    std::ofstream(folder.path / "Font" / "VectorFont.dat", std::ios::binary)
        .write(bytes.constData(), bytes.size());
}

// The program's forms with a scripted user, and a stroke font that holds the full-width A alone.
class VectorFontDialog : public testing::Test {
protected:
    // Built first, so the font file is in place when the program run starts.
    ProgramFolder folder = WithFont();
    ScriptedUi ui;
    ProgramRun run;

    // Runs while the first member is still being built, hence static: ui and run do not exist yet.
    static ProgramFolder WithFont() {
        ProgramFolder folder;
        fs::create_directories(folder.path / "Font");
        const QByteArray font = StrokeFontBytes({{FullWidthA, StrokeGlyphA}});
        std::ofstream(folder.path / "Font" / "VectorFont.dat", std::ios::binary)
            .write(font.constData(), font.size());
        return folder;
    }

    // Opens the dialog from its menu item, lets `user` work in it, and tells whether it closed itself.
    bool InDialog(const std::function<void(TVectorFontDlg&)>& user) {
        // Stays false when no dialog opens, so callers that expect true also notice a menu item
        // that did nothing.
        bool closed = false;
        // The script captures the locals by reference, so it has to run within the trigger() below
        // and not later.
        ui.Queue(ScriptedUi::DialogScript([&](QDialog& dialog) {
            dialog.show();
            user(static_cast<TVectorFontDlg&>(dialog));
            // Has to be read before the hide() that follows, after which every dialog would seem
            // to have closed itself.
            closed = !dialog.isVisible();
            dialog.hide();
            return dialog.result();
        }));
        MainForm->VectorFontItem->trigger();
        return closed;
    }
    // How many lines the preview holds.
    static int Preview(const TVectorFontDlg& d) { return static_cast<int>(StrokePreviewEnds(d).size() / 2); }
    static void Type(TLabeledEdit* edit, const std::string& cp932) { edit->setText(Codec::ToQString(cp932)); }

    std::vector<TransferRecord> TransferRecords() const {
        std::vector<TransferRecord> records;
        std::FILE* file = std::fopen(TransferFilePath().c_str(), "rb");
        // A missing file gives no records, which the callers' counts tell from a written one.
        if (!file) return records;
        TransferRecord rec;
        while (ReadTransferRecord(file, rec) == TransferRead::Record) records.push_back(rec);
        std::fclose(file);
        return records;
    }
    std::vector<uint8_t> TransferBytes() const {
        // A missing file and an empty one both give no bytes; the tests compare against known
        // contents, so neither passes for a transfer.
        std::ifstream in(TransferFilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(VectorFontDialog, CaptionsAndInitialValuesComeFromTheLanguageFile) {
    // The dialog exists once the program runs, so its initial values can be read without showing
    // it.
    const TVectorFontDlg& d = *VectorFontDlg;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ベクトル文字作成"));
    const struct {
        const TLabeledEdit* edit;
        QString label, text;
    } edits[] = {
        {d.TextEdit, "文字", "ここに文字を入力して下さい。"},
        {d.WidthEdit, "文字幅", "3.2"},
        {d.HeighEdit, "文字高さ", "3.2"},
        {d.SlantEdit, "スラント角", "0"},
        {d.AnglEdit, "配置角", "0"},
        {d.PitchEdit, "文字ピッチ", "3.2"},
        {d.RadiusEdit, "半径", "32"},
        {d.SaEdit, "開始角", "0"},
        {d.EaEdit, "終了角", "180"},
    };
    // The label serves as the failure message, since the loop itself does not tell which edit
    // differs.
    for (const auto& e : edits) {
        EXPECT_EQ(e.edit->EditLabel->text(), e.label);
        EXPECT_EQ(e.edit->text(), e.text) << e.label.toStdString();
    }
    EXPECT_EQ(d.PageControl1->tabText(0), QStringLiteral("線上配置"));
    EXPECT_EQ(d.PageControl1->tabText(1), QStringLiteral("弧上配置"));
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    EXPECT_EQ(d.DrawLineButton->text(), QStringLiteral("描画"));
    EXPECT_EQ(d.DrawArcButton->text(), QStringLiteral("描画"));
    EXPECT_EQ(d.InnerCheckBox->text(), QStringLiteral("内向き"));
    EXPECT_FALSE(d.InnerCheckBox->isChecked());
    EXPECT_EQ(d.RzLabel5->text(), QStringLiteral("OKボタンを押すとクリップボードに転送します。"));
    EXPECT_EQ(d.OkButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.Button2->text(), QStringLiteral("Cancel"));
}

TEST_F(VectorFontDialog, EntriesThatCannotBeLaidOutBeepAndLeaveThePreviewEmpty) {
    // One entry spoiled at a time: the member pointer names the edit that gets the bad value, and
    // `arc` picks the layout that reads it.
    struct Case {
        const char* what;
        TLabeledEdit* TVectorFontDlg::*edit;
        std::string value;
        bool arc;
    };
    const std::string A = FullWidthACp932;
    // Besides texts that are no numbers, the table holds two limits on the text itself: the line
    // layout needs some text, and the arc layout refuses a single character.
    const Case cases[] = {
        {"line: no text", &TVectorFontDlg::TextEdit, "", false},
        {"line: angle", &TVectorFontDlg::AnglEdit, "abc", false},
        {"line: width", &TVectorFontDlg::WidthEdit, "3,2", false},
        {"line: height", &TVectorFontDlg::HeighEdit, "", false},
        {"line: pitch", &TVectorFontDlg::PitchEdit, "1e", false},
        {"line: slant", &TVectorFontDlg::SlantEdit, "-", false},
        {"arc: one character", &TVectorFontDlg::TextEdit, A, true},
        {"arc: radius", &TVectorFontDlg::RadiusEdit, "r", true},
        {"arc: start", &TVectorFontDlg::SaEdit, "x", true},
        {"arc: end", &TVectorFontDlg::EaEdit, "１８０", true},
        {"arc: width", &TVectorFontDlg::WidthEdit, "w", true},
    };
    TVectorFontDlg& d = *VectorFontDlg;
    for (const Case& c : cases) {
        Type(d.TextEdit, A + A);
        d.DrawLineButtonClick(); // something in the preview, which the refused layout empties
        // Two characters of three lines each. Without this check the empty preview below would
        // prove nothing.
        ASSERT_EQ(Preview(d), 6);
        // Put back at the end of the round, so that the next case has one bad entry and not two.
        const std::string before = Codec::FromQString((d.*c.edit)->text());
        Type(d.*c.edit, c.value);
        // The count runs on over the rounds, so it is reset before the one beep that is checked.
        ui.beeps = 0;
        c.arc ? d.DrawArcButtonClick() : d.DrawLineButtonClick();
        EXPECT_EQ(ui.beeps, 1) << c.what;
        EXPECT_EQ(Preview(d), 0) << c.what;
        Type(d.*c.edit, before);
    }
    EXPECT_TRUE(ui.boxes.empty());
    // The edits of the other layout are not read.
    Type(d.AnglEdit, "abc");
    // The layout angle still holds "abc" here; the arc layout succeeds because it does not read
    // that edit.
    d.DrawArcButtonClick();
    EXPECT_EQ(Preview(d), 6);
}

// A text with characters the stroke font's CP932 has no code for would be drawn with "？" in their place:
// both layouts name them instead, and the preview stays empty.
TEST_F(VectorFontDialog, CharactersCp932CannotHoldAreNamedAndNotLaidOut) {
    TVectorFontDlg& d = *VectorFontDlg;
    for (const auto layOut : {&TVectorFontDlg::DrawLineButtonClick, &TVectorFontDlg::DrawArcButtonClick}) {
        Type(d.TextEdit, FullWidthACp932 + FullWidthACp932);
        // Fills the preview first, so that its being empty later is the work of the refused
        // layout.
        d.DrawLineButtonClick();
        ASSERT_EQ(Preview(d), 6);
        ui.boxes.clear();
        // The middle character is the one the font does hold, so the message has to name the other
        // two and leave it out.
        d.TextEdit->setText(QStringLiteral("⌀Ａ𠮷"));
        (d.*layOut)();
        EXPECT_EQ(Preview(d), 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0038) + QStringLiteral("\n「⌀」「𠮷」"));
        EXPECT_EQ(d.TextEdit->text(), QStringLiteral("⌀Ａ𠮷"));
    }
}

// Every record as the transfer file lays it out: the 24-byte head (kind, page 0, layer 0, 0, line type 0,
// width 1, no texts, 0, the colour) and the payload; the lines first, the origin point last.
TEST_F(VectorFontDialog, OkWritesThePreviewsLinesAndTheOriginRecordByRecord) {
    // Line type 0, width 1 and colour 5, the values looked for in the records below.
    MainForm->SetCurrentAttributes(0, 1, 5);
    std::vector<tgPoint> ends;
    EXPECT_TRUE(InDialog([&](TVectorFontDlg& d) {
        // An ordinary A is enough: the font holds the full-width form alone, and the six ends
        // below show that its glyph was drawn.
        Type(d.TextEdit, "A");
        d.AnglEdit->setText(QStringLiteral("９０")); // typed with the input method on
        d.DrawLineButtonClick();
        // Taken before OK, to be compared number by number with what the file holds.
        ends = StrokePreviewEnds(d);
        d.OkButton->click();
    }));
    ASSERT_EQ(ends.size(), 6u);
    const std::vector<uint8_t> bytes = TransferBytes();
    // Three lines of 24 + 32 bytes make 168, and the point adds 24 + 16, so the file has 208
    // bytes.
    ASSERT_EQ(bytes.size(), 3 * (24 + 32) + 24 + 16u);
    // The expected head, byte by byte and low byte first: the kind at 0, the width 1 at byte 10
    // and the colour 5 at byte 20, with zeros elsewhere.
    const auto head = [](int kind) {
        return std::vector<uint8_t>{
            uint8_t(kind), 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0};
    };
    const auto doubles = [&](size_t at, std::initializer_list<double> values) {
        for (const double v : values) {
            double stored;
            // Copied out of the byte vector, since a double may not be read through a pointer into
            // it at any offset. `at` is the lambda's own copy and moves on by 8 for each value.
            std::memcpy(&stored, bytes.data() + at, 8);
            EXPECT_DOUBLE_EQ(stored, v) << "at byte " << at;
            at += 8;
        }
    };
    for (size_t r = 0; r < 3; ++r) {
        // Line records start at bytes 0, 56 and 112, with their numbers 24 bytes further on. Line
        // r has its ends at 2r and 2r + 1 in the preview's list.
        const size_t at = r * 56;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + 24), head(1))
            << "record " << r;
        doubles(at + 24, {ends[2 * r].X, ends[2 * r].Y, ends[2 * r + 1].X, ends[2 * r + 1].Y});
    }
    // The origin follows the lines: its head is at 168 with kind 0, and its two zeros start at
    // 192.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 168, bytes.begin() + 192), head(0));
    doubles(192, {0, 0});
    // The rotated ends are compared with a small tolerance, as sine and cosine of the angle are
    // rounded.
    EXPECT_NEAR(ends[0].X, -0.544, 1e-12); // the A turned by 90 degrees
    EXPECT_NEAR(ends[0].Y, 0.16, 1e-12);

    const std::vector<TransferRecord> records = TransferRecords();
    ASSERT_EQ(records.size(), 4u);
    for (const TransferRecord& rec : records) {
        EXPECT_EQ(rec.LineType, 0);
        EXPECT_EQ(rec.Width, 1);
        EXPECT_EQ(rec.Color, 5);
        EXPECT_TRUE(FiniteNumbers(rec));
    }
    EXPECT_EQ(records[0].Kind, ekLine);
    EXPECT_EQ(records[3].Kind, ekPoint);
}

TEST_F(VectorFontDialog, TheOriginIsWrittenOnceHoweverOftenOkIsPressed) {
    // Reads the file anew at each call, so it counts the origins of the last OK that wrote.
    const auto points = [&] {
        int n = 0;
        for (const TransferRecord& rec : TransferRecords()) n += rec.Kind == ekPoint;
        return n;
    };
    // A transfer file that cannot be replaced: OK says so and the dialog stays open.
    fs::create_directory(TransferFilePath());
    EXPECT_TRUE(InDialog([&](TVectorFontDlg& d) {
        Type(d.TextEdit, FullWidthACp932 + FullWidthACp932);
        d.DrawArcButtonClick();
        d.OkButton->click();
        // A failing ASSERT leaves the lambda alone, not the test; the dialog then stays open and
        // the check on InDialog fails as well.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x0A51) + "\n" +
                                        QString::fromStdString(TransferFilePath().string()) +
                                        QStringLiteral("\n同じ名前のフォルダがあります。"));
        EXPECT_TRUE(d.isVisible());
        // With the folder out of the way the second OK can write, in the same dialog and with the
        // same preview.
        fs::remove(TransferFilePath());
        d.OkButton->click();
    }));
    EXPECT_EQ(ui.boxes.size(), 1u);
    // Six lines and one origin. An origin kept from the failed OK would make it eight.
    EXPECT_EQ(TransferRecords().size(), 7u);
    EXPECT_EQ(points(), 1);

    // Opened again, the dialog still shows its layout, and OK writes the same file again.
    const std::vector<uint8_t> first = TransferBytes();
    // Removed so that the bytes compared below have to come from the second opening.
    std::filesystem::remove(TransferFilePath());
    EXPECT_TRUE(InDialog([](TVectorFontDlg& d) {
        EXPECT_EQ(Preview(d), 6);
        d.OkButton->click();
    }));
    EXPECT_EQ(TransferBytes(), first);
    EXPECT_EQ(points(), 1);
}

TEST_F(VectorFontDialog, OkWithAnEmptyPreviewBeepsAndKeepsTheTransferFile) {
    std::ofstream(TransferFilePath(), std::ios::binary) << "kept";
    EXPECT_FALSE(InDialog([&](TVectorFontDlg& d) {
        Type(d.TextEdit, FullWidthACp932);
        d.DrawArcButtonClick(); // one character: refused, the preview emptied
        d.OkButton->click();
    }));
    // One beep for the refused layout and one for OK on the empty preview.
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(TransferBytes(), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
    // Cancel closes the dialog and leaves the four bytes alone too.
    EXPECT_TRUE(InDialog([](TVectorFontDlg& d) { d.Button2->click(); }));
    EXPECT_EQ(TransferBytes().size(), 4u);
}

// A plain TEST, because each round needs a program folder of its own, prepared before the program
// starts; the fixture would have written a whole font already.
TEST(VectorFontDialogWithoutFont, AMissingOrDamagedFontIsReportedAndNoDialogOpens) {
    for (const bool damaged : {false, true}) {
        ProgramFolder folder;
        // Cut to its first 5000 bytes, the font is there but damaged, which has a message of its
        // own.
        if (damaged) WriteFont(folder, StrokeFontBytes({{FullWidthA, StrokeGlyphA}}).left(5000));
        ScriptedUi ui;
        ProgramRun run;
        MainForm->VectorFontItem->trigger();
        ASSERT_EQ(ui.boxes.size(), 1u);
        const QString& text = ui.boxes[0].text;
        EXPECT_TRUE(text.startsWith(Program::LangText(damaged ? 0x729 : 0x728))) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QString::fromStdString((folder.path / "Font" / "VectorFont.dat").string())));
        EXPECT_TRUE(ui.questions.empty()) << "the dialog was opened";

        // Drawing without the font says so again and leaves the preview empty.
        VectorFontDlg->DrawLineButtonClick();
        VectorFontDlg->DrawArcButtonClick();
        // One box from the menu item and one from each of the two layouts.
        EXPECT_EQ(ui.boxes.size(), 3u);
        EXPECT_TRUE(StrokePreviewEnds(*VectorFontDlg).empty());
    }
}

} // namespace
