/*
 * Checks the message texts of the program: the table that finds a text by its hexadecimal id, the
 * reading of a CP932 language file, the choice of that file through the settings, and the box that
 * shows an error. The last test compares the shipped Japanese file with the ids that a scan of the
 * sources finds, so a new lookup with a literal id needs a line in that file. LangTable() and the
 * program folder are shared state, which the tests that use them set up first.
 */
#include "app/mainform/MainForm.h"
#include "core/LanguageTable.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "platform/Codec.h"
#include "support/ScriptedUi.h"
#include "support/TestFiles.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sys/stat.h>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

TEST(LanguageTable, LooksUpTheFirstLineHoldingTheKey) {
    LanguageTable table;
    table.SetLines({"; a comment line", "(0301)変更を破棄しますか？", "(0302) leading blank", "(2000)A",
                    "(2000)B", "xx(2001)yy", "(00AB)upper-case key", "(1000)"});
    // The text is whatever follows the first six characters of the line, wherever the key stands
    // in it. For "xx(2001)yy" the six are "xx(200", which leaves "1)yy".
    const std::pair<int, QString> cases[] = {
        {0x0301, "変更を破棄しますか？"},
        {0x0302, " leading blank"}, // nothing is trimmed
        {0x2000, "A"},              // the first of two lines wins
        {0x2001, "1)yy"},           // a key inside a line still drops six characters
        {0x00AB, ""},               // keys are lower case
        {0x1000, ""},
        {0x0303, ""}, // missing
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(table.Text(id), text) << std::hex << id;
}

TEST(LanguageTable, ReadsACp932FileWithCrLfLines) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "Lang" / "Test.txt";
    // The escaped bytes are ロベル in CP932, two bytes to a character. The last line has no line end,
    // which must not make the load fail.
    WriteAll(file, "(0300)\x83\x8D\x83\x78\x83\x8B\r\n(0301)second\r\nlast line without end");
    LanguageTable table;
    ASSERT_TRUE(table.LoadFromFile(file));
    EXPECT_EQ(table.Text(0x0300), "ロベル");
    EXPECT_EQ(table.Text(0x0301), "second");

    // A failed load empties the table rather than leaving the earlier texts in it.
    EXPECT_FALSE(table.LoadFromFile(file.parent_path() / "Missing.txt"));
    EXPECT_TRUE(table.Lines().isEmpty());
    EXPECT_EQ(table.Text(0x0300), "");
    ASSERT_EQ(::mkfifo((file.parent_path() / "Pipe.txt").c_str(), 0600), 0); // would wait for a writer
    EXPECT_FALSE(table.LoadFromFile(file.parent_path() / "Pipe.txt"));
}

// The texts Qt itself gives its standard buttons and dialogs, joined by "|".
std::string QtStandardTexts() {
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QFileDialog files;
    // Qt builds its own widgets for the dialog only with this option; a native dialog would have
    // no "lookInLabel" to find. If the label is missing all the same, its text counts as empty.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* lookIn = files.findChild<QLabel*>("lookInLabel");
    return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                       buttons.button(QDialogButtonBox::Cancel)->text(), lookIn ? lookIn->text() : QString()}
        .join(u'|')
        .toStdString();
}

// Qt's own texts follow, in the language the file is named after.
TEST(LanguageTable, TheMainWindowLoadsTheLanguageNamedInTheSettings) {
    QTemporaryDir dir;
    const fs::path appDir = dir.path().toStdString();
    Program::SetAppDir(appDir);
    WriteAll(appDir / "Lang" / "Japanese.txt", "(0300)JP caption\r\n(0301)JP\r\n");
    WriteAll(appDir / "Lang" / "English.txt", "(0300)EN caption\r\n");

    ASSERT_TRUE(Program::LoadLanguage()); // no settings file: the default language
    EXPECT_EQ(Program::MsgCaption, "JP caption");
    EXPECT_EQ(Program::LangText(0x0301), "JP");
    EXPECT_EQ(QtStandardTexts(), "はい(&Y)|いいえ(&N)|キャンセル|アドレス:");

    // Section and key are written in a different case here than further down, and both spellings
    // must be found.
    WriteAll(appDir / "Lorvex2.ini", "[Config]\r\nlanguage=English.txt\r\n");
    ASSERT_TRUE(Program::LoadLanguage());
    EXPECT_EQ(Program::MsgCaption, "EN caption");
    // The English file has no line for this id, so the text is empty and not one left over from
    // the Japanese file.
    EXPECT_EQ(Program::LangText(0x0301), "");
    EXPECT_EQ(QtStandardTexts(), "&Yes|&No|Cancel|Look in:");

    // A file that is missing, named after no language: no texts, and Qt's English after Japanese too.
    WriteAll(appDir / "Lorvex2.ini", "[CONFIG]\r\nLanguage=Japanese.txt\r\n");
    // Japanese is loaded once more so that the failing load after it has a caption and Qt texts to
    // clear.
    ASSERT_TRUE(Program::LoadLanguage());
    WriteAll(appDir / "Lorvex2.ini", "[CONFIG]\r\nLanguage=Gone.txt\r\n");
    EXPECT_FALSE(Program::LoadLanguage());
    EXPECT_EQ(Program::MsgCaption, "");
    EXPECT_EQ(QtStandardTexts(), "&Yes|&No|Cancel|Look in:");
}

TEST(ShowOpError, BeepsThenShowsTheTextInAnErrorBox) {
    ScriptedUi ui;
    LangTable().SetLines({"(9052)輪郭が閉じていません"});
    // This call looks its text up by id in the table just set, while the next one is given the
    // text itself. Both end in the same kind of box.
    ShowOpErrorMsg(0x9052);
    ShowOpError("保存に失敗しました！");
    EXPECT_EQ(ui.beeps, 2);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "輪郭が閉じていません");
    EXPECT_EQ(ui.boxes[1].text, "保存に失敗しました！");
    for (const ScriptedUi::Box& box : ui.boxes) {
        EXPECT_EQ(box.caption, "オペレーションエラー");
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(box.icon, MsgIcon::Warning);
    }
}

// Every id that the program's sources pass as a literal to a text lookup, with the first place
// that uses it.
std::map<int, std::string> IdsUsedInSources() {
    // Finds only calls whose single argument is a number; an id passed in a variable or beside
    // other arguments is not seen. The second group is the number, read below with base 0 so that
    // its prefix decides the base as in C++: 0x0300 gives 768.
    const std::regex call(R"(\b(LangText|ShowOpErrorMsg|ShowPrompt)\s*\(\s*(0[xX][0-9A-Fa-f]+|[0-9]+)\s*\))");
    std::map<int, std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LORVEX_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        // The type is checked as well as the extension, since a folder could carry such a name and
        // cannot be read as text.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = ReadAll(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
            ids.emplace(static_cast<int>(std::stol((*m)[2].str(), nullptr, 0)),
                        entry.path().filename().string() + ": " + (*m)[0].str());
    }
    return ids;
}

TEST(ShippedLanguageFile, IsWellFormedAndHasATextForEveryIdTheProgramUses) {
    const fs::path file = fs::path(LORVEX_SOURCE_DIR) / "data" / "lang" / "Japanese.txt";
    const std::string bytes = ReadAll(file);
    ASSERT_FALSE(bytes.empty());
    // Every character survives the round trip, so none was lost to the code page.
    EXPECT_EQ(Codec::Utf8ToCp932(Codec::Cp932ToUtf8(bytes)), bytes);
    // This also bars the ASCII question mark from every text in the file; the full-width one is a
    // different character and passes.
    EXPECT_EQ(Codec::Cp932ToUtf8(bytes).find('?'), std::string::npos);

    LanguageTable table;
    ASSERT_TRUE(table.LoadFromFile(file));
    // Only lower-case digits are accepted, because the table does not find an upper-case key, and
    // at least one character of text must follow the key.
    const std::regex line(R"(\(([0-9a-f]{4})\).+)");
    std::set<int> ids;
    // Starting below zero lets the id 0000 pass the check for rising ids.
    int previous = -1;
    size_t start = 0;
    // Lines are cut from the raw bytes before conversion, which works because the second byte of a
    // CP932 character is never CR or LF. The assertion on the line end also keeps the loop from
    // computing a new start from npos.
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        const std::string text = Codec::Cp932ToUtf8(bytes.substr(start, end - start));
        start = end + 2;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        const int id = std::stoi(m[1].str(), nullptr, 16);
        // A strict comparison catches a repeated id as well as one out of order.
        EXPECT_GT(id, previous) << "lines sorted by id, each id once: " << text;
        previous = id;
        ids.insert(id);
    }
    EXPECT_EQ(table.Text(0x0000), "Lorvex");

    const std::map<int, std::string> used = IdsUsedInSources();
    // If the scan found nothing, the loop below would pass without checking a single id.
    EXPECT_TRUE(used.count(0x0300)); // the scan itself works
    for (const auto& [id, where] : used) EXPECT_TRUE(ids.count(id)) << "no text for " << where;
}

} // namespace
