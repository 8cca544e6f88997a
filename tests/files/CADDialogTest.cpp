#include "files/CADDialog.h"
#include "FileTestSupport.h"
#include "files/panel/CADPanelFixture.h"
#include "support/SharedFixtures.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QThread>

// The drawing and symbol fixtures in tests/data/preview are written by make_fixtures.py there; the DXF
// and JWW files are real ones from beside the checkout.

namespace {

namespace fs = std::filesystem;

using test_support::SharedFixtures;

const fs::path Previews = fs::path(LORVEX_TEST_DATA) / "preview";

class CADPreview : public test_support::PanelTest {
protected:
    CADPreview() { panel.TitlePath = Previews; }

    test_support::TempFolder temp;
};

TEST_F(CADPreview, EveryPreviewedKindShowsItsEntities) {
    REQUIRE_SHARED_FIXTURES();
    struct Case {
        fs::path file;
        int count;
    };
    const Case cases[] = {
        {Previews / "drawing.lv1", 11}, // nine entities of the first page and the title frame's two
        {Previews / "drawing.qx7", 5},  // with their title frames
        {Previews / "drawing.qx8", 3},
        {Previews / "drawing.qx4", 8}, // the first page only
        {Previews / "sym.lvs", 3},
        {Previews / "sym.zs7", 2},
        {Previews / "sym1.zvs", 2},
        {Previews / "sym2.zvs", 2},
        {SharedFixtures / "dxf" / "r11_entities-2d.dxf", 18},
        {SharedFixtures / "dxf" / "r12_Leader.dxf", 172},
        {SharedFixtures / "dxf" / "r2.6_dim.dxf", 48},
        {SharedFixtures / "dxf" / "sample_r14.dxf", 9},
        {SharedFixtures / "dxf" / "2000_entities-2d.dxf", 18},
        {SharedFixtures / "dxf" / "sample_2018.dxf", 9},
        {SharedFixtures / "jww" / "Test1.jww", 1686},
        {SharedFixtures / "jww" / "Test2.jww", 71},
        {SharedFixtures / "jww" / "Test4.jww", 106},
        {SharedFixtures / "jww" / "Test5.jww", 89},
    };
    for (const Case& c : cases) {
        panel.Clear();
        ASSERT_TRUE(PreviewFile(panel, c.file)) << c.file;
        EXPECT_EQ(panel.EntityCount(), c.count) << c.file;
        EXPECT_TRUE(std::isfinite(panel.Scale) && panel.Scale > 0) << c.file;
    }
}

// The extension chooses the reader whatever its case, and one that no reader takes leaves the
// preview as it was.
TEST_F(CADPreview, TheExtensionChoosesTheReaderInAnyCase) {
    REQUIRE_SHARED_FIXTURES();
    fs::copy_file(Previews / "drawing.qx8", temp / "PLAN.QX8");
    fs::copy_file(SharedFixtures / "jww" / "Test2.jww", temp / "Plan.Jww");
    fs::copy_file(Previews / "drawing.qx7", temp / "plan.txt");
    ASSERT_TRUE(PreviewFile(panel, temp / "PLAN.QX8"));
    EXPECT_EQ(panel.EntityCount(), 3);
    EXPECT_FALSE(PreviewFile(panel, temp / "plan.txt"));
    EXPECT_EQ(panel.EntityCount(), 3);
    ASSERT_TRUE(PreviewFile(panel, temp / "Plan.Jww"));
    EXPECT_EQ(panel.EntityCount(), 71);
}

// A file that a reader gives up on part of the way shows nothing, not the part read before the damage,
// and not the file previewed before it.
TEST_F(CADPreview, AFileThatCannotBeReadShowsAnEmptyPreview) {
    REQUIRE_SHARED_FIXTURES();
    const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n5\n"
                            "0\nLINE\n10\n1\n20\nx\n0\nENDSEC\n0\nEOF\n";
    test_support::PutFile(temp / "broken.dxf", {dxf.begin(), dxf.end()});
    std::vector<uint8_t> cut = test_support::FileBytes(SharedFixtures / "jww" / "Test2.jww");
    cut.resize(cut.size() / 2);
    test_support::PutFile(temp / "cut.jww", cut);
    const fs::path files[] = {temp / "broken.dxf", temp / "cut.jww",
                              SharedFixtures / "jww" / "v700-2blocks.jww", temp / "missing.lv1"};
    for (const fs::path& file : files) {
        ASSERT_TRUE(PreviewFile(panel, Previews / "sym.lvs"));
        ASSERT_TRUE(PreviewFile(panel, file)) << file;
        EXPECT_EQ(panel.EntityCount(), 0) << file;
        Paint();
    }
}

// The dialog shown on the offscreen screen, in the preview fixtures' folder.
class CADDialog : public ::testing::Test {
protected:
    // Makes the file the current one of the dialog's list, once the list (filled from a worker
    // thread) holds it.
    static bool Select(TCADOpenDialog& dialog, const fs::path& file) {
        const QString path = QString::fromStdString(file.string());
        auto* list = dialog.findChild<QListView*>("listView");
        auto* model = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
        if (!model) return false;
        for (int i = 0; i < 400 && !model->index(path).isValid(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        list->selectionModel()->setCurrentIndex(model->index(path), QItemSelectionModel::ClearAndSelect |
                                                                        QItemSelectionModel::Rows);
        return model->index(path).isValid();
    }
    static int Count(const TCADOpenDialog& dialog) {
        return dialog.Panel() ? dialog.Panel()->EntityCount() : -1;
    }

    test_support::TempFolder temp;
};

TEST_F(CADDialog, PreviewsTheSelectedFileBesideTheList) {
    TCADOpenDialog dialog;
    dialog.Color = 0xFAE6E6;
    dialog.TitlePath = Previews;
    dialog.setDirectory(QString::fromStdString(Previews.string()));
    dialog.resize(400, 300);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_NE(dialog.Panel(), nullptr);
    // 300 pixels wider, centred on the screen.
    EXPECT_EQ(dialog.width(), 700);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(dialog.frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(dialog.frameGeometry().center().y() - screen.center().y()), 2);
    EXPECT_EQ(dialog.Panel()->width(), 292);
    EXPECT_GT(dialog.Panel()->x(), dialog.findChild<QSplitter*>("splitter")->geometry().right());
    EXPECT_EQ(dialog.Panel()->palette().color(QPalette::Window), QColor(0xE6, 0xE6, 0xFA));
    EXPECT_EQ(Count(dialog), 0);

    ASSERT_TRUE(Select(dialog, Previews / "drawing.lv1"));
    EXPECT_EQ(Count(dialog), 11);
    ASSERT_TRUE(Select(dialog, Previews / "make_fixtures.py"));
    EXPECT_EQ(Count(dialog), 11);
    ASSERT_TRUE(Select(dialog, Previews / "sym.zs7"));
    EXPECT_EQ(Count(dialog), 2);

    dialog.hide();
    EXPECT_EQ(dialog.Panel(), nullptr);
    dialog.show();
    EXPECT_EQ(Count(dialog), 0); // a new preview for every showing
}

TEST_F(CADDialog, TheSaveDialogPreviewsExistingDrawingsAndKeepsTheTypedName) {
    TCADSaveDialog dialog;
    dialog.TitlePath = Previews;
    dialog.setDirectory(QString::fromStdString(Previews.string()));
    dialog.SetFilter(QStringLiteral("図面ファイル (*.lv1)|*.lv1"));
    dialog.setDefaultSuffix("lv1");
    dialog.show();
    ASSERT_TRUE(Select(dialog, Previews / "drawing.qx7"));
    EXPECT_EQ(Count(dialog), 5);

    struct Case {
        const char* typed;
        const char* chosen;
    };
    const Case cases[] = {
        {"plan", "plan.lv1"},
        {"PLAN.LV1", "PLAN.LV1"},
        {"plan.v2", "plan.v2"},
        {"図面 1", "図面 1.lv1"},
    };
    for (const Case& c : cases) {
        dialog.setDirectory(QString::fromStdString(temp.Path().string()));
        dialog.selectFile(QString::fromUtf8(c.typed));
        EXPECT_EQ(
            dialog.selectedFiles().value(0),
            QString::fromStdString(
                (temp.Path() / fs::path(std::u8string(reinterpret_cast<const char8_t*>(c.chosen)))).string()))
            << c.typed;
    }
}

} // namespace
