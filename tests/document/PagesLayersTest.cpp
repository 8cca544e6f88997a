/*
 * Tests the operations that change the layers and pages of a drawing as a whole: starting a new
 * one, and adding, moving, copying and deleting layers. Entities refer to their page and layer by
 * number, so an operation that shifts layers must renumber the entities too, and the tests compare
 * both sides. Deleting a layer only marks its entities as deleted, which keeps their indexes
 * usable afterwards. The fixture records layer tabs and message boxes, so refusals can be checked
 * by their text. CheckPageLayer is the final sweep for entities whose numbers point nowhere.
 */
#include "DocumentFixture.h"
#include "core/Program.h"

#include "app/mainform/MainForm.h"

namespace {

using namespace test_support;

using Layers = DocumentTest;
using Strings = std::vector<std::string>;

// Collects the layer numbers in the order of the given indexes, so that one comparison shows how a
// whole group was renumbered.
std::vector<int> LayersOf(const RecordingDocument& doc, std::initializer_list<int> indexes) {
    std::vector<int> layers;
    for (int i : indexes) layers.push_back(doc.Entities[i].Layer);
    return layers;
}

TEST_F(Layers, NewDrawingLeavesOnePageWithOneLayerAndNothingElse) {
    doc.AddLayer("extra");
    doc.AddNote(12, 0, 0, 0, 3, "text", "", false, false);
    doc.AddCurve(0, 0, 1, std::vector<tgPoint>{{0, 0}, {1, 1}}, false, false);
    doc.AddHatch(0, 0, 1, {{0, 0, 1, 1}}, false);
    // Leaves a closed undo group behind, so that the zero undo counts checked below prove a reset.
    doc.PushUndo(uoAdd, 0);
    doc.EndUndoGroup();
    settings.PaperSize = 3;
    settings.PaperDirection = false;
    doc.CurPage = 2;

    doc.NewDrawing("/drawings/Import.DXF");
    // The caption keeps the folder and base name of the imported drawing but takes the extension
    // .lv1.
    EXPECT_EQ(doc.Caption, "/drawings/Import.lv1");
    ASSERT_EQ(doc.Pages.size(), 1u);
    const tgPage& page = doc.Pages[0];
    EXPECT_EQ(page.Name, "Page0");
    EXPECT_EQ(page.FrameName, "");
    // Paper size and direction come from the settings changed above, while both scales start at 1.
    EXPECT_EQ(page.PaperSize, 3);
    EXPECT_EQ(page.PaperDirection, 0);
    EXPECT_EQ(page.DrawScale, 1.0);
    EXPECT_EQ(page.DimScale, 1.0);
    EXPECT_EQ(page.Visible, 1);
    ASSERT_EQ(page.Layers.size(), 1u);
    EXPECT_EQ(page.Layers[0].Name, "Layer0");
    EXPECT_EQ(page.Layers[0].Visible, 1);
    EXPECT_EQ(doc.EntityCount + doc.TextCount, 0);
    EXPECT_TRUE(doc.Entities.empty() && doc.Texts.empty() && doc.Curves.empty() && doc.Hatches.empty());
    EXPECT_EQ(doc.UndoCount + doc.RedoCount + doc.UndoGroup + doc.RedoGroup, 0);
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.CurPage, 0);
    EXPECT_EQ(doc.CurLayer, 0);
    EXPECT_EQ(doc.tabs, (std::vector<std::pair<std::string, bool>>{{"Layer0", true}}));
    EXPECT_EQ(doc.selectedTab, 0);
    EXPECT_EQ(doc.captionChanges, 2);
    EXPECT_EQ(doc.focusRequests, 2);
}

TEST_F(Layers, AddLayerNamesByIndexAndAddsASelectedTab) {
    SetLayers({"A", "B", "C"});
    doc.FillLayerTab();
    // Building the layers may set the flag, so it is cleared here to make sure that the check
    // below sees only what the adds do.
    doc.Modified = false;
    // An empty name is replaced by Layer plus the new index: with three layers present this gives
    // Layer3.
    EXPECT_EQ(doc.AddLayer(""), 3);
    EXPECT_EQ(doc.AddLayer("Parts"), 4);
    EXPECT_EQ(LayerNames(), (Strings{"A", "B", "C", "Layer3", "Parts"}));
    EXPECT_EQ(doc.tabs.back().first, "Parts");
    EXPECT_EQ(doc.selectedTab, 4);
    EXPECT_EQ(doc.CurLayer, 0); // the caller decides
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.AddPage(""), 1);
    EXPECT_EQ(doc.Pages[1].Name, "Page1");
}

TEST_F(Layers, TabsFollowTheLayers) {
    SetLayers({"A", "B"});
    doc.FillLayerTab();
    ASSERT_NE(doc.SetLayerVisible(1, false), nullptr);
    // With two layers, index 2 is out of range and the result is null.
    EXPECT_EQ(doc.SetLayerVisible(2, false), nullptr);
    // Renaming the layer directly does not go through the tab, so UpdateLayerTab has to carry the
    // name over. The hidden state of B must survive that.
    doc.Pages[0].Layers[0].Name = "Outline";
    EXPECT_EQ(doc.UpdateLayerTab(), 2);
    EXPECT_EQ(doc.tabs, (std::vector<std::pair<std::string, bool>>{{"Outline", true}, {"B", false}}));
    EXPECT_EQ(doc.LayerCount(), 2);
}

TEST_F(Layers, MoveLayerRenumbersEntitiesAndBringsTheLayerToItsPlace) {
    SetLayers({"L0", "L1", "L2"});
    const int a = LineOn(0), b = LineOn(1), c = LineOn(2), gone = LineOn(2, 5);
    doc.Entities[gone].Deleted = 1;
    doc.AddPage("");
    doc.Entities[a].Page = 1; // an entity of another page keeps its numbers
    doc.Pages[0].Layers[2].Visible = 0;
    doc.Modified = false;

    // Layer 2 goes to 0, 0 to 1 and 1 to 2. So b moves from 1 to 2, c from 2 to 0, and a keeps 0
    // because it is on page 1. The deleted entity is renumbered as well.
    doc.MoveLayer(2, 0);
    EXPECT_EQ(LayerNames(), (Strings{"L2", "L0", "L1"}));
    // The layer was hidden before the move. Moving makes it visible and current.
    EXPECT_EQ(doc.Pages[0].Layers[0].Visible, 1);
    EXPECT_EQ(LayersOf(doc, {a, b, c, gone}), (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(doc.CurLayer, 0);
    EXPECT_TRUE(doc.Modified);

    doc.Entities[a].Page = 0;
    // Now 0 goes to 2, 1 to 0 and 2 to 1. Entity a, back on page 0, moves along from 0 to 2, while
    // b returns to 1.
    doc.MoveLayer(0, 2); // back again
    EXPECT_EQ(LayerNames(), (Strings{"L0", "L1", "L2"}));
    EXPECT_EQ(LayersOf(doc, {a, b, c, gone}), (std::vector<int>{2, 1, 2, 2}));
    EXPECT_EQ(doc.CurLayer, 2);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Layers, MoveLayerRefusesBadNumbersWithAMessage) {
    SetLayers({"L0", "L1", "L2"});
    Program::MsgCaption = "Lorvex";
    const int line = LineOn(1);
    doc.Modified = false;
    struct Case {
        int from, to;
        const char* text;
    };
    for (const Case& c :
         {Case{1, 1, "1：移動元と移動先の番号が同じです。"}, Case{3, 0, "3：移動元の番号が不正です。"},
          Case{-1, 0, "-1：移動元の番号が不正です。"}, Case{0, 3, "3：移動先の番号が不正です。"}}) {
        // Emptied on each pass, so that the count of one belongs to this case alone.
        ui.boxes.clear();
        doc.MoveLayer(c.from, c.to);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(ui.boxes[0].caption, "Lorvex");
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    }
    EXPECT_EQ(LayerNames(), (Strings{"L0", "L1", "L2"}));
    EXPECT_EQ(doc.Entities[line].Layer, 1);
    // A refused move changes neither names nor entities, so the drawing must not count as
    // modified.
    EXPECT_FALSE(doc.Modified);
    // MsgCaption belongs to the program and not to the fixture's document, so it is cleared to
    // keep the caption out of later tests.
    Program::MsgCaption.clear();
}

TEST_F(Layers, CopyLayerCopiesLiveEntitiesWithBlocksAndTextsOfTheirOwn) {
    SetLayers({"A", "B"});
    doc.CurLayer = 1;
    const int onOther = doc.AddLine(0, 0, 1, 0, 0, 1, 0, false);
    doc.CurLayer = 0;
    const int line = doc.AddLine(5, 1, 2, 0, 0, 1, 0, false);
    const int deleted = doc.AddLine(0, 0, 1, 0, 1, 1, 1, false);
    doc.Entities[deleted].Deleted = 1;
    const int note = doc.AddNote(12, 0, 0, 0, 3, "hello", "Some Font", false, false);
    const int curve = doc.AddCurve(0, 0, 1, std::vector<tgPoint>{{0, 0}, {4, 4}, {8, 0}}, false, false);
    const int hatch = doc.AddHatch(0, 0, 1, {{0, 0, 1, 1}}, false);
    // Set on the original only to show that a copy starts with Trap at 0.
    doc.Entities[line].Trap = 1;
    const int before = doc.EntityCount;

    doc.CopyLayer();
    EXPECT_EQ(LayerNames(), (Strings{"A", "B", "A1"}));
    EXPECT_EQ(doc.CurLayer, 2);
    ASSERT_EQ(doc.EntityCount, before + 4); // the line, the note, the curve, the hatch
    for (int i = before; i < doc.EntityCount; ++i) {
        EXPECT_EQ(doc.Entities[i].Layer, 2);
        EXPECT_EQ(doc.Entities[i].Trap, 0);
    }
    // Copies are appended in the order of their originals, with the deleted line skipped: line,
    // note, curve and hatch at before + 0 to before + 3.
    const tgDrawBase lineCopy = doc.Entities[before], noteCopy = doc.Entities[before + 1];
    EXPECT_EQ(lineCopy.Color, 5);
    EXPECT_EQ(std::memcmp(lineCopy.Geom, doc.Entities[line].Geom, tgDrawBase::GeomSize), 0);
    // The copied note has equal text under another index, so changing one entry cannot change the
    // other note.
    EXPECT_NE(noteCopy.Text1, doc.Entities[note].Text1);
    EXPECT_EQ(doc.GetText(noteCopy.Text1), "hello");
    EXPECT_EQ(doc.GetText(noteCopy.Text2), "Some Font");
    EXPECT_EQ(noteCopy.Text3, -1);

    const CurveGeom original = doc.Entities[curve].Geometry<CurveGeom>();
    const CurveGeom copy = doc.Entities[before + 2].Geometry<CurveGeom>();
    EXPECT_NE(copy.Block, original.Block);
    EXPECT_EQ(copy.Count, 3);
    // Writes to the original block only. The copy still reads 4, which proves that the points were
    // duplicated and not just the index.
    doc.Curves[original.Block][1].X = 99; // the copy does not share the block
    EXPECT_EQ(doc.Curves[copy.Block][1].X, 4);
    const int hatchList = doc.Entities[before + 3].Geometry<HatchGeom>().List;
    EXPECT_NE(hatchList, doc.Entities[hatch].Geometry<HatchGeom>().List);
    EXPECT_EQ(doc.Hatches[hatchList].size(), 1u);
    EXPECT_EQ(doc.Entities[onOther].Layer, 1);
    EXPECT_TRUE(doc.Modified);

    doc.CopyLayer(); // copying A1 gives A11
    EXPECT_EQ(doc.Pages[0].Layers.back().Name, "A11");
}

TEST_F(Layers, DeleteLayer) {
    SetLayers({"L0", "L1", "L2"});
    const int a = LineOn(0), b = LineOn(1), c = LineOn(2);

    // The last layer, while current: its entities go and the one before it becomes current.
    doc.Pages[0].Layers[1].Visible = 0;
    doc.CurLayer = 2;
    // The current layer is the last one, so CurLayer must drop from 2 to 1 or it would point past
    // the end. The layer that becomes current is also made visible.
    EXPECT_TRUE(doc.DeleteLayer(2));
    EXPECT_EQ(LayerNames(), (Strings{"L0", "L1"}));
    EXPECT_EQ(doc.Entities[c].Deleted, 1);
    EXPECT_EQ(doc.CurLayer, 1);
    EXPECT_EQ(doc.Pages[0].Layers[1].Visible, 1);

    // A layer in the middle: the ones above move down with their entities.
    doc.AddLayer("L2");
    // This entity is on the layer above the one deleted next, so its number must go from 2 to 1
    // while it stays alive.
    const int d = LineOn(2);
    doc.CurLayer = 1;
    EXPECT_TRUE(doc.DeleteLayer(1));
    EXPECT_EQ(LayerNames(), (Strings{"L0", "L2"}));
    EXPECT_EQ(doc.Entities[b].Deleted, 1);
    EXPECT_EQ(doc.Entities[d].Layer, 1);
    EXPECT_EQ(doc.Entities[d].Deleted, 0);
    // The number stays 1 but now means L2, which has moved down into the freed place.
    EXPECT_EQ(doc.CurLayer, 1);
    EXPECT_EQ(doc.Entities[a].Layer, 0);
    EXPECT_TRUE(ui.boxes.empty());

    Program::MsgCaption = "Lorvex";
    // Two layers are left, so 2 is just past the end. The call fails with a message that starts
    // with the refused number.
    EXPECT_FALSE(doc.DeleteLayer(2));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("2：削除番号が不正です。"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Error);
    Program::MsgCaption.clear();

    // The only layer of a page is kept, silently.
    SetLayers({"L0"});
    doc.CurLayer = 0;
    EXPECT_FALSE(doc.DeleteLayer(0));
    // The count is still the one from the refusal before, so keeping the only layer added no
    // message.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(Layers, CheckPageLayerDeletesEntitiesOnMissingLayersOrPagesWithOneMessage) {
    SetLayers({"L0", "L1"});
    const int fine = LineOn(1), badLayer = LineOn(0), badPage = LineOn(0);
    doc.Entities[badLayer].Layer = 5;
    doc.CheckPageLayer();
    EXPECT_EQ(doc.Entities[badLayer].Deleted, 1);
    EXPECT_EQ(doc.Entities[fine].Deleted, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("レイヤオーバー要素を発見しましたが削除しました。"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Warning);

    // Both cases: the last entity found decides the message.
    const int badLayer2 = LineOn(0);
    // This entity was created after badPage and has the higher index, so its layer message is the
    // one shown, although both entities are deleted.
    doc.Entities[badLayer2].Layer = -1;
    doc.Entities[badPage].Page = 1;
    ui.boxes.clear();
    doc.CheckPageLayer();
    EXPECT_EQ(doc.Entities[badPage].Deleted, 1);
    EXPECT_EQ(doc.Entities[badLayer2].Deleted, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("レイヤオーバー要素を発見しましたが削除しました。"));

    // With a bad page as the only fault left, the page message appears instead.
    const int badPage2 = LineOn(0);
    doc.Entities[badPage2].Page = 3;
    ui.boxes.clear();
    doc.CheckPageLayer();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("ページオーバー要素を発見しましたが削除しました。"));

    ui.boxes.clear();
    doc.CheckPageLayer(); // deleted entities are not looked at again
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
