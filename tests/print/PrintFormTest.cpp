#include "print/Print.h"

#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "display/AnnotationView.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(PrintPaper, ALargeSheetIsTheFirstOfferedWithinNineTenthsOnBothSides) {
    EXPECT_EQ(MatchingPaper({{8400, 11890}, {8405, 11898}}, 0), 1);
    EXPECT_EQ(MatchingPaper({{8400, 11890}}, 0), -1); // 10 tenths narrower
    EXPECT_EQ(MatchingPaper({{5940, 8410}}, 1), 0);
    EXPECT_EQ(MatchingPaper({{5940, 8410}}, 5), -1);
}

TEST(PrintPaper, TheDefaultFileIsNamedAfterTheDrawingBesideItOrAtHome) {
    QTemporaryDir folder;
    const QString home = QDir::homePath();
    const struct {
        QString drawing, file;
    } cases[] = {
        {folder.filePath("part1.lv1"), folder.filePath("part1.pdf")},
        {folder.filePath("a.b.lv1"), folder.filePath("a.b.pdf")},
        {folder.filePath("図面"), folder.filePath("図面.pdf")},
        {folder.filePath("gone/part1.lv1"), home + "/part1.pdf"}, // a folder that is not there
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultPrintFile(c.drawing), c.file) << c.drawing.toStdString();
}

TEST(PrintPaper, TheJobIsNamedAfterTheDrawingsFile) {
    EXPECT_EQ(PrintJobTitle(QStringLiteral("D:\\work\\part.lv1")), QStringLiteral("Lorvex( part.lv1 )"));
    EXPECT_EQ(PrintJobTitle(QStringLiteral("/drawings/図面.lv1")), QStringLiteral("Lorvex( 図面.lv1 )"));
}

// A drawing and the print window on it.
class PrintFormTest : public testing::Test {
protected:
    PrintFormTest() {
        view.NewDrawing("/drawings/part.lv1");
        page().PaperSize = 4;
        page().PaperDirection = 0;
    }
    tgPage& page() { return view.Pages[size_t(view.CurPage)]; }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    AnnotationView view{attributes, settings};
    TPrintForm form;
};

TEST_F(PrintFormTest, ThePreviewTakesThePagesPaperAsItLies) {
    form.FormShow(view, settings);
    EXPECT_EQ(form.windowTitle(), Program::LangText(0x0757) + "A4" + Program::LangText(0x0759));
    EXPECT_EQ(form.ClipRight, 2970);
    EXPECT_EQ(form.ClipBottom, 2100);
    EXPECT_EQ(form.BaseY, 2100);
    EXPECT_EQ(form.Printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(form.StatusPanels[2]->text(), Program::LangText(0x075C));
    page().PaperSize = 3;
    page().PaperDirection = 1;
    page().DrawScale = 0.5;
    form.FormShow(view, settings);
    EXPECT_EQ(form.windowTitle(), Program::LangText(0x0757) + "A3" + Program::LangText(0x0758));
    EXPECT_EQ(form.ClipRight, 2970);
    EXPECT_EQ(form.BaseY, 4200);
    EXPECT_EQ(form.PrintScale, 0.5);
}

TEST_F(PrintFormTest, FunctionKeysAndEscapeCloseTheWindow) {
    for (Qt::Key key : {Qt::Key_F6, Qt::Key_F7, Qt::Key_Escape}) {
        ui.Queue(ScriptedUi::DialogScript([key](QDialog& dialog) {
            dialog.setResult(QDialog::Accepted);
            QTest::keyClick(&dialog, key);
            return dialog.result();
        }));
        form.Execute(view, settings);
        EXPECT_EQ(form.result(), QDialog::Rejected) << key;
    }
}

// The printout as a picture of one pixel per millimetre: pdftoppm at 25.4 dots per inch.
class PdfPrintTest : public PrintFormTest {
protected:
    struct Picture {
        int width = 0, height = 0;
        std::string gray;
        bool Dark(int x, int y) const {
            return x >= 0 && y >= 0 && x < width && y < height && uint8_t(gray[size_t(y * width + x)]) < 245;
        }
        // A dark pixel within one pixel of (x, y).
        bool DarkNear(int x, int y) const {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (Dark(x + dx, y + dy)) return true;
            return false;
        }
    };

    // Prints through the window's print command into a new PDF and rasterises it.
    Picture Printed() {
        const QString pdf = folder.filePath("page.pdf");
        QFile::remove(pdf);
        form.Printer.setOutputFormat(QPrinter::PdfFormat);
        form.Printer.setOutputFileName(pdf);
        form.FormShow(view, settings);
        form.PrintItemClick();
        return Raster(pdf);
    }

    // The PDF's first page at one pixel per millimetre; an empty picture when there is none.
    Picture Raster(const QString& pdf) {
        QFile::remove(folder.filePath("page.pgm"));
        QProcess raster;
        raster.start("pdftoppm", {"-r", "25.4", "-gray", "-singlefile", pdf, folder.filePath("page")});
        raster.waitForFinished();
        const std::string pgm = ReadAll(folder.filePath("page.pgm").toStdString());
        Picture picture;
        // "P5\n<width> <height>\n255\n" and the pixels.
        size_t at = 0;
        auto number = [&] {
            while (at < pgm.size() && !std::isdigit(uint8_t(pgm[at]))) ++at;
            int n = 0;
            while (at < pgm.size() && std::isdigit(uint8_t(pgm[at]))) n = n * 10 + (pgm[at++] - '0');
            return n;
        };
        if (pgm.rfind("P5", 0) != 0) return picture;
        at = 2;
        picture.width = number();
        picture.height = number();
        number();
        picture.gray = pgm.substr(at + 1);
        return picture;
    }

    QTemporaryDir folder;
};

TEST_F(PdfPrintTest, LinesAndCirclesLandAtTheirMillimetres) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
    view.AddLine(1, ltSolid, 1, 20, 30, 120, 30, false);
    view.AddLine(1, ltSolid, 1, 50, 10, 50, 100, false);
    view.AddCircle(1, ltSolid, 1, 200, 100, 30, false);
    struct Case {
        double scale;
        double k; // paper millimetres per drawing unit
    };
    for (const Case& c : {Case{1, 1}, Case{0.5, 0.5}}) {
        SCOPED_TRACE(c.scale);
        page().DrawScale = c.scale;
        const Picture p = Printed();
        ASSERT_NEAR(p.width, 297, 1);
        ASSERT_NEAR(p.height, 210, 1);
        auto at = [&](double x, double y) { return p.DarkNear(int(x * c.k), int(210 - y * c.k)); };
        for (double x : {25.0, 70.0, 115.0}) EXPECT_TRUE(at(x, 30)) << "horizontal line at " << x;
        for (double y : {15.0, 60.0, 95.0}) EXPECT_TRUE(at(50, y)) << "vertical line at " << y;
        EXPECT_TRUE(at(230, 100));
        EXPECT_TRUE(at(200, 130));
        EXPECT_TRUE(at(170, 100));
        // Nothing between them.
        EXPECT_FALSE(at(90, 60));
        EXPECT_FALSE(at(200, 100));
    }
}

// A drawing in a folder of the test with a line across its A4 landscape page, from x 20 to 120 mm at
// y 30 mm, printed to PDF files.
class PdfFilePrintTest : public PdfPrintTest {
protected:
    PdfFilePrintTest() {
        view.NewDrawing(folder.filePath("part1.lv1").toStdString());
        page().PaperSize = 4;
        page().PaperDirection = 0;
        view.AddLine(1, ltSolid, 1, 20, 30, 120, 30, false);
        form.Printer.setOutputFormat(QPrinter::PdfFormat);
    }
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
    }
    // The page of the PDF file shows the line.
    bool ShowsTheLine(const QString& pdf) {
        const Picture p = Raster(pdf);
        return p.width > 0 && p.DarkNear(25, 180) && p.DarkNear(115, 180) && !p.DarkNear(70, 100);
    }
    // The user's part in the next printer setup dialog: the file it offers is kept in offered, the file
    // typed over it when one is given, and the dialog confirmed then, else cancelled.
    void QueueSetup(const QString& typed = QString()) {
        ui.Queue(ScriptedUi::DialogScript([this, typed](QDialog& dialog) {
            dialog.show(); // as the dialog's own run shows it, which sets up its fields
            auto* name = dialog.findChild<QLineEdit*>("filename");
            if (!name) {
                dialog.reject();
                return dialog.result();
            }
            offered = name->text();
            if (typed.isEmpty()) {
                dialog.reject();
            } else {
                name->setText(typed);
                dialog.accept();
            }
            return dialog.result();
        }));
    }
    // What the printer setup dialog offers as its file, with the file typed over it when one is given.
    QString SetUpPrinter(const QString& typed = QString()) {
        QueueSetup(typed);
        form.PrintSetupItemClick();
        return offered;
    }
    // The box that says where a PDF file was written.
    static ScriptedUi::Box Written(const QString& pdf) {
        return {Program::LangText(0x075F) + "\n" + pdf, Program::MsgCaption, MsgButtons::Ok,
                MsgIcon::Information};
    }
    static ScriptedUi::Box ReplaceQuestion(const QString& pdf) {
        return {pdf + "\n" + Program::LangText(0x304), Program::MsgCaption, MsgButtons::YesNo,
                MsgIcon::Question};
    }
    // The boxes shown since the last look are the expected ones.
    void ExpectBoxes(std::initializer_list<ScriptedUi::Box> expected) {
        ASSERT_EQ(ui.boxes.size(), expected.size());
        size_t i = 0;
        for (const ScriptedUi::Box& box : expected) {
            EXPECT_EQ(ui.boxes[i].text, box.text) << i;
            EXPECT_EQ(ui.boxes[i].caption, box.caption) << i;
            EXPECT_EQ(ui.boxes[i].buttons, box.buttons) << i;
            EXPECT_EQ(ui.boxes[i].icon, box.icon) << i;
            ++i;
        }
        ui.boxes.clear();
    }

    QString offered;
};

TEST_F(PdfFilePrintTest, APrintWithoutAChosenFileGoesToTheDrawingsFileWhichFollowsTheDrawing) {
    form.FormShow(view, settings);
    form.PrintItemClick();
    EXPECT_TRUE(ShowsTheLine(folder.filePath("part1.pdf")));
    view.Caption = folder.filePath("part2.lv1").toStdString();
    form.FormShow(view, settings);
    form.PrintItemClick();
    EXPECT_TRUE(ShowsTheLine(folder.filePath("part2.pdf")));
    ExpectBoxes({Written(folder.filePath("part1.pdf")), Written(folder.filePath("part2.pdf"))});
}

TEST_F(PdfFilePrintTest, TheSetupDialogOffersTheDrawingsFileAndTheChosenFileStays) {
    form.FormShow(view, settings);
    EXPECT_EQ(SetUpPrinter(folder.filePath("chosen.pdf")), folder.filePath("part1.pdf"));
    form.PrintItemClick();
    EXPECT_TRUE(ShowsTheLine(folder.filePath("chosen.pdf")));
    EXPECT_FALSE(QFile::exists(folder.filePath("part1.pdf")));

    // Another drawing, another showing: the file chosen before is still the one.
    view.Caption = folder.filePath("part2.lv1").toStdString();
    form.FormShow(view, settings);
    EXPECT_EQ(SetUpPrinter(), folder.filePath("chosen.pdf"));
    QFile::remove(folder.filePath("chosen.pdf"));
    form.PrintItemClick();
    EXPECT_TRUE(ShowsTheLine(folder.filePath("chosen.pdf")));
    ExpectBoxes({Written(folder.filePath("chosen.pdf")), Written(folder.filePath("chosen.pdf"))});
}

TEST_F(PdfFilePrintTest, APrintThatCannotStartSaysWhereAndTheNextOneWorks) {
    const QString unwritable = folder.filePath("gone/part1.pdf");
    form.FormShow(view, settings);
    SetUpPrinter(unwritable);
    form.PrintItemClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Program::LangText(0x075E) + "\n" + unwritable);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);

    form.FormShow(view, settings);
    SetUpPrinter(folder.filePath("chosen.pdf"));
    form.PrintItemClick();
    EXPECT_TRUE(ShowsTheLine(folder.filePath("chosen.pdf")));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, Written(folder.filePath("chosen.pdf")).text);
}

// A PDF file that is there already and was not chosen in the setup dialog, a supplier's drawing beside
// the user's: the print asks before it replaces the file. No opens the setup dialog, where another file
// takes the print and cancelling prints nothing.
TEST_F(PdfFilePrintTest, AnExistingFileIsReplacedOnlyAfterYes) {
    const QString existing = folder.filePath("part1.pdf"), other = folder.filePath("part1-ours.pdf");
    const std::string supplied = "%PDF-1.4 the supplier's drawing";
    struct Case {
        const char* name;
        MsgResult answer;
        QString typedInSetup; // empty: the setup dialog is cancelled
        QString printedTo;    // empty: nothing was printed
    };
    const Case cases[] = {
        {"yes", MsgResult::Yes, {}, existing},
        {"no, then another file", MsgResult::No, other, other},
        {"no, then cancel", MsgResult::No, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(existing.toStdString(), supplied);
        QFile::remove(other);
        TPrintForm fresh; // no file chosen in its setup dialog yet
        fresh.Printer.setOutputFormat(QPrinter::PdfFormat);
        ui.Queue(c.answer);
        if (c.answer == MsgResult::No) QueueSetup(c.typedInSetup);
        fresh.FormShow(view, settings);
        fresh.PrintItemClick();

        if (c.printedTo.isEmpty()) {
            ExpectBoxes({ReplaceQuestion(existing)});
        } else {
            ExpectBoxes({ReplaceQuestion(existing), Written(c.printedTo)});
            EXPECT_TRUE(ShowsTheLine(c.printedTo));
        }
        if (c.printedTo != existing) {
            EXPECT_EQ(ReadAll(existing.toStdString()), supplied);
        }
        EXPECT_EQ(QFile::exists(other), c.printedTo == other);
        EXPECT_EQ(fresh.result(), QDialog::Accepted); // the preview closes either way
    }
}

// A file confirmed in the setup dialog was asked about there, for the print that follows: that print
// asks nothing, and every later one asks again before it replaces the file, another drawing's as well.
TEST_F(PdfFilePrintTest, AFileChosenInTheSetupDialogIsReplacedWithoutAQuestionByTheNextPrintOnly) {
    const QString chosen = folder.filePath("chosen.pdf");
    WriteAll(chosen.toStdString(), "%PDF-1.4 an old print");
    form.FormShow(view, settings);
    SetUpPrinter(chosen);
    form.FormShow(view, settings);
    form.PrintItemClick();
    EXPECT_TRUE(ShowsTheLine(chosen));
    ExpectBoxes({Written(chosen)});

    view.Caption = folder.filePath("part2.lv1").toStdString();
    const std::string firstPrint = ReadAll(chosen.toStdString());
    ui.Queue(MsgResult::No);
    QueueSetup(); // cancelled: nothing printed
    form.FormShow(view, settings);
    form.PrintItemClick();
    ExpectBoxes({ReplaceQuestion(chosen)});
    EXPECT_EQ(ReadAll(chosen.toStdString()), firstPrint);

    ui.Queue(MsgResult::Yes);
    form.FormShow(view, settings);
    form.PrintItemClick();
    ExpectBoxes({ReplaceQuestion(chosen), Written(chosen)});
    EXPECT_TRUE(ShowsTheLine(chosen));
}

} // namespace
