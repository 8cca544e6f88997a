// How DXF files end and begin as real programs, editors and copies leave them: an end marker followed
// by blanks, the DOS end byte or padding, or written in lower case, and a byte order mark before the
// first line, open whole and without a word in both readers; a file that breaks off anywhere, inside a
// line as well, opens what came before the cut and says it was cut.
#include "DxfCutSupport.h"
#include "DxfReadSupport.h"
#include "files/FileTestSupport.h"
#include "support/SharedFixtures.h"
#include "support/TestFiles.h"

#include "core/LanguageTable.h"
#include "core/Program.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

const std::string Utf8Mark = "\xEF\xBB\xBF";

// A drawing whose group codes are padded to three places, as many programs write them: a line, a circle
// and a closed light polyline on the layer WALL, whose last number is written as given, up to the EOF
// group's code line.
std::string EndingsDrawing(std::string_view lastNumber = "  -1.25E+01") {
    return DxfText(
        {"  0", "SECTION",  "  2", "TABLES",   "  0", "TABLE",      "  2", "LAYER",  "  0", "LAYER",
         "  2", "WALL",     " 62", "1",        "  0", "ENDTAB",     "  0", "ENDSEC", "  0", "SECTION",
         "  2", "ENTITIES", "  0", "LINE",     "  8", "WALL",       " 10", "0",      " 20", "0",
         " 11", "10",       " 21", "0",        "  0", "CIRCLE",     "  8", "WALL",   " 10", "5",
         " 20", "5",        " 40", "2.5",      "  0", "LWPOLYLINE", "  8", "WALL",   " 90", "3",
         " 70", "1",        " 10", "0",        " 20", "10",         " 10", "10",     " 20", "10",
         " 10", "5",        " 20", lastNumber, "  0", "ENDSEC",     "  0"});
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Every line end written as `end`; with more than one, they take turns.
std::string WithLineEnds(const std::string& text, std::initializer_list<std::string_view> ends) {
    std::string out;
    size_t line = 0;
    for (const char c : WithoutCarriageReturns(text)) {
        if (c == '\n')
            out += ends.begin()[line++ % ends.size()];
        else
            out += c;
    }
    return out;
}

// The DXF files of other programs kept beside the checkout: the reader tests' own, the part drawings and
// the drawings of the machining cases.
std::vector<fs::path> RealDxfFiles() {
    return DxfFilesBelow({SharedFixtures / "dxf", SharedFixtures / "parts", CamCaseDrawings});
}

// Where a file is cut: at every byte of its last `tail` bytes, and at the lines after `anchors` places
// spread over it, a code line, a value line and the next pair: at every byte of a line as short as codes
// and numbers are, at the ends of a longer one.
std::set<size_t> CutPlaces(const std::string& text, size_t tail, size_t anchors) {
    constexpr size_t Lines = 4, Short = 24;
    std::set<size_t> places;
    for (size_t n = text.size() > tail ? text.size() - tail : 0; n < text.size(); ++n) places.insert(n);
    for (size_t k = 1; k <= anchors; ++k) {
        size_t at = text.find('\n', text.size() * k / (anchors + 1));
        for (size_t line = 0; line < Lines && at < text.size() - 1; ++line) {
            const size_t end = std::min(text.find('\n', at + 1), text.size() - 1);
            for (size_t n = at + 1; n <= end; ++n)
                if (end - at <= Short || n <= at + 2 || n + 2 >= end) places.insert(n);
            at = end;
        }
    }
    return places;
}

class DxfEndings : public testing::Test {
protected:
    DxfEndings() { LangTable().LoadFromFile(LORVEX_SOURCE_DIR "/data/lang/Japanese.txt"); }
    ~DxfEndings() override { LangTable().SetLines({}); }

    DxfReadings Read(const std::string& bytes) {
        const fs::path path = folder / "file.dxf";
        WriteAll(path, bytes);
        return ReadWithBoth(path);
    }

    // What a whole file gives: every entity, no word; and the same from each reader as the reference.
    void ExpectWhole(const DxfReadings& got, const DxfReadings& reference) {
        EXPECT_TRUE(got.panelRead);
        EXPECT_EQ(got.panelError.toStdString(), "");
        EXPECT_EQ(got.panel, reference.panel);
        EXPECT_EQ(got.cad.Status, CadReadStatus::Read);
        EXPECT_FALSE(got.cad.CutShort);
        EXPECT_EQ(got.cadEntities, reference.cadEntities);
    }

    TempFolder folder;
};

// The end marker is read as numbers are, blanks around it left out, and so are the DOS end byte and the
// NULs that padding leaves; its case does not matter. A UTF-8 byte order mark before the first line is
// skipped, whichever line ends follow.
TEST_F(DxfEndings, AWholeFileOpensWithoutAWordHoweverItsEndAndItsBeginningAreWritten) {
    const std::string drawing = EndingsDrawing();
    const DxfReadings reference = Read(drawing + "EOF\r\n");
    ASSERT_EQ(reference.panel.size(), 5u); // the line, the circle and the polyline's three sides
    ASSERT_EQ(reference.cadEntities.size(), 5u);

    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"EOF without its line end", drawing + "EOF"},
        {"spaces after EOF", drawing + "EOF  \r\n"},
        {"a tab after EOF", drawing + "EOF\t\r\n"},
        {"blanks before EOF", drawing + " \tEOF\r\n"},
        {"the DOS end byte after EOF on its line", drawing + "EOF\x1A"},
        {"the DOS end byte on a line of its own", drawing + "EOF\r\n\x1A"},
        {"NULs after EOF on its line", drawing + "EOF\0\0\0\0"s},
        {"NULs after EOF's line", drawing + "EOF\r\n\0\0\0\0"s},
        {"blanks, the end byte and NULs", drawing + "EOF \x1A\0\0\r\n"s},
        {"lower-case eof", drawing + "eof\r\n"},
        {"mixed-case Eof, LF line ends", WithoutCarriageReturns(drawing) + "Eof\n"},
        {"a byte order mark", Utf8Mark + drawing + "EOF\r\n"},
        {"a byte order mark, LF line ends", Utf8Mark + WithoutCarriageReturns(drawing) + "EOF\n"},
        {"a byte order mark and lower-case eof with the end byte", Utf8Mark + drawing + "eof\x1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWhole(Read(c.bytes), reference);
    }
}

// A file that breaks off inside a line (a group code's leading blanks, a number's sign, point or
// exponent, its leading blanks, between CR and LF) is a cut like one that breaks off at a line end: both
// readers give what the same bytes without the broken line give, the entity the cut falls in left out,
// and say that the file was cut. A byte order mark changes nothing of it. A file whose end marker is
// not reached is still cut.
TEST_F(DxfEndings, AFileCutInsideALineOpensWhatWasReadWholeAndSaysItWasCut) {
    const std::string drawing = EndingsDrawing() + "EOF\r\n";
    const size_t marker = drawing.rfind("  0\r\nEOF");
    // The polyline's last number written as given, the file cut after so many bytes of its line.
    const auto inNumber = [](std::string_view number, size_t bytes, std::string_view head = "") {
        const std::string file = std::string(head) + EndingsDrawing(number);
        return file.substr(0, file.rfind(number) + bytes);
    };
    const struct {
        const char* name;
        std::string bytes;
        size_t panelEntities; // the line and the circle where the polyline is cut
    } cases[] = {
        {"in a number's leading blanks", inNumber("  -1.25E+01", 1), 2},
        {"after its minus sign", inNumber("  -1.25E+01", 3), 2},
        {"after its first digit", inNumber("  -1.25E+01", 4), 2},
        {"after its point", inNumber("  -1.25E+01", 5), 2},
        {"after its E", inNumber("  -1.25E+01", 8), 2},
        {"after its exponent's sign", inNumber("  -1.25E+01", 9), 2},
        {"between its CR and LF", inNumber("  -1.25E+01", 12), 2},
        {"in the next code's leading blanks", inNumber("  -1.25E+01", 14), 2},
        {"after the point that begins a number", inNumber(".5", 1), 2},
        {"after the E of 1.5E+01", inNumber("1.5E+01", 4), 2},
        {"after ENDSEC, in the blanks of the EOF group's code", drawing.substr(0, marker + 1), 5},
        {"after the EOF group's code", drawing.substr(0, marker + 5), 5},
        {"inside the end marker", drawing.substr(0, marker + 7), 5},
        {"with a byte order mark, after a minus sign", inNumber("  -1.25E+01", 3, Utf8Mark), 2},
        {"with a byte order mark, in a code's blanks", Utf8Mark + drawing.substr(0, marker + 2), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same bytes without the line the cut falls in.
        const DxfReadings reference = Read(c.bytes.substr(0, c.bytes.rfind('\n') + 1));
        ASSERT_EQ(reference.panel.size(), c.panelEntities);
        ASSERT_EQ(reference.panelError, Program::LangText(0x31B));

        const DxfReadings got = Read(c.bytes);
        EXPECT_TRUE(got.panelRead);
        EXPECT_EQ(got.panelError, Program::LangText(0x31B)) << got.panelError.toStdString();
        EXPECT_EQ(got.panel, reference.panel);
        EXPECT_EQ(got.cad.Status, CadReadStatus::Read);
        EXPECT_TRUE(got.cad.CutShort);
        EXPECT_EQ(got.cadEntities, reference.cadEntities);
    }
}

// A last line that no cut leaves, a word where a code or a number stands, is still an error, though it
// has no line end; so is a file of one line that is no DXF file at all.
TEST_F(DxfEndings, ALastLineThatNoCutLeavesIsStillAnError) {
    const std::string drawing = EndingsDrawing();
    const std::string beforeNumber = drawing.substr(0, drawing.rfind("  -1.25E+01"));
    const struct {
        const char* name;
        std::string bytes;
        bool cadFails; // the CAD reader reads numbers only where it uses them
    } cases[] = {
        {"a word where a code stands", beforeNumber + "  -1.25E+01\r\nENDSEC", true},
        {"a word where a number stands", beforeNumber + "ten", false},
        {"one line of something else", std::string("LORVEX LV1\0\x01\x02", 13), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DxfReadings got = Read(c.bytes);
        const long lines = std::count(c.bytes.begin(), c.bytes.end(), '\n') + 1;
        EXPECT_FALSE(got.panelRead);
        EXPECT_EQ(got.panelError, QStringLiteral("DXF Syntax Error Line is : %1").arg(lines));
        EXPECT_TRUE(got.panel.empty());
        if (c.cadFails) {
            EXPECT_EQ(got.cad.Status, CadReadStatus::SyntaxError);
            EXPECT_EQ(got.cad.Line, lines);
        }
    }
}

// Every real DXF file opens whole without a word in both readers.
TEST_F(DxfEndings, EveryRealFileOpensWithoutAWord) {
    REQUIRE_SHARED_FIXTURES();
    const std::vector<fs::path> files = RealDxfFiles();
    ASSERT_GE(files.size(), 32u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const DxfReadings whole = ReadWithBoth(file);
        EXPECT_TRUE(whole.panelRead);
        EXPECT_EQ(whole.panelError.toStdString(), "");
        EXPECT_EQ(whole.cad.Status, CadReadStatus::Read);
        EXPECT_FALSE(whole.cad.CutShort);
    }
}

// CR, LF and CR LF each end a line, in any mix: a file reads alike whichever it has, whole or cut, and a
// file cut between a CR and its LF is cut after that line.
TEST_F(DxfEndings, EachLineEndReadsAlikeInAnyMix) {
    const std::string drawing = WithoutCarriageReturns(EndingsDrawing()) + "EOF\n";
    const DxfReadings reference = Read(drawing);
    ASSERT_EQ(reference.panel.size(), 5u);
    // Cut after the polyline's name: the line and the circle are read whole.
    const std::string cut = drawing.substr(0, drawing.find("LWPOLYLINE\n") + 11);
    const std::string cutCrLf = WithLineEnds(cut, {"\r\n"});
    const DxfReadings cutReference = Read(cut);
    ASSERT_EQ(cutReference.panel.size(), 2u);
    ASSERT_EQ(cutReference.panelError, Program::LangText(0x31B));

    const struct {
        const char* name;
        std::string bytes;
        const DxfReadings& expected;
    } cases[] = {
        {"CR", WithLineEnds(drawing, {"\r"}), reference},
        {"CR LF", WithLineEnds(drawing, {"\r\n"}), reference},
        {"CR, LF and CR LF in turn", WithLineEnds(drawing, {"\r", "\n", "\r\n"}), reference},
        {"LF, CR LF and CR in turn", WithLineEnds(drawing, {"\n", "\r\n", "\r"}), reference},
        {"CR, a byte order mark", Utf8Mark + WithLineEnds(drawing, {"\r"}), reference},
        {"CR, the last line without its end", WithLineEnds(drawing, {"\r"}).substr(0, drawing.size() - 1),
         reference},
        {"CR, cut", WithLineEnds(cut, {"\r"}), cutReference},
        {"CR LF, cut between the CR and the LF", cutCrLf.substr(0, cutCrLf.size() - 1), cutReference},
        {"CR, LF and CR LF in turn, cut", WithLineEnds(cut, {"\r", "\n", "\r\n"}), cutReference},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DxfReadings got = Read(c.bytes);
        EXPECT_EQ(got.panelRead, c.expected.panelRead);
        EXPECT_EQ(got.panelError.toStdString(), c.expected.panelError.toStdString());
        EXPECT_EQ(got.panel, c.expected.panel);
        EXPECT_EQ(got.cad.Status, CadReadStatus::Read);
        EXPECT_EQ(got.cad.CutShort, c.expected.cad.CutShort);
        EXPECT_EQ(got.cadEntities, c.expected.cadEntities);
    }
}

// Every real DXF file reads the same with its line ends turned to CR as with LF, in both readers.
TEST_F(DxfEndings, EveryRealFileReadsAlikeWithClassicLineEnds) {
    REQUIRE_SHARED_FIXTURES();
    const std::vector<fs::path> files = DxfFilesBelow({SharedFixtures, CamCaseDrawings});
    ASSERT_GE(files.size(), 170u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.lexically_relative(SharedFixtures).string());
        const std::string text = ReadAll(file);
        const DxfReadings lf = Read(WithoutCarriageReturns(text));
        const DxfReadings cr = Read(WithLineEnds(text, {"\r"}));
        ASSERT_TRUE(lf.panelRead);
        EXPECT_EQ(cr.panelRead, lf.panelRead);
        EXPECT_EQ(cr.panelError.toStdString(), lf.panelError.toStdString());
        EXPECT_EQ(cr.panel.size(), lf.panel.size());
        EXPECT_EQ(FirstDifference(cr.panel, lf.panel), cr.panel.size());
        EXPECT_EQ(cr.cad.Status, lf.cad.Status);
        EXPECT_EQ(cr.cad.CutShort, lf.cad.CutShort);
        EXPECT_EQ(cr.cadEntities.size(), lf.cadEntities.size());
        EXPECT_EQ(FirstDifference(cr.cadEntities, lf.cadEntities), cr.cadEntities.size());
    }
}

class DxfFileCuts : public DxfEndings, public testing::WithParamInterface<fs::path> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DxfFileCuts);

// A real DXF file cut anywhere before its end marker opens in both readers with the entities read whole
// before the cut, the first ones of the whole file, and says that it was cut (0x31C where no entity was
// read); cut after the marker, it is whole. Each cut is the copy of the file shortened, from the longest
// cut to the shortest.
TEST_P(DxfFileCuts, AnywhereItOpensWhatCameBeforeTheCutAndSaysSo) {
    const std::string text = ReadAll(GetParam());
    const fs::path copy = folder / "cut.dxf";
    WriteAll(copy, text);
    const DxfReadings whole = ReadWithBoth(copy);
    const size_t marker = text.rfind("EOF") + 3;
    const std::set<size_t> places = CutPlaces(text, 200, 6);
    std::vector<std::string> faults;
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        const size_t bytes = *place;
        fs::resize_file(copy, bytes);
        const DxfReadings got = ReadWithBoth(copy);
        const bool cut = bytes < marker;
        const QString said = !cut ? QString() : Program::LangText(got.panel.empty() ? 0x31C : 0x31B);
        std::string fault;
        if (got.panelError != said || got.panelRead != (!cut || !got.panel.empty()))
            fault = "the panel said \"" + got.panelError.toStdString() + "\"";
        else if (FirstDifference(got.panel, whole.panel) != got.panel.size())
            fault = "panel entity " + std::to_string(FirstDifference(got.panel, whole.panel)) + " differs";
        else if (got.cad.Status != CadReadStatus::Read || got.cad.CutShort != cut)
            fault = "the CAD reader ended with " + std::to_string(static_cast<int>(got.cad.Status)) +
                    (got.cad.CutShort ? ", cut short" : "");
        else if (FirstDifference(got.cadEntities, whole.cadEntities) != got.cadEntities.size())
            fault = "CAD entity " + std::to_string(FirstDifference(got.cadEntities, whole.cadEntities)) +
                    " differs";
        else if (!cut && (got.panel != whole.panel || got.cadEntities != whole.cadEntities))
            fault = "after its end marker, it is not whole";
        if (!fault.empty()) faults.push_back("cut at " + std::to_string(bytes) + ": " + fault);
    }
    std::string first;
    for (size_t i = 0; i < std::min<size_t>(faults.size(), 8); ++i) first += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << places.size()
                                << " cuts went wrong, among them:" << first;
}

// A test name from the file name: letters and digits only.
std::string CutFileName(const testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(RealFiles, DxfFileCuts, testing::ValuesIn(RealDxfFiles()), CutFileName);

} // namespace
