#include "document/RecordArray.h"

#include <gtest/gtest.h>

namespace {

struct Record {
    int a = 0;
    double b = 0;
};

TEST(RecordArray, GrowsKeepingContentsAndStartsEveryElementAtZero) {
    RecordArray<Record> records;
    for (int i = 0; i < 5000; ++i) records.push_back({i, i * 0.5});
    records.push_back(records[10]); // an element of the array itself, which moves as it grows
    EXPECT_EQ(records.size(), 5001u);
    EXPECT_EQ(records[4999].a, 4999);
    EXPECT_EQ(records.back().a, 10);

    records.truncate(3);
    Record& added = records.emplace_back();
    EXPECT_EQ(added.a, 0);
    EXPECT_EQ(added.b, 0);
    EXPECT_EQ(records.size(), 4u);

    RecordArray<Record> copy = records;
    copy[0].a = 99;
    EXPECT_EQ(records[0].a, 0);
    EXPECT_EQ(copy.size(), 4u);

    records = {};
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(records.capacity(), 0u);
}

// Past a megabyte the array lives in mappings of its own that move as they grow: every element keeps
// its value across each move, and copies and moves of such an array own their blocks.
TEST(RecordArray, LargeArraysKeepTheirContentsAsTheyGrowAndMove) {
    RecordArray<Record> records;
    constexpr int count = 300000; // 4.8 MB
    for (int i = 0; i < count; ++i) records.push_back({i, i * 0.5});
    EXPECT_GE(records.capacity() * sizeof(Record), LargeBlockBytes);
    int wrong = 0;
    for (int i = 0; i < count; ++i) wrong += records[i].a != i || records[i].b != i * 0.5;
    EXPECT_EQ(wrong, 0);

    RecordArray<Record> copy = records;
    copy[count - 1].a = -1;
    EXPECT_EQ(records[count - 1].a, count - 1);
    RecordArray<Record> moved = std::move(copy);
    EXPECT_EQ(moved[count - 1].a, -1);
    EXPECT_EQ(moved[0].b, 0);
    moved = records; // a large block replaced by another
    EXPECT_EQ(moved[count - 1].a, count - 1);
}

} // namespace
