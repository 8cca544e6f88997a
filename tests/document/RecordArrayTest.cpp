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

} // namespace
