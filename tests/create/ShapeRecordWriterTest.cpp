#include "create/ShapeRecordWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The stored text and its length field for texts around the longest a reader takes.
TEST(ShapeRecordWriter, TextsAreCutToWhatAReaderTakesWithoutSplittingACharacter) {
    const struct {
        std::string text;
        size_t stored;
    } cases[] = {
        {std::string(255, 'a'), 255},
        {std::string(300, 'a'), 255},
        {std::string(254, 'a') + "\x82\xa0", 254}, // the double-byte character would end at 256
        {std::string(253, 'a') + "\x82\xa0", 255},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        ByteWriter out(bytes);
        tgShapeRec rec;
        rec.Kind = skText;
        WriteShapeRecord(out, rec, c.text, "");
        ASSERT_EQ(bytes.size(), 56 + c.stored + 1) << c.text.size();
        EXPECT_EQ(bytes[4] | bytes[5] << 8, int(c.stored));
        EXPECT_EQ(std::string(bytes.begin() + 56, bytes.end() - 1), c.text.substr(0, c.stored));
        EXPECT_EQ(bytes.back(), 0);
    }
}

} // namespace
