/*
 * Checks the text that describes a single element, and the command that shows it for a pick. The
 * number formatting is tested first, by itself, since the reports are built from such numbers. The
 * report tests then compare ElementReport with strings put together from the language table's
 * texts, so they depend on the order of the lines and their values but not on the wording. The
 * command test uses ElementReport itself as the expected value.
 */
#include "edit/ElementReport.h"
#include "edit/AnalysisFixture.h"
#include "edit/AnalysisText.h"
#include "kernel/DebugOutput.h"

#include <cmath>

namespace edit_test {
namespace {

using namespace test_support;

TEST(AnalysisText, NumbersUseAPointAndGroupThousandsWithCommasInAnyLocale) {
    DecimalCommaLocale locale;
    // Without a locale that writes a decimal comma the test would prove nothing, so it stops here
    // instead of passing.
    ASSERT_TRUE(locale.Active()) << "no locale with a decimal comma could be had";
    // Rounding comes before grouping: 999.999 becomes 1000.00 and only then gets its comma. A
    // negative number that rounds to zero keeps its sign.
    const std::pair<double, std::string> grouped[] = {{1234.5, "1,234.50"},
                                                      {2000000, "2,000,000.00"},
                                                      {-1234567.891, "-1,234,567.89"},
                                                      {999.999, "1,000.00"},
                                                      {12, "12.00"},
                                                      {-0.004, "-0.00"}};
    for (const auto& [x, text] : grouped) EXPECT_EQ(GroupedText(x, 2), text) << x;
    EXPECT_EQ(GroupedText(6000, 5), "6,000.00000");
    // Numbers are rounded to five decimals and lose their trailing zeros, but one digit always
    // stays after the point: 2 gives 2.0, and 0.1234567 gives 0.12346.
    const std::pair<double, std::string> trimmed[] = {
        {1.5, "1.5"},  {2, "2.0"}, {0.1234567, "0.12346"}, {-0.000001, "-0.0"}, {15.707963, "15.70796"},
        {100, "100.0"}};
    for (const auto& [x, text] : trimmed) EXPECT_EQ(ReportNumber(x), text) << x;
}

class ElementReportTest : public AnalysisFixture {
protected:
    QString T(int id) const { return Text(id); }
    // The attribute names of line type 0, width 1 and a colour.
    QString Attributes(int color) const { return T(0x200) + "," + T(0x210) + "," + T(0x220 + color); }
    // Starts with a line end because the attribute names, or a symbol's count, before it do not
    // end their own line.
    QString Closing(int page, int layer) const {
        return "\r\n" + T(0x9928) + QString::number(page) + "," + QString::number(layer) + "\r\n";
    }
};

TEST_F(ElementReportTest, ALineReportsItsEndsDirectionLengthAttributesPageAndLayer) {
    // Fills indexes 0 to 14, so that the 15 in the report's first line can only be the index of
    // the line drawn next.
    for (int i = 0; i < 15; ++i) Point(i, 0);
    const int line = Line(0, 0, 3, 4);
    ASSERT_EQ(line, 15);
    form.Entities[line].Layer = 2;
    EXPECT_EQ(ElementReport(form, line), T(0x9903) + ",15\r\n" + T(0x9904) + "0.0,0.0\r\n" + T(0x9905) +
                                             "3.0,4.0\r\n" + T(0x9906) + "53.1301\uFF9F\r\n" + T(0x9907) +
                                             "5.0\r\n" + T(0x9902) + Attributes(1) + Closing(0, 2));
    // The direction runs from the first end to the second, so a line drawn from right to left
    // reports 180 degrees, not 0.
    const int back = Line(1, 0, 0, 0);
    EXPECT_TRUE(ElementReport(form, back).contains(T(0x9906) + "180.0\uFF9F\r\n"));
}

TEST_F(ElementReportTest, EachKindReportsItsOwnValues) {
    const int circle = Circle(1, 2, 2.5);
    EXPECT_EQ(ElementReport(form, circle), T(0x9908) + ",0\r\n" + T(0x9909) + "1.0,2.0\r\n" + T(0x9910) +
                                               "2.5 (5.0)\r\n" + T(0x9902) + Attributes(1) + Closing(0, 0));
    // The arc spans 120 - 30 = 90 degrees, so its length is 10 * pi / 2 = 15.70796. Angles are
    // stored in radians and reported in degrees.
    const int arc = Arc(0, 0, 10, M_PI / 6, 2 * M_PI / 3);
    EXPECT_TRUE(ElementReport(form, arc).contains(T(0x9912) + "30.0\uFF9F\r\n" + T(0x9913) +
                                                  "120.0\uFF9F\r\n" + T(0x9914) + "15.70796\r\n"));
    const int point = Point(-1.25, 0);
    EXPECT_EQ(ElementReport(form, point), T(0x9900) + "," + QString::number(point) + "\r\n" + T(0x9901) +
                                              "-1.25,0.0\r\n" + T(0x9902) + T(0x221) + Closing(0, 0));
    // A note, like a point, names only its colour among the attributes: colour 4 gives text 0x224,
    // with no line type or width.
    const int note = form.AddNote(4, 3, 4, M_PI / 2, 3.5, "ABC", "", false, true);
    EXPECT_EQ(ElementReport(form, note), T(0x9923) + "," + QString::number(note) + "\r\n" + T(0x9901) +
                                             "3.0,4.0\r\n" + T(0x9906) + "90.0\uFF9F\r\n" + T(0x9924) +
                                             "ABC\r\n" + T(0x9925) + "3.5\r\n" + T(0x9927) + "\r\n" +
                                             T(0x9902) + T(0x224) + Closing(0, 0));
    const int ellipse = form.AddEllipse(1, 0, 1, 5, 6, M_PI, 8, 4, 0, M_PI, true);
    EXPECT_TRUE(ElementReport(form, ellipse)
                    .contains(T(0x9906) + "180.0\uFF9F\r\n" + T(0x9921) + "8.0\r\n" + T(0x9922) + "4.0\r\n" +
                              T(0x9912) + "0.0\uFF9F\r\n" + T(0x9913) + "180.0\uFF9F\r\n"));
    // A leader note has no report, and the result is empty rather than a partial text.
    EXPECT_TRUE(ElementReport(form, form.AddLeaderNote(1, 1, {0, 0}, {5, 5}, "X", 1, false, true)).isEmpty());
}

TEST_F(ElementReportTest, ASymbolCountsItsLikesOnTheCurrentPageOnly) {
    const int a = form.AddSymbol(0, 0, 0, 2, "A.lvs", true);
    form.AddSymbol(9, 0, 0, 1, "A.lvs", true), form.AddSymbol(9, 9, 0, 1, "B.lvs", true);
    const QString head = T(0x9915) + ",0\r\n" + T(0x9916) + "A.lvs\r\n" + T(0x9901) + "0.0,0.0\r\n" +
                         T(0x9917) + "2.0\r\n" + T(0x9906) + "0.0\uFF9F\r\n";
    // The count of 2 includes the symbol itself; B.lvs is left out because its name differs.
    EXPECT_EQ(ElementReport(form, a), head + T(0x9918) + "2" + Closing(0, 0));
    // The current page is still 0, so the symbol now lies on another page. A fixed text takes the
    // place of the count, and its line end together with the one that starts the closing leaves an
    // empty line.
    form.Entities[a].Page = 1;
    EXPECT_EQ(ElementReport(form, a), head + T(0x9919) + "\r\n" + Closing(1, 0));
}

TEST_F(ElementReportTest, UnknownAttributeCodesGetTheirFallbackNames) {
    const int line = Line(0, 0, 1, 0);
    // Line type 7 and width 0 fall back to the names of type 0 and width 1, while colour 16 gets a
    // fixed text that is not taken from the language table.
    form.Entities[line].Color = 16;
    form.Entities[line].LineType = 7;
    form.Entities[line].LineWidth = 0;
    EXPECT_TRUE(
        ElementReport(form, line).contains(T(0x9902) + T(0x200) + "," + T(0x210) + ",Non Color Code\r\n"));
}

TEST_F(ElementReportTest, TheCommandShowsTheReportOfThePickAndRefusesWhatItCannotReport) {
    const int line = Line(0, 0, 3, 4);
    const int arrow = form.AddArrow(1, 1, {0, 0}, {5, 5}, 1, true);
    Start(9000);
    EXPECT_EQ(form.PickMask, 0x23F);
    // An element without a report only beeps and leaves the command waiting, so the next pick
    // works without a restart. The same goes for the click on empty space below.
    Pick(arrow, 1, 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Step(), 1);
    Pick(line, 1, 1);
    EXPECT_EQ(LastReport(), ElementReport(form, line));
    EXPECT_EQ(Reports().back().icon, MsgIcon::Information);
    EXPECT_EQ(Step(), 1);
    Click(20, 20);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Step(), 1);
}

} // namespace
} // namespace edit_test
