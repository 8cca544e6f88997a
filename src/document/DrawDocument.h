#pragma once

#include "document/CurrentAttributes.h"
#include "document/EntityRecord.h"
#include "document/PageRecord.h"
#include "document/RecordArray.h"
#include "document/UndoRecord.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ConfigSettings;

// The settings block of the drawing files: stored after the magic and read back whole. Bytes 0-1
// hold a format word (written as 7); the rest is carried from file to file, not interpreted.
constexpr size_t DrawSettingsSize = 1248;
using DrawSettingsBlock = std::array<uint8_t, DrawSettingsSize>;

// The drawing document: entities, the text pool, curve point blocks, hatch segment lists, pages with
// their layers and the undo and redo journals. The drawing form derives from it; it needs no window,
// so tests build it alone. Texts and names are CP932 byte strings.
//
// Invariants: slots come only from NewEntity and are never reused while the drawing is open, so an
// entity's index is its identity; Entities.size() == EntityCount, Texts.size() == TextCount,
// UndoList.size() == UndoCount, RedoList.size() == RedoCount. The tables move as they grow: keep
// indexes, not references, across NewEntity, AddText and the adders.
class DrawDocument {
public:
    // The current attributes (held by the main window) and the settings are read at the moment of
    // use; both must outlive the document.
    DrawDocument(const CurrentAttributes& attributes, const ConfigSettings& settings);
    virtual ~DrawDocument() = default;
    DrawDocument(const DrawDocument&) = delete;
    DrawDocument& operator=(const DrawDocument&) = delete;

    // The attributes new entities are created with.
    const CurrentAttributes& Attributes() const { return attributes_; }

    // Entity store.
    RecordArray<tgDrawBase> Entities;
    int EntityCount = 0;
    std::vector<std::string> Texts;
    int TextCount = 0;
    tgCurveBlocks Curves;
    std::vector<tgP2Array> Hatches;

    // Pages and layers. CurLayer indexes the layers of page CurPage.
    std::vector<tgPage> Pages;
    int CurPage = 0;
    int CurLayer = 0;
    bool Modified = false;
    // The full path of the drawing, under which Save writes it.
    std::filesystem::path Caption;
    // Zero until a drawing file is read; a new drawing keeps it.
    DrawSettingsBlock DrawSettings{};
    // Whether the last import kept the layers of its file.
    bool ImportLayers = false;

    // Undo and redo journals. UndoGroup and RedoGroup count the closed groups; records of the group
    // being recorded carry UndoGroup.
    RecordArray<tgUndo> UndoList, RedoList;
    int UndoCount = 0, RedoCount = 0;
    int UndoGroup = 0, RedoGroup = 0;

    // A new all-zero slot and its index, or -1 (with a message) when memory ran out. The status pane
    // shows the new count.
    int NewEntity();
    // Entities read from a file replace those of the drawing, as if each had come from NewEntity; the
    // status pane shows the count once, not for every entity.
    void TakeEntities(RecordArray<tgDrawBase>&& entities);
    // The pool index of a copy of text; -1 for the empty text (nothing stored) or when memory ran out.
    int AddText(std::string_view text);
    // The pool text; the empty text for -1 (or any index outside the pool).
    const std::string& GetText(int index) const;
    // A NUL-terminated copy of the pool text, valid until the next call.
    const char* TextCStr(int index);

    // The colour of a new geometry entity, dimension or note: the current colour, or while that is
    // automatic (-1) the class colour of the settings.
    int LineColor() const;
    int DimColor() const;
    int TextColor() const;

    // Adders: one entity with the current page and layer, texts through AddText, drawn at once when
    // `draw`. They return the index or -1 when nothing was created, and journal nothing. Colours
    // outside 0-15 take the class colour, line types outside 0-6 solid and widths outside 1-3 thin.
    // Arrow codes are stored as given.
    int AddPoint(int color, double x, double y, bool draw);
    // Whether AddLine and AddNote keep such a line or note, for an import to tell beforehand whether a
    // file holds anything the drawing takes.
    static bool KeepsLine(double x1, double y1, double x2, double y2);
    static bool KeepsNote(std::string_view text);
    // -1 for points less than 0.001 apart (KeepsLine).
    int AddLine(int color, int lineType, int width, double x1, double y1, double x2, double y2, bool draw);
    int AddCircle(int color, int lineType, int width, double cx, double cy, double r, bool draw);
    // The angles are normalised by NormalizeArc.
    int AddArc(int color, int lineType, int width, double cx, double cy, double r, double start, double end,
               bool draw);
    int AddSymbol(double x, double y, double angle, double scale, std::string_view fileName, bool draw);
    int AddEllipse(int color, int lineType, int width, double cx, double cy, double rotation, double axis1,
                   double axis2, double start, double end, bool draw);
    // -1 for more than CurveBlockPoints points.
    int AddCurve(int color, int lineType, int width, std::span<const tgPoint> points, bool closed, bool draw);
    int AddHatch(int color, int lineType, int width, const tgP2Array& segments, bool draw);
    int AddLinearDim(int color, int width, tgPoint text, tgPoint p1, tgPoint p2, double direction,
                     int8_t oblique, uint8_t arrow1, uint8_t arrow2, bool hideExt1, bool hideExt2,
                     bool italic, std::string_view text1, std::string_view text2, std::string_view text3,
                     bool draw);
    int AddDiameterDim(int color, int width, tgPoint text, tgPoint centre, double r, uint8_t arrow1,
                       uint8_t arrow2, bool italic, std::string_view text1, std::string_view text2,
                       std::string_view text3, bool draw);
    int AddLeaderDim(int color, int width, tgPoint text, tgPoint centre, double r, uint8_t arrow1,
                     uint8_t arrow2, bool italic, std::string_view text1, std::string_view text2,
                     std::string_view text3, bool draw);
    int AddRadiusDim(int color, int width, tgPoint text, tgPoint centre, double r, double startOffset,
                     uint8_t arrow, bool throughCentre, bool italic, std::string_view text1,
                     std::string_view text2, std::string_view text3, bool draw);
    int AddChamferDim(int color, int width, tgPoint text, tgPoint a, tgPoint b, uint8_t arrow, bool italic,
                      std::string_view text1, std::string_view text2, std::string_view text3, bool draw);
    int AddAngleDim(int color, int width, tgPoint text, tgPoint centre, double start, double end, double ext1,
                    double ext2, uint8_t arrow1, uint8_t arrow2, bool hideExt1, bool hideExt2, bool italic,
                    std::string_view text1, std::string_view text2, std::string_view text3, bool draw);
    // lower goes to Text2, upper to Text3; Text1 stays -1.
    int AddCoordDim(int color, int width, tgPoint text, tgPoint measured, uint8_t arrow, bool italic,
                    std::string_view lower, std::string_view upper, bool draw);
    // -1 for an empty text or one of 1 to 5 blanks or 1 to 5 ideographic blanks (KeepsNote). The font is
    // stored only when it is not the settings font.
    int AddNote(int color, double x, double y, double angle, double height, std::string_view text,
                std::string_view fontName, bool italic, bool draw);
    int AddLeaderNote(int color, int width, tgPoint text, tgPoint tip, std::string_view note, uint8_t arrow,
                      bool italic, bool draw);
    int AddArrow(int color, int width, tgPoint tail, tgPoint tip, uint8_t arrow, bool draw);
    int AddArrow2(int color, int width, tgPoint tail, tgPoint tip, tgPoint knee, uint8_t arrow, bool draw);
    int AddArrow3(int color, int width, tgPoint tail, tgPoint tip, tgPoint knee1, tgPoint knee2,
                  uint8_t arrow, bool draw);
    int AddBalloon(int color, int width, tgPoint centre, tgPoint tip, double r, std::string_view text,
                   uint8_t arrow, bool italic, bool draw);

    // Empties the drawing and its journals and starts page 0 with its layer "Layer0", current.
    // Caption becomes fileName with the extension ".lv1".
    void NewDrawing(const std::filesystem::path& fileName);
    // A page with the defaults of the settings, named name or "Page" + its index; CurLayer := 0.
    int AddPage(std::string_view name);
    // A visible layer of the current page, named name or "Layer" + its index; a tab is added for it.
    int AddLayer(std::string_view name);
    // Rebuilds the layer tabs from the current page; CurLayer := 0.
    void FillLayerTab();
    // Refreshes caption and mark of every tab; returns the layer count.
    int UpdateLayerTab();
    // The changed layer of the current page; nullptr when there is no such layer.
    tgLayer* SetLayerVisible(int layer, bool visible);
    int LayerCount() const;
    // Deletes the layer with its entities (refused for the only layer). Empties both journals: their
    // records would otherwise revive entities of a layer that is gone.
    bool DeleteLayer(int layer);
    // Moves a layer of the current page to position to. Entities and both journals follow the new
    // numbering, deleted entities included, so that undo and redo put entities back on their layer.
    void MoveLayer(int from, int to);
    // A new layer named after the current one with "1" appended, holding copies of its live
    // entities; it becomes current. The journals stay valid: nothing existing is renumbered.
    void CopyLayer();
    // Deletes live entities whose page or layer does not exist, with one message.
    void CheckPageLayer();

    // Journal records of the entity as it is now; false for an index outside the table.
    bool PushUndo(TUndoOp op, int index);
    bool PushUndoImage(TUndoOp op, int index, const tgDrawBase& image);
    bool PushRedo(TUndoOp op, int index);
    // Closes the group of the command that just changed the drawing. A new change makes what was
    // undone unreachable, so the redo journal is emptied.
    void EndUndoGroup();
    void ClearUndo();
    // Take back or replay the last group, newest record first; beep when there is none.
    void Undo();
    void Redo();

protected:
    enum class EntityPaint { Own, Erase };

    // Hooks for the windows around the document; a document without windows shows nothing.
    // Draws the entity in its own colour or erases it, storing InView.
    virtual void PaintEntity(int /*index*/, EntityPaint /*how*/) {}
    // The entity count in the main window's status pane.
    virtual void ShowEntityCount(const std::string& /*text*/) {}
    // Caption changed: the window titles follow it.
    virtual void CaptionChanged() {}
    virtual void FocusView() {}
    // Starts the current command again from its first step.
    virtual void RestartCommand() {}
    // The main window's layer tabs.
    virtual void ClearLayerTabs() {}
    virtual void AppendLayerTab(const std::string& /*caption*/, bool /*shown*/) {}
    virtual void SetLayerTab(int /*index*/, const std::string& /*caption*/, bool /*shown*/) {}
    virtual void SelectLayerTab(int /*index*/) {}

private:
    // A new slot stamped with the kind, the current page and layer and the attributes; texts -1.
    int NewStampedEntity(TEntityKind kind, int color, int lineType, int width);
    int Shown(int index, bool draw);
    int AddDiameterLike(TEntityKind kind, int color, int width, tgPoint text, tgPoint centre, double r,
                        uint8_t arrow1, uint8_t arrow2, bool italic, std::string_view text1,
                        std::string_view text2, std::string_view text3, bool draw);
    int AddArrowKind(TEntityKind kind, int color, int width, const ArrowGeom& g, bool draw);
    void SetTexts(int index, std::string_view text1, std::string_view text2, std::string_view text3);
    tgPage* CurrentPage();
    const tgPage* CurrentPage() const;
    // Takes the last group off one journal and records its reversal in the other.
    void Replay(RecordArray<tgUndo>& from, int& fromCount, int& fromGroup, RecordArray<tgUndo>& to,
                int& toCount, int& toGroup);

    const CurrentAttributes& attributes_;
    const ConfigSettings& settings_;
    std::string textCStr_;
};

// The status pane text of an entity count: "L" and the count right-aligned in 7 places.
std::string EntityCountText(int count);
