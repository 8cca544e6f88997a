#include "CanvasFixture.h"

#include "platform/Codec.h"

namespace {

using namespace test_support;

// The face of the next SetFont call.
std::string NextFace(const Calls& calls) {
    for (const std::string& call : calls)
        if (call.rfind("SetFont ", 0) == 0) return call.substr(8, call.rfind(' ', call.rfind(' ') - 1) - 8);
    return {};
}

using TextFaceTest = RecordingViewTest;

// Faces are looked up once per name, so a changed settings font or note font must still be seen at once.
TEST_F(TextFaceTest, ChangedFontsTakeEffectAtTheNextText) {
    view.SetPen(1, ltSolid, 1);
    view.DrawBufText(0, 0, 0, 20, "AB", false);
    EXPECT_EQ(NextFace(Take()), "Noto Sans Mono CJK JP");
    settings.Font = "ＭＳ 明朝";
    view.DrawBufText(0, 0, 0, 20, "AB", false);
    EXPECT_EQ(NextFace(Take()), "Noto Serif CJK JP");
    view.DrawNoteText(0, 0, 0, 20, "AB", Codec::Utf8ToCp932("ＭＳ Ｐゴシック"), false);
    EXPECT_EQ(NextFace(Take()), "Noto Sans CJK JP");
    view.DrawNoteText(0, 0, 0, 20, "AB", Codec::Utf8ToCp932("ＭＳ ゴシック"), false);
    EXPECT_EQ(NextFace(Take()), "Noto Sans Mono CJK JP");
    view.DrawNoteText(0, 0, 0, 20, "AB", "", false);
    EXPECT_EQ(NextFace(Take()), "Noto Serif CJK JP");
    view.DrawLabel(0, 0, 12, 1, "AB");
    EXPECT_EQ(NextFace(Take()), "Noto Serif CJK JP");
}

} // namespace
