/*
 * Drives command 6100, which moves one defining point of a note, leader, balloon or arrow. The
 * pick chooses both the entity and the point nearest to the click, pointer moves update a preview,
 * and the next point given is stored as one change. The tests compare the defining points before
 * and after, so an unwanted shift of another point is noticed too.
 */
#include "create/CommandFixture.h"

#include "display/DrawBuf.h"
#include "display/GeomPoints.h"

#include <utility>
#include <vector>

namespace {

using namespace test_support;

class NoteMove : public CommandFixture {
protected:
    // The defining points of an entity as (x, y) pairs.
    std::vector<std::pair<double, double>> Points(int index) const {
        // Pairs compare with ==, so whole point lists can be checked at once. The order is that of
        // GeomPoint, whose index is also the number of the moved point.
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < BandPointCount(form.Entities[index].Kind); ++k) {
            const tgPoint p = GeomPoint(form.Entities[index], k);
            points.emplace_back(p.X, p.Y);
        }
        return points;
    }
};

// The click picks the nearest of the note's points, the later one on a tie, never a farther one.
TEST_F(NoteMove, TheDefiningPointNearestToTheClickMoves) {
    const int note = form.AddNote(2, 0, 0, 0, 3.2, "N", {}, false, true);
    const int leader = form.AddLeaderNote(2, 1, {40, 40}, {0, -40}, "L", acOpen, false, true);
    const int balloon = form.AddBalloon(2, 1, {-60, 60}, {-100, 20}, 5, "1", acOpen, false, true);
    const int arrow2 = form.AddArrow2(2, 1, {140, 0}, {100, 0}, {120, 40}, acOpen, true);
    const int arrow3 = form.AddArrow3(2, 1, {60, -100}, {0, -100}, {20, -60}, {40, -60}, acOpen, true);
    const struct {
        int index;
        tgPoint click;
        int moved;
    } cases[] = {
        {note, {30, 30}, 0},     {leader, {2, -35}, 1},   {leader, {35, 40}, 0},  {leader, {20, 0}, 1},
        {balloon, {-62, 58}, 0}, {balloon, {-99, 21}, 1}, {arrow2, {120, 0}, 1},  {arrow2, {120, 35}, 2},
        {arrow2, {138, 1}, 0},   {arrow3, {30, -100}, 1}, {arrow3, {30, -60}, 3}, {arrow3, {21, -61}, 2},
        {arrow3, {58, -99}, 0},
    };
    // Ties show up at the midpoints: the click (20, 0) is equally far from the leader's (40, 40)
    // and (0, -40), so point 1 wins. For the four-point arrow, (30, -60) lies 10 from both points
    // 2 and 3, and 3 wins.
    for (const auto& c : cases) {
        auto expected = Points(c.index);
        expected[c.moved] = {-200, -200};
        Start(6100);
        Pick(c.index, c.click.X, c.click.Y);
        EXPECT_EQ(form.NoteMovePoint, c.moved) << c.click.X << ", " << c.click.Y;
        Click(-200, -200);
        EXPECT_EQ(Points(c.index), expected) << c.click.X << ", " << c.click.Y;
        // Puts the entity back, since several cases share it and their clicks count on the
        // original points.
        form.Undo();
    }
}

TEST_F(NoteMove, TheNoteFollowsThePointerUntilTheNewPointIsGiven) {
    const int leader = form.AddLeaderNote(2, 1, {40, 40}, {0, -40}, "L", acOpen, false, true);
    Start(6100);
    EXPECT_EQ(LastPrompt(), 0x6101);
    EXPECT_EQ(form.PickMask, pmNote | pmCurLayer);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1);
    Pick(leader, 0, -38);
    EXPECT_EQ(LastPrompt(), 0x6102);
    EXPECT_EQ(form.PickMask, 0x3F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    EXPECT_EQ(form.SelIndex, leader);
    // The picked note is held in SelIndex from here on, which frees PickIndex for the pick that
    // may give the new point.
    EXPECT_EQ(form.PickIndex, -1);
    EXPECT_EQ(Preview(), pkNoteMove);
    Move(-20, -60);
    Move(-30, -70);
    Snap(-80, -80);

    const auto g = form.Entities[leader].Geometry<LeaderNoteGeom>();
    EXPECT_EQ(g.TipX, -80);
    EXPECT_EQ(g.TipY, -80);
    EXPECT_EQ(g.TextX, 40);
    // The two pointer moves change the preview alone: the journal has a single change, made by the
    // snapped point.
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, leader}}));
    EXPECT_EQ(Preview(), pkNone);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
}

} // namespace
