/*
 * Walks the stretch of a JWW file between the version word and the object stream, leaving the
 * stream at the object count. The code seeks no offset, so the sizes and order of the skips must
 * match the version's layout exactly: one wrong width shifts the later header reads and the
 * objects behind them.
 */
#include "files/jww/JwwReader.h"
#include "files/jww/JwwStream.h"

// The header's layout differs between versions: a few items are new in version 300 and a block of
// printer pens and line types in version 420.

namespace {

void Strings(JwwStream& in, size_t n, std::vector<std::string>& out) {
    for (size_t i = 0; i < n; ++i) out.push_back(in.CountedString());
}

} // namespace

void JwwReadHeader(JwwStream& in, uint32_t version, JWWHead& head) {
    const bool v300 = version >= 300, v420 = version >= 420;
    head.Strings.push_back(in.CountedString());
    in.SkipDwords(2);
    in.Skip(16 * 148);
    in.SkipDwords(14 + 7);
    in.SkipDoubles(3);
    in.SkipDwords(2);
    in.SkipDoubles(5);
    // Brings Strings to 273 entries, provided the head came in empty.
    Strings(in, 256 + 16, head.Strings);
    in.SkipDoubles(2);
    in.SkipDwords(1);
    in.SkipDoubles(1);
    if (v300) in.SkipDoubles(2);
    in.SkipDwords(1);
    in.SkipDoubles(6);
    // 112 bytes from version 300 on, 96 before.
    in.Skip(4 * (v300 ? 28 : 24));
    if (v300) {
        in.Skip(4 * 28);
        in.SkipDoubles(3);
        in.SkipDwords(1);
        in.SkipDoubles(3);
        in.SkipDwords(1);
    }
    in.Skip(10 * 8 + 8 + 10 * 8 + 10 * 16 + 8 * 16 + 5 * 20 + 4 * 16);
    in.SkipDwords(11 + 5);
    in.SkipDoubles(9);
    in.SkipDwords(2);
    if (v420) {
        in.SkipDoubles(257);
        // Names vary in length, so the records have to be walked rather than skipped as a block.
        for (int i = 0; i < 257; ++i) {
            JWWPrtPen2& pen = head.PrtPens.emplace_back();
            pen.Name = in.CountedString();
            pen.Value1 = in.Int();
            pen.Value2 = in.Int();
            pen.Value3 = in.Double();
        }
        in.Skip(33 * 16);
        for (int i = 0; i < 33; ++i) {
            JWWLType4& type = head.LineTypes.emplace_back();
            type.Name = in.CountedString();
            type.Value = in.Int();
            for (double& v : type.Values) v = in.Double();
        }
    }
    in.Skip(10 * 28);
    in.SkipDoubles(3);
    in.SkipDwords(2);
    in.SkipDoubles(2);
    in.SkipDwords(1);
    in.SkipDoubles(6);
}
