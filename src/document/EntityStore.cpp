/*
 * Keeps a drawing's entities and text strings in growing arrays and hands out their indices, with
 * -1 for failure. An item is appended first and counted afterwards, so a failed allocation shows a
 * message and leaves the count as it was. Texts are read back through a range check, and three
 * colour getters fall back from the current attribute to a setting.
 */
#include "document/DrawDocument.h"

#include "core/ConfigSettings.h"
#include "platform/UiService.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// Capacity grows by at least `block` entries and at least doubles.
void GrowIfFull(std::vector<std::string>& table, size_t block) {
    // With a block of 10000, an empty table asks for 10000 entries, then 20000, then 40000.
    if (table.size() == table.capacity())
        table.reserve(std::max(table.capacity() + block, 2 * table.capacity()));
}

void ShowPlainMessage(const char* text) {
    Ui().MessageBox(QString::fromUtf8(text), QCoreApplication::applicationName(), MsgButtons::Ok,
                    MsgIcon::None);
}

} // namespace

DrawDocument::DrawDocument(const CurrentAttributes& attributes, const ConfigSettings& settings)
    : attributes_(attributes), settings_(settings) {}

std::string EntityCountText(int count) {
    char text[32];
    std::snprintf(text, sizeof text, "L%7d", count);
    return text;
}

int DrawDocument::NewEntity() {
    try {
        Entities.GrowIfFull(10000);
        Entities.emplace_back();
    } catch (const std::bad_alloc&) {
        ShowPlainMessage("Memories are insufficient.");
        return -1;
    }
    EntityCount += 1;
    ShowEntityCount(EntityCountText(EntityCount));
    return EntityCount - 1;
}

// Replaces the whole array, so indices handed out earlier no longer denote the same entities; the
// count is taken anew from the size.
void DrawDocument::TakeEntities(RecordArray<tgDrawBase>&& entities) {
    Entities = std::move(entities);
    EntityCount = static_cast<int>(Entities.size());
    ShowEntityCount(EntityCountText(EntityCount));
}

int DrawDocument::AddText(std::string_view text) {
    // An empty text takes no slot: GetText turns the -1 back into an empty string.
    if (text.empty()) return -1;
    try {
        std::string copy(text); // text may lie in the pool itself, which may move as it grows
        GrowIfFull(Texts, 10000);
        Texts.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        ShowPlainMessage("文字列用メモリーの獲得に失敗しました。");
        return -1;
    }
    return TextCount++;
}

const std::string& DrawDocument::GetText(int index) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string empty;
    return (index >= 0 && index < TextCount) ? Texts[index] : empty;
}

const char* DrawDocument::TextCStr(int index) {
    // The copy keeps the pointer valid while the pool grows, but the next TextCStr call overwrites
    // it.
    textCStr_ = GetText(index);
    return textCStr_.c_str();
}

int DrawDocument::LineColor() const {
    // A current colour of -1 means none is chosen, so the line setting applies; DimColor and
    // TextColor work alike with their own settings.
    return attributes_.CurColor != -1 ? attributes_.CurColor : settings_.AutoPenLine;
}

int DrawDocument::DimColor() const {
    return attributes_.CurColor != -1 ? attributes_.CurColor : settings_.AutoPenDim;
}

int DrawDocument::TextColor() const {
    return attributes_.CurColor != -1 ? attributes_.CurColor : settings_.AutoPenText;
}
