/*
 * Checks the block pool and the doubly linked list by calling them and then reading their public
 * fields: Live and Slots of a pool, Head, Tail and Count of a list. The lists carry pointers to
 * ints, so an expected value such as {2, 3, 1, 3} is what the nodes' Data point to. Most list
 * tests build their input with Fill and compare the outcome through Items, which checks the links
 * as it reads. Lists made from a Fill by copying, mapping, cutting or selecting still point into
 * its array, so it has to outlive their use.
 */
#include "KernelTest.h"

#include "kernel/KrnMem.h"

#include <cstdlib>
#include <vector>

namespace {

using MemoryTest = KernelTest;
using ListTest = KernelTest;

// The items of a list, head to tail, checked against the links in both directions.
std::vector<int> Items(const Lst* list) {
    std::vector<int> items;
    const LstNod* prev = nullptr;
    for (const LstNod* n = list->Head; n; n = n->Next) {
        // prev trails the walk by one node and starts null, so the head must have a null Prev.
        // EXPECT is used because googletest's ASSERT macros need a function returning void.
        EXPECT_EQ(n->Prev, prev);
        items.push_back(*static_cast<int*>(n->Data));
        prev = n;
    }
    // For an empty list prev is still null here, so Tail must be null too.
    EXPECT_EQ(list->Tail, prev);
    EXPECT_EQ(list->Count, static_cast<int>(items.size()));
    return items;
}

// values[i] equals i, so a number in a test names both an item and its address. The order may hold
// 0 to 7 only; a number given twice makes two nodes sharing one pointer.
struct Fill {
    int values[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    Lst list;
    explicit Fill(std::initializer_list<int> order) {
        for (int v : order) AddLstTail(&list, &values[v]);
    }
    // Gives the address, not the value, because removal and search are handed the item's pointer.
    // f[7] is valid even when no node holds it.
    int* operator[](int i) { return &values[i]; }
};

// True for equal values as well: true means that a may stand before b.
bool Ascending(int* a, int* b) {
    return *a <= *b;
}

TEST_F(MemoryTest, ZeroByteRequestGetsABlock) {
    void* block = KrnAlloc(0);
    ASSERT_NE(block, nullptr);
    static_cast<char*>(block)[31] = 1; // 32 bytes are usable
    KrnFree(block);
    KrnFree(nullptr);
}

TEST_F(MemoryTest, PoolWithoutCapacityAllocatesAndFrees) {
    BlkPol pool;
    void* a = GetPolBlk(pool, 24);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.Live, 1);
    EXPECT_TRUE(pool.Slots.empty());
    // With no slots to cache in, the block is not kept; a null third argument means no clean
    // callback.
    PutPolBlk(a, pool, nullptr);
    EXPECT_EQ(pool.Live, 0);
    EXPECT_TRUE(pool.Slots.empty());
}

// A take that fails hands nothing out: Live stays as it was, so the pool still empties (raising
// Live before the allocation would leave a failed take counted for ever).
TEST_F(MemoryTest, FailedTakeIsNotLive) {
    BlkPol pool;
    SetPolCap(pool, 2);
    // A budget of 0 makes the next allocation fail and -1 lifts the limit, so it is restored
    // before the take that has to succeed.
    KrnAllocBudget = 0;
    EXPECT_EQ(GetPolBlk(pool, 24), nullptr);
    KrnAllocBudget = -1;
    EXPECT_EQ(pool.Live, 0);
    EXPECT_TRUE(pool.Slots.empty());
    void* a = GetPolBlk(pool, 24);
    // The same failure with one block out: Live must stay 1, or giving back a would not bring it
    // to 0 and flush the table.
    KrnAllocBudget = 0;
    EXPECT_EQ(GetPolBlk(pool, 24), nullptr);
    KrnAllocBudget = -1;
    EXPECT_EQ(pool.Live, 1);
    PutPolBlk(a, pool, nullptr);
    EXPECT_EQ(pool.Live, 0);
    EXPECT_TRUE(pool.Slots.empty());
}

// The callback receives only the block, so its count lives outside it and is reset before the
// first give-back.
int cleaned = 0;
void CountClean(void*) {
    ++cleaned;
}

TEST_F(MemoryTest, PoolCachesWhileBlocksAreOutAndFlushesWithTheLast) {
    BlkPol pool;
    SetPolCap(pool, 2);
    void* a = GetPolBlk(pool, 16);
    void* b = GetPolBlk(pool, 16);
    void* c = GetPolBlk(pool, 16);
    ASSERT_EQ(pool.Slots.size(), 2u);
    cleaned = 0;
    PutPolBlk(a, pool, CountClean);
    PutPolBlk(b, pool, CountClean);
    EXPECT_EQ(pool.Slots[0], a);
    EXPECT_EQ(pool.Slots[1], b);
    EXPECT_EQ(GetPolBlk(pool, 16), a); // a cached block is handed out again
    PutPolBlk(a, pool, CountClean);
    // Both slots hold a and b by now, so c finds no room in the cache. The count is four
    // give-backs plus two flushed blocks.
    PutPolBlk(c, pool, CountClean); // the last live block: the cache is flushed
    EXPECT_EQ(pool.Live, 0);
    EXPECT_TRUE(pool.Slots.empty());
    EXPECT_EQ(cleaned, 6); // each give-back cleans, and so does the flush of the two cached blocks
}

TEST_F(MemoryTest, CapacityChangedWhileBlocksAreOutStaysInsideTheTable) {
    BlkPol pool;
    SetPolCap(pool, 2);
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) blocks.push_back(GetPolBlk(pool, 16));
    SetPolCap(pool, 8); // the table of two slots stays until it is flushed
    // Two blocks fill the table and the other two find no slot. Going by the new capacity of 8
    // would write past the end of Slots.
    for (int i = 0; i < 4; ++i) PutPolBlk(blocks[i], pool, nullptr);
    EXPECT_EQ(pool.Slots.size(), 2u);
    SetPolCap(pool, 0); // a smaller capacity must not hide cached blocks from the flush
    PutPolBlk(blocks[4], pool, nullptr);
    EXPECT_TRUE(pool.Slots.empty());
    // The next table takes the new capacity.
    SetPolCap(pool, 3);
    void* d = GetPolBlk(pool, 16);
    EXPECT_EQ(pool.Slots.size(), 3u);
    PutPolBlk(d, pool, nullptr);
}

TEST_F(ListTest, InsertionAtTheEnds) {
    int a = 1, b = 2, c = 3;
    Lst* list = CreLst();
    ASSERT_NE(list, nullptr);
    // A null node is accepted as the position; in an empty list the new node becomes both ends.
    LstNod* na = InsLstAft(list, nullptr, &a);
    EXPECT_EQ(list->Head, na);
    EXPECT_EQ(list->Tail, na);
    InsLstBef(list, nullptr, &c); // appends
    AddLstEnd(list, &b, true);    // new first node
    // The steps give {1}, {1, 3}, {2, 1, 3}, then {2, 3, 1, 3}; the same item may sit in two
    // nodes.
    InsLstAft(list, list->Head, &c);
    EXPECT_EQ(Items(list), (std::vector<int>{2, 3, 1, 3}));
    EXPECT_EQ(LiveNodCnt, 4);
    DelLst(list);
}

TEST_F(ListTest, RemovalKeepsTheLinks) {
    Fill f({0, 1, 2, 3});
    RmvLstNod(&f.list, f.list.Head->Next);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{0, 2, 3}));
    RmvLstHead(&f.list);
    RmvLstTail(&f.list);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{2}));
    RmvLstNod(&f.list, f.list.Head);
    EXPECT_EQ(f.list.Head, nullptr);
    EXPECT_EQ(f.list.Tail, nullptr);
    EXPECT_EQ(f.list.Count, 0);
    // The list is empty here and the next call gets null; neither has an expectation, they only
    // have to return.
    RmvLstHead(&f.list);
    RmvLstNod(nullptr, nullptr);
}

TEST_F(ListTest, RemovalByItemAndRange) {
    Fill f({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(RmvLstData(&f.list, f[3]), 1);
    EXPECT_EQ(RmvLstData(&f.list, f[7]), 0);
    // The end node is excluded: from {0, 1, 2, 4, 5} the cut takes 1, 2 and 4 and stops before 5.
    // With a null last argument the nodes come back in a list that the test deletes.
    Lst* cut = CutLstRange(&f.list, f.list.Head->Next, FndLstNod(&f.list, f[5]), nullptr);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{0, 5}));
    EXPECT_EQ(Items(cut), (std::vector<int>{1, 2, 4}));
    // Null for both bounds means the whole list; the header remains for DelLst.
    RmvLstRange(cut, nullptr, nullptr);
    EXPECT_EQ(cut->Count, 0);
    DelLst(cut);
}

TEST_F(ListTest, Reordering) {
    Fill f({0, 1, 2, 3, 4});
    MovLstHead(&f.list, f.list.Tail);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{4, 0, 1, 2, 3}));
    MovLstTail(&f.list, f.list.Head);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{0, 1, 2, 3, 4}));
    RevLst(&f.list);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{4, 3, 2, 1, 0}));
    // The given node becomes the head and the order wraps round: {4, 3, 2, 1, 0} turned to 1 gives
    // {1, 0, 4, 3, 2}.
    EXPECT_EQ(RotLst(&f.list, FndLstNod(&f.list, f[1])), &f.list);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{1, 0, 4, 3, 2}));
    EXPECT_EQ(RotLst(&f.list, f.list.Head), &f.list);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{1, 0, 4, 3, 2}));
    EXPECT_EQ(RotLst(&f.list, nullptr), nullptr);
}

TEST_F(ListTest, CatMovesEveryNodeAndLeavesTheSecondEmpty) {
    Fill a({});
    Fill b({5, 6});
    CatLst(&a.list, &b.list);
    EXPECT_EQ(Items(&a.list), (std::vector<int>{5, 6}));
    EXPECT_EQ(b.list.Count, 0);
    EXPECT_EQ(b.list.Head, nullptr);
    // The count includes headers embedded in other objects, here those of a and b.
    EXPECT_EQ(LiveLstCnt, 2); // the second header stays allocated
}

TEST_F(ListTest, CopiesShareTheItems) {
    Fill f({2, 1});
    Lst* dup = DupLst(&f.list);
    Lst* cpy = CpyLst(&f.list, nullptr);
    // Each item maps to its successor in the array, 2 to 3 and 1 to 2.
    Lst* mapped = MapLst<int>(&f.list, [&](int* v) { return f[*v + 1]; });
    EXPECT_EQ(Items(dup), (std::vector<int>{2, 1}));
    EXPECT_EQ(Items(cpy), (std::vector<int>{2, 1}));
    EXPECT_EQ(Items(mapped), (std::vector<int>{3, 2}));
    EXPECT_EQ(CpyLst(nullptr, nullptr), nullptr);
    // Unlike CpyLst with two nulls, DupLst turns a null list into an empty one that must be
    // deleted.
    Lst* empty = DupLst(nullptr);
    EXPECT_EQ(GetLstCnt(empty), 0);
    for (Lst* l : {dup, cpy, mapped, empty}) DelLst(l);
}

TEST_F(ListTest, SelectionThatFindsNothingFreesOnlyItsOwnList) {
    Fill f({1, 3, 5});
    auto even = [](int* v, int) { return *v % 2 == 0; };
    EXPECT_EQ(SelLst<int>(&f.list, even, 0, nullptr), nullptr);
    Lst target;
    // Null means that nothing was found, even when a target was passed, so the result cannot stand
    // in for the target.
    EXPECT_EQ(SelLst<int>(&f.list, even, 0, &target), nullptr);
    EXPECT_EQ(target.Count, 0); // the caller's list is still there and usable
    AddLstTail(&target, f[0]);
    auto odd = [](int* v, int) { return *v % 2 == 1; };
    EXPECT_EQ(SelLst<int>(&f.list, odd, 0, &target), &target);
    EXPECT_EQ(Items(&target), (std::vector<int>{0, 1, 3, 5}));
}

TEST_F(ListTest, FindTwoItems) {
    Fill f({1, 2, 1, 3});
    LstNod* na = nullptr;
    LstNod* nb = nullptr;
    EXPECT_EQ(FndLstNod2(&f.list, f[1], f[3], &na, &nb), 1);
    EXPECT_EQ(na, f.list.Tail->Prev); // the last node holding a wins
    EXPECT_EQ(nb, f.list.Tail);
    // Both items are in the list, but 3 stands after 2 and the answer is 0: the result is not
    // simply that both were found.
    EXPECT_EQ(FndLstNod2(&f.list, f[3], f[2], &na, &nb), 0);
    LstNod* untouched = nullptr;
    EXPECT_EQ(FndLstNod2(&f.list, f[7], f[2], &untouched, &nb), 0);
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(ListTest, SortsAreStable) {
    // Items compared by value / 2: 2 and 3 are equal, as are 4 and 5.
    Fill f({5, 2, 4, 3, 0});
    // The keys of 5, 2, 4, 3, 0 are 2, 1, 2, 1, 0, so 2 stays before 3 and 5 before 4.
    SrtLst<int>(&f.list, [](int* a, int* b) { return *a / 2 <= *b / 2; });
    EXPECT_EQ(Items(&f.list), (std::vector<int>{0, 2, 3, 5, 4}));
    Fill one({4});
    SrtLst<int>(&one.list, [](int*, int*) -> bool {
        ADD_FAILURE() << "no pass on one node";
        return true;
    });
    Fill g({3, 1});
    SrtLstArg<int>(
        &g.list, [](int* a, int* b, int dir) { return dir * *a <= dir * *b; }, -1);
    EXPECT_EQ(Items(&g.list), (std::vector<int>{3, 1}));
}

TEST_F(ListTest, SortedInsertion) {
    Fill f({1, 3, 5});
    InsLstSrt(&f.list, f[4], Ascending);
    InsLstSrt(&f.list, f[7], Ascending);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{1, 3, 4, 5, 7}));
    Lst empty;
    InsLstSrt(&empty, f[2], Ascending);
    EXPECT_EQ(Items(&empty), (std::vector<int>{2}));
}

TEST_F(ListTest, MergeTakesEveryNodeOfTheSecondList) {
    Fill a({1, 4, 6});
    Fill b({0, 2, 3, 5, 7});
    MrgLst<int>(&a.list, &b.list, [](int* x, int* y) { return *x < *y; });
    EXPECT_EQ(Items(&a.list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(b.list.Count, 0); // b no longer holds the nodes it gave away
    EXPECT_EQ(b.list.Head, nullptr);
    Fill c({});
    // Deliberately unsorted: merged into an empty list, the nodes are taken over in the order they
    // have.
    Fill d({2, 1});
    MrgLst<int>(&c.list, &d.list, [](int* x, int* y) { return *x < *y; });
    EXPECT_EQ(Items(&c.list), (std::vector<int>{2, 1}));
}

TEST_F(ListTest, NearestNeighbourOrder) {
    // Points on a line, ordered greedily from the one nearest to 4.
    Fill f({0, 7, 2, 5, 3});
    auto dist = [](int* a, int* b) { return static_cast<double>(std::abs(*a - *b)); };
    int from = 4;
    // From 4, both 5 and 3 are 1 away and 5 wins, being earlier in the list; from 5, 7 beats 3 in
    // the same way at distance 2. Then 3, 2 and 0 follow.
    SrtLstNear<int>(&f.list, f.list.Head, dist, &from);
    EXPECT_EQ(Items(&f.list), (std::vector<int>{5, 7, 3, 2, 0}));
    Fill g({6, 2, 1});
    from = 1;
    SrtLstNear<int>(&g.list, nullptr, dist, &from); // with a null start only the front moves
    EXPECT_EQ(Items(&g.list), (std::vector<int>{1, 2, 6}));
    // Without a point to measure from, the order stays as it is.
    MinLstFront<int>(&g.list, nullptr, dist, static_cast<int*>(nullptr));
    EXPECT_EQ(Items(&g.list), (std::vector<int>{1, 2, 6}));
}

TEST_F(ListTest, AccessorsTakeNull) {
    EXPECT_EQ(GetLstHead(nullptr), nullptr);
    EXPECT_EQ(GetLstSecond(nullptr), nullptr);
    EXPECT_EQ(GetLstTailData(nullptr), nullptr);
    EXPECT_EQ(GetLstCnt(nullptr), 0);
    EXPECT_EQ(GetNodData(nullptr), nullptr);
    Fill f({1, 2});
    EXPECT_EQ(GetNodNextCyc(f.list.Tail, &f.list), f.list.Head);
    EXPECT_EQ(*static_cast<int*>(GetNodData(GetLstSecond(&f.list))), 2);
    DelLst(nullptr);
    DelLstFn<int>(nullptr, [](int*) {});
    int visits = 0;
    ForLstArg<int>(
        &f.list, [](int* v, int* sum) { *sum += *v; }, &visits);
    // Despite its name, visits holds the sum of the items, 1 + 2.
    EXPECT_EQ(visits, 3);
    EXPECT_TRUE(AllLst<int>(&f.list, [](int* v) { return *v > 0; }));
    // The predicate would refuse any item, so true shows that a null list counts as having none.
    EXPECT_TRUE(AllLst<int>(nullptr, [](int*) { return false; }));
}

} // namespace
