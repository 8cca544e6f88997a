#include "files/MRUfiles.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A File menu as the main window has it: the anchor, then a separator and Exit.
struct FileMenu {
    QMenu menu;
    QAction* print = menu.addAction("Print");
    QAction* anchor = menu.addAction("Recent");
    QAction* exitSeparator = menu.addSeparator();
    QAction* exit = menu.addAction("Exit");

    QStringList Texts() const {
        QStringList texts;
        for (QAction* a : menu.actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }
    QAction* Item(int position) const { return menu.actions().at(position); }
};

QStringList Files(int from, int to) {
    QStringList files;
    for (int i = from; i <= to; ++i) files << QStringLiteral("/draw/part%1.lv1").arg(i);
    return files;
}

TEST(TMRUFiles, KeepsTheLastNineMostRecentFirst) {
    FileMenu m;
    TMRUFiles mru;
    mru.SetMenuItem(&m.menu, m.anchor);
    for (const QString& f : Files(1, 10)) mru.Add(f);

    QStringList expected = Files(2, 10);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(mru.Entries(), expected);
    EXPECT_EQ(mru.ItemCount(), 10); // the separator and nine entries
    const QStringList texts = m.Texts();
    ASSERT_EQ(texts.size(), 14);
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"Print", "Recent", "-"}));
    EXPECT_EQ(texts[3], "&1 /draw/part10.lv1");
    EXPECT_EQ(texts[11], "&9 /draw/part2.lv1");
    EXPECT_EQ(texts.mid(12), (QStringList{"-", "Exit"}));
    EXPECT_EQ(m.Item(3)->statusTip(), "Opens /draw/part10.lv1");

    // Re-opening a file moves it to the top, with the letter case it was opened with.
    mru.Add("/DRAW/Part5.LV1");
    EXPECT_EQ(mru.Entries().size(), 9);
    EXPECT_EQ(mru.Entries().front(), "/DRAW/Part5.LV1");
    EXPECT_EQ(mru.Entries().count("/draw/part5.lv1"), 0);
    EXPECT_EQ(m.Texts()[3], "&1 /DRAW/Part5.LV1");
    EXPECT_EQ(m.Texts().size(), 14);

    mru.Add("");
    EXPECT_EQ(mru.Entries().front(), "/DRAW/Part5.LV1");
}

TEST(TMRUFiles, CaptionsShowNamesAsTheyAre) {
    FileMenu m;
    TMRUFiles mru;
    mru.SetMenuItem(&m.menu, m.anchor);
    mru.Add("/draw/R&D/plate.lv1");
    EXPECT_EQ(m.Texts()[3], "&1 /draw/R&&D/plate.lv1");

    mru.SetFullPath(false);
    EXPECT_EQ(m.Texts()[3], "&1 plate.lv1");
    EXPECT_EQ(m.Item(3)->statusTip(), "Opens /draw/R&D/plate.lv1");

    mru.SetNumbered(false);
    EXPECT_EQ(m.Texts()[3], "plate.lv1");

    // Past ten entries the items carry no accelerator.
    mru.SetNumbered(true);
    mru.SetFullPath(true);
    mru.SetMaxEntries(12);
    for (const QString& f : Files(1, 12)) mru.Add(f);
    const QStringList texts = m.Texts();
    EXPECT_EQ(texts[3 + 9], "&10 /draw/part3.lv1");
    EXPECT_EQ(texts[3 + 10], "  /draw/part2.lv1");
    EXPECT_EQ(texts[3 + 11], "  /draw/part1.lv1");
}

TEST(TMRUFiles, AnEmptyListPutsNothingIntoTheMenu) {
    FileMenu m;
    TMRUFiles mru;
    mru.SetMenuItem(&m.menu, m.anchor);
    EXPECT_EQ(m.Texts(), (QStringList{"Print", "Recent", "-", "Exit"}));
    EXPECT_EQ(mru.ItemCount(), 0);

    mru.Add("/draw/a.lv1");
    mru.SetMaxEntries(0); // a list that may hold nothing empties and stays empty
    EXPECT_TRUE(mru.Entries().isEmpty());
    mru.Add("/draw/b.lv1");
    EXPECT_TRUE(mru.Entries().isEmpty());
    EXPECT_EQ(m.Texts(), (QStringList{"Print", "Recent", "-", "Exit"}));

    // Without a menu the list works all the same.
    TMRUFiles bare;
    bare.Add("/draw/a.lv1");
    EXPECT_EQ(bare.Entries(), QStringList{"/draw/a.lv1"});
}

TEST(TMRUFiles, AChosenItemReportsItsFileEvenWhenTheHandlerReordersTheList) {
    FileMenu m;
    TMRUFiles mru;
    mru.SetMenuItem(&m.menu, m.anchor);
    mru.Add("/draw/a.lv1");
    mru.Add("/draw/b.lv1");
    QStringList opened;
    // As the main window does: opening the file adds it to the list again, which rebuilds the menu
    // while the chosen item's click is still running.
    mru.OnClick = [&](TMRUFiles* sender, const QString& file) {
        opened << file;
        sender->Add(file);
    };
    m.Item(4)->trigger(); // "&2 /draw/a.lv1"
    EXPECT_EQ(opened, QStringList{"/draw/a.lv1"});
    EXPECT_EQ(mru.Entries(), (QStringList{"/draw/a.lv1", "/draw/b.lv1"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m.Texts()[3], "&1 /draw/a.lv1");

    std::vector<int> made;
    mru.OnMenuItem = [&](TMRUFiles*, int index, QAction*) { made.push_back(index); };
    mru.Add("/draw/c.lv1");
    EXPECT_EQ(made, (std::vector<int>{2, 1, 0}));
}

TEST(TMRUFiles, LoadsAndSavesItsSection) {
    QTemporaryDir dir;
    const fs::path ini = fs::path(dir.path().toStdString()) / "Lorvex2.ini";
    std::ofstream(ini, std::ios::binary) << "[CONFIG]\r\nGrid=2\r\n"
                                            "[filehistory]\r\nfile1=/draw/a.lv1\r\nFILE2=/draw/b.lv1\r\n"
                                            "File3=/DRAW/A.lv1\r\nFile4=\r\nFile5=/draw/e.lv1\r\n";
    TMRUFiles mru;
    mru.LoadFromIni(ini, "FileHistory");
    // A duplicate is read once and reading goes on; it stops at the gap.
    EXPECT_EQ(mru.Entries(), (QStringList{"/draw/a.lv1", "/draw/b.lv1"}));

    ASSERT_TRUE(mru.SaveToIni(ini, "FileHistory"));
    const IniFile saved(ini);
    EXPECT_EQ(saved.ReadSection("FileHistory"), (std::vector<std::string>{"File1", "File2"}));
    EXPECT_EQ(saved.ReadString("FileHistory", "File2", ""), "/draw/b.lv1");
    EXPECT_EQ(saved.ReadInteger("CONFIG", "Grid", 0), 2);

    // Paths with Japanese names survive the CP932 file.
    mru.Add(QStringLiteral("/図面/部品.lv1"));
    ASSERT_TRUE(mru.SaveToIni(ini, "FileHistory"));
    TMRUFiles again;
    again.LoadFromIni(ini, "FileHistory");
    EXPECT_EQ(again.Entries().front(), QStringLiteral("/図面/部品.lv1"));

    // No file: an empty list.
    TMRUFiles none;
    none.LoadFromIni(fs::path(dir.path().toStdString()) / "missing.ini", "FileHistory");
    EXPECT_TRUE(none.Entries().isEmpty());
}

// The file keeps CP932: a name it cannot hold whole would be read back as another name, which opens
// nothing. Such names are left out, and the others keep their order without a gap.
TEST(TMRUFiles, NamesTheSettingsFileCannotHoldWholeAreLeftOut) {
    QTemporaryDir dir;
    const fs::path ini = fs::path(dir.path().toStdString()) / "Lorvex2.ini";
    TMRUFiles mru;
    for (const char* name :
         {"/図面/a.lv1", "/図面/⌀テスト.lv1", "/図面/〜b.lv1", "/図面/𠮷田.dxf", "/図面/c.lv1"})
        mru.Add(QString::fromUtf8(name));
    ASSERT_TRUE(mru.SaveToIni(ini, "FileHistory"));
    EXPECT_EQ(IniFile(ini).ReadSection("FileHistory"), (std::vector<std::string>{"File1", "File2"}));
    TMRUFiles again;
    again.LoadFromIni(ini, "FileHistory");
    EXPECT_EQ(again.Entries(), (QStringList{"/図面/c.lv1", "/図面/a.lv1"}));
    // The list of the run keeps them: there they still name their files.
    EXPECT_EQ(mru.Entries().size(), 5);
}

} // namespace
