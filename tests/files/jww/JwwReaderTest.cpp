/*
 * Builds JWW files item by item, saves them to a temporary folder and checks what JwwReadFile
 * makes of them. The reader returns a JwwProblem and leaves its results in globals such as
 * JwwHead, JwwSenArray and JwwBlockDefs, so a test has to look at them before it reads the next
 * file. Object bodies carry no length of their own, which means that one field too many or too few
 * shifts everything behind it. Several tests therefore end the stream with a plain line and check
 * its coordinates.
 */
#include "JwwTestSupport.h"

#include "files/jww/JwwReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test_support::JwwFile;
using test_support::JwwPen;

class JwwReader : public ::testing::Test {
protected:
    // Saves the file under its default name, so a second Read in the same test overwrites the
    // first file.
    JwwProblem Read(const JwwFile& file) { return JwwReadFile(file.Save(folder)); }

    // Lines, arcs, points, texts, solids, block references, dimensions; then definitions and members.
    static std::vector<size_t> Counts() {
        return {JwwSenArray.size(),    JwwEnkoArray.size(),       JwwTenArray.size(),
                JwwMojiArray.size(),   JwwSolidArray.size(),      JwwBlockArray.size(),
                JwwSunpouArray.size(), JwwBlockDefs.Lists.size(), JwwBlockDefs.Items.size()};
    }

    test_support::TempFolder folder;
};

// One object of each kind the import uses, after a header of the version's layout.
JwwFile EveryKind(int version) {
    // The stream is left open: the caller adds End(), or could append further objects first.
    // Count(4) has to match the four objects below, as one test compares it with JwwObjectsRead.
    JwwFile f(version);
    f.Count(4).NewClass("CDataSen").Line({5, 3, 12}, 1, 2, 3, 4);
    f.NewClass("CDataEnko").Enko({}, 10, 20, 5, 0.5, 1, 0, 1, false);
    f.NewClass("CDataTen").Point({}, 7, 8);
    f.NewClass("CDataMoji").Text({}, 30, 40, 2.5, 90, "\x83\x65\x83\x58\x83\x67");
    return f;
}

TEST_F(JwwReader, EveryKnownVersionReadsItsHeaderAndObjects) {
    // 230 and 300 differ in header items, 350 and 351 in the pen width of every object head, 419 and
    // 420 in the printer pens and line types.
    for (const int version : {230, 300, 350, 351, 419, 420, 600, 699}) {
        SCOPED_TRACE(version);
        // The globals hold one object of each kind on every pass, not a growing number, so this
        // also shows that a read replaces the results of the read before.
        ASSERT_EQ(Read(EveryKind(version).End()), JwwProblem::None);
        EXPECT_EQ(JwwHead.Version, static_cast<uint32_t>(version));
        EXPECT_EQ(Counts(), (std::vector<size_t>{1, 1, 1, 1, 0, 0, 0, 0, 0}));
        const CDataSen& line = JwwSenArray[0];
        EXPECT_EQ(std::vector<double>({line.X1, line.Y1, line.X2, line.Y2}),
                  std::vector<double>({1, 2, 3, 4}));
        // Above version 350 the object head has an extra word between colour and layer. Reading it
        // at the wrong versions would spoil the layer 12 and the coordinates behind it.
        EXPECT_EQ(std::vector<int>({line.PenStyle, line.PenColor, line.Layer}), std::vector<int>({5, 3, 12}));
        EXPECT_EQ(JwwEnkoArray[0].StartAngle, 0.5);
        EXPECT_EQ(JwwTenArray[0].Y, 8);
        // The text is compared byte for byte: the reader hands on the bytes of the file without
        // converting them.
        EXPECT_EQ(JwwMojiArray[0].Text, "\x83\x65\x83\x58\x83\x67");
        EXPECT_EQ(JwwMojiArray[0].Angle, 90);
        EXPECT_EQ(JwwObjectsRead, 4u);
    }
}

TEST_F(JwwReader, VersionsWhoseLayoutIsUnknownAreRefusedBeforeTheHeader) {
    // 229 and 231 lie on either side of the accepted 230, 299 just below 300, and 700 just above
    // 699.
    for (const int version : {0, 229, 231, 250, 299, 700, 1000}) {
        SCOPED_TRACE(version);
        const std::filesystem::path path = EveryKind(version).End().Save(folder);
        EXPECT_EQ(JwwCheckHeader(path), JwwProblem::UnknownVersion);
        EXPECT_EQ(JwwReadFile(path), JwwProblem::UnknownVersion);
        // The version is stored even though the file is refused, so a caller can still tell which
        // version it met.
        EXPECT_EQ(JwwHead.Version, static_cast<uint32_t>(version));
        EXPECT_TRUE(JwwSenArray.empty());
    }
}

TEST_F(JwwReader, ClassTagsReferToMapIndexesThatClassesAndObjectsShare) {
    JwwFile f;
    // Each new class takes one map index and each object read takes the next, counted from 1. A
    // tag with bit 15 set names a class by that index, so 0x8001 is CDataSen and, after two lines,
    // 0x8004 is CDataEnko.
    f.Count(5).NewClass("CDataSen").Line({}, 0, 0, 1, 0);        // class 1, object 2
    f.Tag(0x8001).Line({}, 0, 0, 2, 0);                          // object 3
    f.NewClass("CDataEnko").Enko({}, 0, 0, 1, 0, 1, 0, 1, true); // class 4, object 5
    f.Tag(0x8004).Enko({}, 0, 0, 2, 0, 1, 0, 1, true);
    // 0x7FFF announces a 32-bit tag in which bit 31 takes the part of bit 15, so 0x80000001 means
    // class 1 again, a line.
    f.Tag(0x7FFF).b.I32(0x80000001); // the long form; bit 31 is not part of the index
    f.Line({}, 0, 0, 3, 0);
    ASSERT_EQ(Read(f.End()), JwwProblem::None);
    ASSERT_EQ(JwwSenArray.size(), 3u);
    EXPECT_EQ(JwwSenArray[2].X2, 3);
    ASSERT_EQ(JwwEnkoArray.size(), 2u);
    EXPECT_EQ(JwwEnkoArray[1].Radius, 2);
}

TEST_F(JwwReader, TagsThatNameNoClassReadNoBody) {
    JwwFile f;
    f.Count(2).NewClass("CDataSen").Line({}, 0, 0, 1, 0);
    // Index 1 is the class and index 2 its first line, so 3 is still unassigned. Had the reader
    // taken a body after either of these two tags, it would have swallowed the line that follows
    // and the count of two would fail.
    f.Tag(0x0002); // a reference to an object read before: no body follows
    f.Tag(0x8003); // index 3 names no class
    f.Tag(0x8001).Line({}, 0, 0, 2, 0);
    ASSERT_EQ(Read(f.End()), JwwProblem::None);
    EXPECT_EQ(JwwSenArray.size(), 2u);
}

TEST_F(JwwReader, OptionalFieldsFollowTheirMarkers) {
    JwwFile f;
    // Pen style 100 adds three fields to a point, and pen colour 10 adds a colour to a solid. Each
    // kind is written once with and once without its extras, and the closing line proves that the
    // reader took exactly the bytes present.
    f.Count(5).NewClass("CDataTen").Point({100, 1, 0}, 1, 2).Tag(0x8001).Point({1, 1, 0}, 3, 4);
    f.NewClass("CDataSolid").Solid({1, 10, 0}).Tag(0x8004).Solid({1, 2, 0});
    f.NewClass("CDataSen").Line({}, 0, 0, 9, 9);
    ASSERT_EQ(Read(f.End()), JwwProblem::None);
    ASSERT_EQ(JwwTenArray.size(), 2u);
    EXPECT_EQ(JwwTenArray[0].ExtraCode, 7u);
    EXPECT_EQ(JwwTenArray[0].ExtraScale, 2);
    EXPECT_EQ(JwwTenArray[1].X, 3);
    // The second point has no extra fields and must show 0, not the 7 of the point before it. The
    // second solid's colour is checked for the same reason.
    EXPECT_EQ(JwwTenArray[1].ExtraCode, 0u);
    ASSERT_EQ(JwwSolidArray.size(), 2u);
    EXPECT_EQ(JwwSolidArray[0].Color, 0x00FF00u);
    EXPECT_EQ(JwwSolidArray[1].Color, 0u);
    ASSERT_EQ(JwwSenArray.size(), 1u);
    EXPECT_EQ(JwwSenArray[0].Y2, 9);
}

TEST_F(JwwReader, DimensionsAndBlockReferencesKeepTheStreamInStep) {
    for (const int version : {300, 419, 420, 600}) {
        SCOPED_TRACE(version);
        JwwFile f(version);
        // From version 420 on a dimension also holds two lines and four points with extra fields,
        // so 419 and 420 test both sides of that change.
        f.Count(3).NewClass("CDataSunpou").Dimension().NewClass("CDataBlock").BlockRef();
        f.NewClass("CDataSen").Line({}, 0, 0, 4, 4);
        ASSERT_EQ(Read(f.End()), JwwProblem::None);
        // The line and text inside the dimension stay in JwwSunpouArray. The single entry in
        // JwwSenArray is the separate line that ends the stream.
        EXPECT_EQ(Counts(), (std::vector<size_t>{1, 0, 0, 0, 0, 1, 1, 0, 0}));
        EXPECT_EQ(JwwSunpouArray[0].Line.X2, 50);
        EXPECT_EQ(JwwSunpouArray[0].Moji.Text, "50");
        EXPECT_EQ(JwwSenArray[0].X2, 4);
    }
}

TEST_F(JwwReader, ABlockDefinitionTakesItsMembersAndNoMore) {
    JwwFile f;
    // The definition announces two members, so the next two objects go to JwwBlockDefs.Items and
    // the line after them goes to the drawing again. Members take map indexes like other objects,
    // which is why CDataSen is class 3 here.
    f.Count(4).NewClass("CDataList").List("BOLT", 2); // class 1, object 2
    f.NewClass("CDataSen").Line({}, 0, 0, 1, 0);      // class 3, object 4
    f.NewClass("CDataTen").Point({}, 5, 5);           // class 5, object 6
    f.Tag(0x8003).Line({}, 0, 0, 7, 0);
    ASSERT_EQ(Read(f.End()), JwwProblem::None);
    ASSERT_EQ(JwwBlockDefs.Lists.size(), 1u);
    EXPECT_EQ(JwwBlockDefs.Lists[0].Name, "BOLT");
    EXPECT_EQ(JwwBlockDefs.Lists[0].Count, 2u);
    ASSERT_EQ(JwwBlockDefs.Items.size(), 2u);
    EXPECT_EQ(JwwBlockDefs.Kind(0), jkSen);
    EXPECT_EQ(JwwBlockDefs.Kind(1), jkTen);
    ASSERT_EQ(JwwSenArray.size(), 1u);
    EXPECT_EQ(JwwSenArray[0].X2, 7);
    EXPECT_TRUE(JwwTenArray.empty());
}

TEST_F(JwwReader, LongStringsHaveAWordLength) {
    // 300 is above 254, the longest length that fits the single byte, so both strings are written
    // as 0xFF and a 16-bit length. One sits in the header and one in an object, so both places are
    // covered.
    const std::string memo(300, 'm'), text(300, 't');
    JwwFile f(600, memo);
    f.Count(1).NewClass("CDataMoji").Text({}, 0, 0, 3, 0, text);
    ASSERT_EQ(Read(f.End()), JwwProblem::None);
    EXPECT_EQ(JwwHead.Strings.front(), memo);
    ASSERT_EQ(JwwMojiArray.size(), 1u);
    EXPECT_EQ(JwwMojiArray[0].Text, text);
}

// The count at the stream's start does not size anything: more objects than it says are all read, and a
// huge count allocates nothing.
TEST_F(JwwReader, ArraysGrowWhateverTheStreamCountSays) {
    for (const bool huge : {false, true}) {
        SCOPED_TRACE(huge);
        JwwFile f;
        if (huge)
            f.Tag(0xFFFF).b.I32(0x7FFFFFFF);
        else
            f.Count(1);
        f.NewClass("CDataSen").Line({}, 0, 0, 1, 0);
        for (int i = 2; i <= 3; ++i) f.Tag(0x8001).Line({}, 0, 0, i, 0);
        ASSERT_EQ(Read(f.End()), JwwProblem::None);
        ASSERT_EQ(JwwSenArray.size(), 3u);
        EXPECT_EQ(JwwSenArray[2].X2, 3);
        // Three lines need little room; a capacity taken from the count of 0x7FFFFFFF would be far
        // above this bound.
        EXPECT_LT(JwwSenArray.capacity(), 100u);
    }
}

TEST_F(JwwReader, DamagedFilesAreRefusedAndLeaveNothing) {
    const JwwFile whole = EveryKind(600).End();
    // The size of a file without objects is the offset at which the object count starts. From
    // there the count takes 2 bytes, the class tag 14 and the head 15, so the cut at 40 falls into
    // the first line's coordinates, which begin at 31.
    const size_t header = JwwFile(600).b.v.size();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        JwwProblem problem;
    };
    const std::vector<uint8_t>& v = whole.b.v;
    std::vector<uint8_t> wrongMagic = v;
    wrongMagic[0] = 'j';
    JwwFile unknownClass;
    // A good line comes before the unknown class, so the case also shows that objects already read
    // are dropped when the read fails.
    unknownClass.Count(2).NewClass("CDataSen").Line({}, 0, 0, 1, 0).NewClass("CDataImage").b.Zeros(40);
    // The cut at 10 leaves two of the version's four bytes. The cut 4 bytes before the end takes
    // off the closing tag and the last two bytes of the text.
    const Case cases[] = {
        {"empty", {}, JwwProblem::NotJww},
        {"half a magic", {v.begin(), v.begin() + 4}, JwwProblem::NotJww},
        {"wrong magic", wrongMagic, JwwProblem::NotJww},
        {"no version", {v.begin(), v.begin() + 10}, JwwProblem::Truncated},
        {"inside the header", {v.begin(), v.begin() + 3000}, JwwProblem::Truncated},
        {"inside the first line",
         {v.begin(), v.begin() + static_cast<long>(header) + 40},
         JwwProblem::Truncated},
        {"inside the last string", {v.begin(), v.end() - 4}, JwwProblem::Truncated},
        {"unknown class", unknownClass.b.v, JwwProblem::UnknownClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = folder / "damaged.jww";
        test_support::PutFile(path, c.bytes);
        EXPECT_EQ(JwwReadFile(path), c.problem);
        EXPECT_EQ(Counts(), (std::vector<size_t>(9, 0)));
    }
    // The unknown class is the last case of the table, so the name is still the one from that
    // read.
    EXPECT_EQ(JwwUnknownClass, "CDataImage");
    EXPECT_EQ(JwwReadFile(folder / "missing.jww"), JwwProblem::CannotOpen);
    EXPECT_EQ(JwwCheckHeader(folder / "missing.jww"), JwwProblem::CannotOpen);
}

} // namespace
