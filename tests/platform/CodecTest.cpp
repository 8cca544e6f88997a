#include "platform/Codec.h"

#include <gtest/gtest.h>

namespace {

struct Sample {
    const char* name;
    std::string cp932;
    const char* utf8;
};

TEST(Codec, RoundTripsJapaneseText) {
    const Sample samples[] = {
        {"kanji", "\x8a\xbf\x8e\x9a", "漢字"},
        {"half-width katakana", "\xb1\xb2\xb3", "ｱｲｳ"},
        // Second byte 0x5C (the ASCII backslash) must stay part of its character.
        {"second byte 0x5C", "\x95\x5c\x83\x5c\x94\x5c", "表ソ能"},
        {"ascii with backslash", "C:\\DRAW\\a.lv1", "C:\\DRAW\\a.lv1"},
        {"mixed", "X\x82\xa0Y", "XあY"},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(Codec::Cp932ToUtf8(s.cp932), s.utf8);
        EXPECT_EQ(Codec::Utf8ToCp932(s.utf8), s.cp932);
        EXPECT_EQ(Codec::FromQString(Codec::ToQString(s.cp932)), s.cp932);
    }
}

TEST(Codec, ReplacesWhatCannotBeConverted) {
    EXPECT_EQ(Codec::Cp932ToUtf8(std::string("A\x82")), "A?"); // truncated double-byte character
    EXPECT_EQ(Codec::Utf8ToCp932("A\xF0\x9F\x98\x80"
                                 "B"),
              "A?B"); // no CP932 form
}

// What a drawing text would lose is told character by character, and a file name that would come back
// as another name is told apart from one that comes back whole, with the characters that change it.
TEST(Codec, NamesTheCharactersCp932CannotHoldWhole) {
    struct Case {
        const char* text;
        const char* unconvertible; // each once, in the order they first stand
        bool whole;
        const char* notWhole; // the unconvertible ones and those held in another form
    };
    const Case cases[] = {
        {"⌀8 穴 2個 𠮷田 ①", "⌀𠮷", false, "⌀𠮷"},
        {"𠮷⌀𠮷 ⌀😀", "𠮷⌀😀", false, "𠮷⌀😀"},
        {"φ8 穴 2個 吉田 ①", "", true, ""},
        {"C:\\DRAW\\表.lv1", "", true, ""},
        // WAVE DASH is held as FULLWIDTH TILDE, MINUS SIGN as FULLWIDTH HYPHEN-MINUS: another name
        {"〜テスト−1.lv1", "", false, "〜−"},
        {"Ø ø ∅ 〜", "Øø∅", false, "Øø∅〜"},
        {"", "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Codec::Unconvertible(text), QString::fromUtf8(c.unconvertible));
        EXPECT_EQ(Codec::HoldsWhole(text), c.whole);
        EXPECT_EQ(Codec::NotHeldWhole(text), QString::fromUtf8(c.notWhole));
    }
}

TEST(Codec, LeadBytes) {
    EXPECT_TRUE(Codec::IsLeadByte(0x81));
    EXPECT_TRUE(Codec::IsLeadByte(0x9F));
    EXPECT_TRUE(Codec::IsLeadByte(0xE0));
    EXPECT_TRUE(Codec::IsLeadByte(0xFC));
    EXPECT_FALSE(Codec::IsLeadByte(0xA0));
    EXPECT_FALSE(Codec::IsLeadByte(0xB1)); // half-width katakana is one byte
    EXPECT_FALSE(Codec::IsLeadByte('\\'));
}

} // namespace
