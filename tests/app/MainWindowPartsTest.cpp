/*
 * Checks parts of the main window, each without the window around it: the comma-separated text of
 * stored rows, the table of command buttons, the numeric field, the system information text and
 * the wrapping tool bar. Several tests run over tables of input and expected output, so a new case
 * is one more row. The system information test changes the shared language table and empties it at
 * its end.
 */
#include "app/CommaText.h"
#include "app/CommandButtons.h"
#include "app/NumericEdit.h"
#include "app/ToolBar.h"
#include "app/mainform/SystemInfoText.h"
#include "core/LanguageTable.h"

#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(CommaText, WritesAndReadsTheToolTableRows) {
    // A blank, a quote or a comma makes a field quoted, and a quote inside it is doubled. A single
    // empty field is written as two quotes, which keeps it apart from an empty list, written as
    // empty text.
    const std::pair<QStringList, QString> cases[] = {
        {{"1", "", "", ""}, "1,,,"},
        {{"1", "End mill", " ", "a\"b", "x,y"}, "1,\"End mill\",\" \",\"a\"\"b\",\"x,y\""},
        {{""}, "\"\""},
        {{}, ""},
        {{"全角"}, "全角"},
    };
    for (const auto& [fields, text] : cases) {
        EXPECT_EQ(ToCommaText(fields), text);
        EXPECT_EQ(FromCommaText(text), fields.isEmpty() ? QStringList() : fields) << text.toStdString();
    }
}

TEST(CommaText, ReadsLooseTextTheWayTheStoredRowsWereRead) {
    // The last row gives its length of 5, as Qt would otherwise stop at the zero character itself
    // and the reader would never see it.
    const std::pair<QString, QStringList> cases[] = {
        {"a b", {"a", "b"}},                            // an unquoted blank ends a field
        {"  a ,  b", {"a", "b"}},                       // blanks around fields are skipped
        {"a,", {"a", ""}},                              // a trailing comma adds an empty field
        {"\"open", {"open"}},                           // an unclosed quote runs to the end
        {"a\"b", {"a\"b"}},                             // a quote inside an unquoted field is a character
        {QString::fromLatin1("a,b\0c", 5), {"a", "b"}}, // a zero character ends the text
    };
    for (const auto& [text, fields] : cases) EXPECT_EQ(FromCommaText(text), fields) << text.toStdString();
}

TEST(CommandButtons, NamesCodesAndHintsFollowTheGroups) {
    std::map<QString, std::pair<int, int>> buttons;
    size_t count = 0;
    for (const CommandGroupSpec& group : CommandButtonGroups())
        for (const CommandButtonSpec& b : group.buttons) {
            // A repeated name would overwrite its entry while the count goes on, so the two sizes
            // agree only if the names are unique.
            buttons[b.name] = {b.code, b.hintId};
            ++count;
        }
    EXPECT_EQ(count, buttons.size());
    EXPECT_EQ(count, 122u);
    // A hint id often shows the digits of the code in hexadecimal, but it cannot be derived that
    // way: Line110Button has 2120 and 0x2120, Circle110Button 3110 and 0x3200.
    const std::tuple<const char*, int, int> cases[] = {
        {"Point00Button", 1000, 0x1000}, {"Line100Button", 2100, 0x2100},   {"Line110Button", 2120, 0x2120},
        {"Line150Button", 2160, 0x2160}, {"Circle110Button", 3110, 0x3200}, {"Circle120Button", 3120, 0x3300},
        {"Dim150Button", 5150, 0x5150},  {"Text150Button", 6150, 0x6150},   {"Move190Button", 8190, 0x8190},
        {"Calc60Button", 9060, 0x9060},
    };
    for (const auto& [name, code, hint] : cases) {
        // Looking up a missing name with [] would add it with zeros, so its presence is asserted
        // first.
        ASSERT_TRUE(buttons.count(name)) << name;
        EXPECT_EQ(buttons[name], std::make_pair(code, hint)) << name;
    }
    for (const char* unused : {"Dim130Button", "Text110Button", "Text140Button", "Line160Button"})
        EXPECT_FALSE(buttons.count(unused)) << unused;
}

TEST(NumericEdit, ShowsValuesWithoutTrailingZerosAndReadsOnlyNumbers) {
    TNumericEdit edit(3);
    // The field was made with three decimals, so 0.12345 shows as 0.123, and -0.0001 rounds to
    // zero and shows no minus sign.
    const std::pair<double, const char*> shown[] = {
        {10.0, "10"}, {2.5, "2.5"}, {0.12345, "0.123"}, {-0.0001, "0"}};
    for (const auto& [value, text] : shown) {
        edit.SetValue(value);
        EXPECT_EQ(edit.text(), text);
    }
    TNumericEdit fine(5);
    fine.SetValue(5e-05);
    EXPECT_EQ(fine.text(), "0.00005");
    EXPECT_DOUBLE_EQ(fine.Number().value_or(0), 5e-05);
    // An empty field has no number, which is not the same as zero.
    fine.setText("");
    EXPECT_FALSE(fine.Number());
}

TEST(SystemInfoText, ReportsTheMachineLineByLine) {
    LangTable().SetLines({"(0280)System", "(0281)Name : ", "(0282)OS : unknown",
                          "(0283)Kernel : ", "(0284)Widgets : ", "(0285)Memory : ", "(0286)Free : ",
                          "(0287)Load : ", "(0288)Screen : "});
    SystemInfo info;
    info.computerName = "bench";
    info.osName = "Debian GNU/Linux 12 (bookworm)";
    info.osVersion = "6.1.0";
    info.qtVersion = "6.4.2";
    // The sizes are shown in decimal megabytes: 8,000,000,000 bytes give 8000 MB. The load is the
    // part in use, (8000 - 2000) / 8000 = 75 %.
    info.totalMemory = 8'000'000'000;
    info.availableMemory = 2'000'000'000;
    EXPECT_EQ(
        SystemInfoText(info, QSize(1920, 1080)),
        "System \n\nName : bench\nOS : Debian GNU/Linux 12 (bookworm)\nKernel : 6.1.0\nWidgets : 6.4.2\n"
        "Memory : 8000 MB\nFree : 2000 MB\nLoad : 75 %\nScreen : 1920 * 1080 Dot");

    // Without a system name the line of id 0282 appears as it stands. A total of zero gives a load
    // of 0 %, so the division by the total must not take place.
    info.osName.clear();
    info.totalMemory = 0;
    const QString unknown = SystemInfoText(info, QSize(800, 600));
    EXPECT_TRUE(unknown.contains("\nOS : unknown\n"));
    EXPECT_TRUE(unknown.contains("Load : 0 %"));
    LangTable().SetLines({});
}

TEST(TToolBar, WrapsItsButtonsIntoRows) {
    TToolBar bar;
    for (int i = 0; i < 10; ++i) {
        auto* b = new QToolButton;
        b->setFixedSize(20, 20);
        bar.AddButton(b);
    }
    // One row needs its 20 pixels and a margin of 2 above and below, 24 in all. At width 104, 100
    // pixels remain inside the margins, enough for five buttons, and two rows need 2 * 20 + 4 =
    // 44.
    EXPECT_EQ(bar.heightForWidth(1000), 24);
    EXPECT_EQ(bar.heightForWidth(104), 44); // five buttons a row
    bar.resize(104, 44);
    bar.show();
    // The sixth button opens the second row, at the left margin and at 2 + 20 = 22 from the top.
    EXPECT_EQ(bar.findChildren<QToolButton*>().at(5)->pos(), QPoint(2, 22));
}

} // namespace
