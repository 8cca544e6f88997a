/*
 * Keeps the page and layer tables of a drawing, and with them the page and layer numbers stored in
 * its entities. Entities refer to a page and a layer by position, so deleting or moving a layer
 * has to renumber the entities of the current page in the same step. CurPage and CurLayer are the
 * shared state: the layer methods work on the page that CurPage selects and do nothing useful
 * without one. DeleteLayer, MoveLayer and CopyLayer end with CheckPageLayer, which marks as
 * deleted what still points outside the tables.
 */
#include "document/DrawDocument.h"

#include "core/ConfigSettings.h"
#include "core/Program.h"
#include "platform/UiService.h"

#include <algorithm>

namespace {

// The layer number goes in front of the text, which is why the texts start with a colon. It is
// shown as passed, counted from 0.
void ShowLayerMessage(int number, const char* text) {
    Ui().MessageBox(QString::number(number) + QString::fromUtf8(text), Program::MsgCaption, MsgButtons::Ok,
                    MsgIcon::Error);
}

// The layer number an entity on `layer` gets when layer `from` moves to position `to`.
int MovedLayer(int layer, int from, int to) {
    // With from 1 and to 3, layer 1 becomes 3, 2 becomes 1 and 3 becomes 2, while 0 and 4 keep
    // their numbers.
    if (layer == from) return to;
    if (from < to && layer > from && layer <= to) return layer - 1;
    if (to < from && layer >= to && layer < from) return layer + 1;
    return layer;
}

} // namespace

// The pointer leads into Pages, so it must not be kept across a call that adds or removes pages.
tgPage* DrawDocument::CurrentPage() {
    return (CurPage >= 0 && CurPage < static_cast<int>(Pages.size())) ? &Pages[CurPage] : nullptr;
}

const tgPage* DrawDocument::CurrentPage() const {
    return (CurPage >= 0 && CurPage < static_cast<int>(Pages.size())) ? &Pages[CurPage] : nullptr;
}

void DrawDocument::NewDrawing(const std::filesystem::path& fileName) {
    Caption = fileName;
    Caption.replace_extension(".lv1");
    CaptionChanged();
    // The tables give their memory back: the last drawing may have been a large one.
    Entities = {};
    EntityCount = 0;
    Modified = false;
    Curves = {};
    Hatches = {};
    Texts = {};
    TextCount = 0;
    Pages.clear();
    ClearUndo();
    CurPage = 0; // the only page
    // Pages is empty here, so the new page gets index 0 and matches CurPage. FillLayerTab needs
    // that page to exist.
    AddPage({});
    FillLayerTab();
    FocusView();
}

// Returns the index of the new page without making it current; CurPage is left to the caller.
int DrawDocument::AddPage(std::string_view name) {
    const int index = static_cast<int>(Pages.size());
    tgPage& page = Pages.emplace_back();
    page.Name = name.empty() ? "Page" + std::to_string(index) : std::string(name);
    // The setting may hold any int, but a page knows only 0 to 4: a 7 is stored as 4, a -1 as 0.
    page.PaperSize = static_cast<uint8_t>(std::clamp(settings_.PaperSize, 0, 4));
    page.PaperDirection = settings_.PaperDirection ? 1 : 0;
    page.Layers.push_back({"Layer0", 1});
    CurLayer = 0;
    return index;
}

// Returns the index of the new layer, or -1 when there is no current page. The index also numbers
// the default name, so the third layer becomes Layer2.
int DrawDocument::AddLayer(std::string_view name) {
    tgPage* page = CurrentPage();
    if (!page) return -1;
    const int index = static_cast<int>(page->Layers.size());
    const std::string& layerName =
        page->Layers.emplace_back(name.empty() ? "Layer" + std::to_string(index) : std::string(name), 1).Name;
    AppendLayerTab(layerName, true);
    SelectLayerTab(index);
    Modified = true;
    return index;
}

void DrawDocument::FillLayerTab() {
    ClearLayerTabs();
    if (const tgPage* page = CurrentPage())
        for (const tgLayer& layer : page->Layers) AppendLayerTab(layer.Name, true);
    CurLayer = 0;
    SelectLayerTab(0);
}

// Refreshes the tabs by position and returns the layer count, whereas FillLayerTab rebuilds them
// and goes back to layer 0.
int DrawDocument::UpdateLayerTab() {
    const tgPage* page = CurrentPage();
    if (!page) return 0;
    for (size_t i = 0; i < page->Layers.size(); ++i)
        SetLayerTab(static_cast<int>(i), page->Layers[i].Name, page->Layers[i].Visible != 0);
    return static_cast<int>(page->Layers.size());
}

// Returns null for a layer outside the current page. The pointer leads into the layer vector and
// is good only until layers are added or removed.
tgLayer* DrawDocument::SetLayerVisible(int layer, bool visible) {
    tgPage* page = CurrentPage();
    if (!page || layer < 0 || layer >= static_cast<int>(page->Layers.size())) return nullptr;
    page->Layers[layer].Visible = visible ? 1 : 0;
    return &page->Layers[layer];
}

// Gives 0 without a current page, so the range checks in DeleteLayer and MoveLayer then refuse
// every number and the code after them can use CurrentPage() untested.
int DrawDocument::LayerCount() const {
    const tgPage* page = CurrentPage();
    return page ? static_cast<int>(page->Layers.size()) : 0;
}

bool DrawDocument::DeleteLayer(int layer) {
    const int count = LayerCount();
    if (layer < 0 || layer >= count) {
        ShowLayerMessage(layer, "：削除番号が不正です。");
        return false;
    }
    // A page keeps at least one layer.
    if (count < 2) return false;
    // Entities already marked deleted are renumbered too. Deleting layer 1 of four marks its
    // entities deleted and turns 2 into 1 and 3 into 2.
    for (tgDrawBase& e : Entities) {
        if (e.Page != CurPage) continue;
        if (e.Layer == layer)
            e.Deleted = 1;
        else if (e.Layer > layer)
            e.Layer = static_cast<int16_t>(e.Layer - 1);
    }
    // The current layer stays the same layer where it survives; deleting it leaves the one that took
    // its place current, or the new last one.
    if (CurLayer > layer) CurLayer -= 1;
    // count is still the old number of layers, so count - 2 is the last index after the erase:
    // deleting current layer 3 of four leaves 2 current.
    CurLayer = std::clamp(CurLayer, 0, count - 2);
    std::vector<tgLayer>& layers = CurrentPage()->Layers;
    layers.erase(layers.begin() + layer);
    layers[CurLayer].Visible = 1;
    // The images in the journal carry the old layer numbers, and an undo would write them back.
    ClearUndo();
    CheckPageLayer();
    Modified = true;
    return true;
}

void DrawDocument::MoveLayer(int from, int to) {
    const int count = LayerCount();
    if (from < 0 || from >= count) return ShowLayerMessage(from, "：移動元の番号が不正です。");
    if (to < 0 || to >= count) return ShowLayerMessage(to, "：移動先の番号が不正です。");
    if (from == to) return ShowLayerMessage(from, "：移動元と移動先の番号が同じです。");

    std::vector<tgLayer>& layers = CurrentPage()->Layers;
    // Rotating shifts the layers in between by one and keeps their order: moving 1 to 3 turns A B
    // C D into A C D B. MovedLayer applies the same shift to the numbers.
    if (from < to)
        std::rotate(layers.begin() + from, layers.begin() + from + 1, layers.begin() + to + 1);
    else
        std::rotate(layers.begin() + to, layers.begin() + from, layers.begin() + from + 1);
    layers[to].Visible = 1;

    const auto renumber = [&](tgDrawBase& e) {
        if (e.Page == CurPage) e.Layer = static_cast<int16_t>(MovedLayer(e.Layer, from, to));
    };
    for (tgDrawBase& e : Entities) renumber(e);
    // Replay copies a change record's image back whole, so the images need the new numbers as
    // well, or an undo would put the entity on the wrong layer.
    for (tgUndo& record : UndoList) renumber(record.Image);
    for (tgUndo& record : RedoList) renumber(record.Image);

    CurLayer = to;
    CheckPageLayer();
    Modified = true;
}

void DrawDocument::CopyLayer() {
    const tgPage* page = CurrentPage();
    const int source = CurLayer;
    if (!page || source < 0 || source >= static_cast<int>(page->Layers.size())) return;
    // Taken before the first copy is added, so the loop doesn't visit its own copies.
    const int copied = EntityCount;
    const int layer = AddLayer(page->Layers[source].Name + "1");
    CurLayer = layer;

    for (int i = 0; i < copied; ++i) {
        // Worked on as a value, since the tables may grow before it is stored.
        tgDrawBase e = Entities[i];
        if (e.Deleted || e.Page != CurPage || e.Layer != source) continue;
        if (e.Kind == ekCurve) {
            CurveGeom g = e.Geometry<CurveGeom>();
            if (g.Block < 0 || g.Block >= static_cast<int>(Curves.size())) continue;
            // The record holds only an index into Curves. Without a block of its own the copy
            // would share its points with the source; hatchings get their own list for the same
            // reason.
            Curves.push_back(Curves[g.Block]);
            g.Block = static_cast<int32_t>(Curves.size() - 1);
            e.SetGeometry(g);
        } else if (e.Kind == ekHatch) {
            HatchGeom g = e.Geometry<HatchGeom>();
            if (g.List < 0 || g.List >= static_cast<int>(Hatches.size())) continue;
            Hatches.push_back(tgP2Array(Hatches[g.List]));
            g.List = static_cast<int32_t>(Hatches.size() - 1);
            e.SetGeometry(g);
        }
        const int slot = NewEntity();
        // No slot left: the copies made so far stay.
        if (slot < 0) break;
        e.Page = static_cast<int16_t>(CurPage);
        e.Layer = static_cast<int16_t>(layer);
        e.Text1 = AddText(GetText(e.Text1));
        e.Text2 = AddText(GetText(e.Text2));
        e.Text3 = AddText(GetText(e.Text3));
        e.Trap = e.Deleted = e.Mark = 0;
        Entities[slot] = e;
    }
    CheckPageLayer();
    Modified = true;
}

void DrawDocument::CheckPageLayer() {
    enum { None, PageCase, LayerCase } found = None;
    const int pageCount = static_cast<int>(Pages.size());
    for (tgDrawBase& e : Entities) {
        if (e.Deleted) continue;
        // The page is tested first because the layer test indexes Pages with it.
        if (e.Page < 0 || e.Page >= pageCount) {
            e.Deleted = 1;
            found = PageCase;
        } else if (e.Layer < 0 || e.Layer >= static_cast<int>(Pages[e.Page].Layers.size())) {
            e.Deleted = 1;
            found = LayerCase;
        }
    }
    // One message covers the whole pass, however many entities were marked; it names the case
    // found last.
    if (found == None) return;
    Ui().MessageBox(QString::fromUtf8(found == PageCase ? "ページオーバー要素を発見しましたが削除しました。"
                                                        : "レイヤオーバー要素を発見しましたが削除しました。"),
                    Program::MsgCaption, MsgButtons::Ok, MsgIcon::Warning);
}
