/*
 * Tests the growing pools behind the drawing: entities, texts, and the colours used for new
 * entities. Indexes are handed out in order from 0 and stay valid as a pool grows, because records
 * refer to texts by index. Deleting only sets a flag, so a slot keeps its place.
 */
#include "DocumentFixture.h"

namespace {

using namespace test_support;

using EntityStore = DocumentTest;

TEST_F(EntityStore, FirstEntityIsIndexZeroAllZeroAndCountedInTheStatusPane) {
    EXPECT_EQ(doc.NewEntity(), 0);
    EXPECT_EQ(doc.EntityCount, 1);
    ASSERT_EQ(doc.statusTexts.size(), 1u);
    EXPECT_EQ(doc.statusTexts.back(), "L      1");
    static const tgDrawBase zero{};
    EXPECT_EQ(std::memcmp(&doc.Entities[0], &zero, sizeof zero), 0);

    EXPECT_EQ(doc.NewEntity(), 1);
    EXPECT_EQ(doc.statusTexts.back(), "L      2");
    // The number is right-aligned in seven columns after the L, so seven digits leave no blank.
    EXPECT_EQ(EntityCountText(1234567), "L1234567");
}

TEST_F(EntityStore, GrowingKeepsIndexesAndContentsAndNeverReusesASlot) {
    // Each line lies at y = i, so its content tells which index it was created with once the pool
    // has grown.
    for (int i = 0; i < 10001; ++i) ASSERT_EQ(doc.AddLine(1, 0, 1, 0, i, 5, i, false), i);
    EXPECT_EQ(doc.EntityCount, 10001);
    EXPECT_EQ(doc.Entities.size(), 10001u);
    EXPECT_EQ(doc.Entities[0].Geometry<LineGeom>().Y1, 0);
    EXPECT_EQ(doc.Entities[9999].Geometry<LineGeom>().Y2, 9999);
    EXPECT_EQ(doc.Entities[10000].Geometry<LineGeom>().Y1, 10000);

    doc.Entities[10000].Deleted = 1;
    EXPECT_EQ(doc.NewEntity(), 10001);
    EXPECT_EQ(doc.EntityCount, 10002);
}

TEST_F(EntityStore, TextPool) {
    EXPECT_EQ(doc.AddText(""), -1);
    EXPECT_EQ(doc.TextCount, 0);
    EXPECT_EQ(doc.GetText(-1), "");
    EXPECT_STREQ(doc.TextCStr(-1), "");

    EXPECT_EQ(doc.AddText("R5"), 0);
    EXPECT_EQ(doc.AddText("\x83\x65\x83\x4C\x83\x58\x83\x67"), 1); // CP932 bytes are kept as they are
    EXPECT_EQ(doc.TextCount, 2);
    EXPECT_EQ(doc.Texts.size(), 2u);
    EXPECT_EQ(doc.GetText(1), "\x83\x65\x83\x4C\x83\x58\x83\x67");
    EXPECT_EQ(doc.GetText(2), ""); // beyond the pool
    EXPECT_STREQ(doc.TextCStr(0), "R5");

    // Growing the pool while copying one of its own texts.
    for (int i = 0; i < 20000; ++i) doc.AddText(doc.GetText(0));
    // Two texts were there before, so the 20000 copies fill entries 2 to 20001.
    EXPECT_EQ(doc.GetText(20001), "R5");

    // Every use gets an entry of its own.
    const int a = doc.AddSymbol(0, 0, 0, 1, "BOLT.LVS", false);
    const int b = doc.AddSymbol(5, 0, 0, 1, "BOLT.LVS", false);
    EXPECT_NE(doc.Entities[a].Text1, doc.Entities[b].Text1);
}

TEST_F(EntityStore, ClassColoursFollowTheCurrentColourOrTheSettings) {
    EXPECT_EQ(doc.LineColor(), 0);
    EXPECT_EQ(doc.DimColor(), 3);
    EXPECT_EQ(doc.TextColor(), 12);

    settings.AutoPenDim = 7;
    EXPECT_EQ(doc.DimColor(), 7);

    // The current colour wins over the setting: DimColor gives 5 although AutoPenDim is still 7.
    attributes.CurColor = 5;
    EXPECT_EQ(doc.LineColor(), 5);
    EXPECT_EQ(doc.DimColor(), 5);
    EXPECT_EQ(doc.TextColor(), 5);
}

} // namespace
