#pragma once

#include "display/DisplayTop.h"
#include "platform/LargeBlock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One hover candidate: an entity and its pick distance to the pointer in world units.
struct tgPickItem {
    int32_t Index = 0;
    double Dist = 0;
};

// A view as the view history keeps it; the view centre follows the window and is not kept.
struct tgViewRecord {
    int32_t OffsetX = 0, OffsetY = 0;
    double Scale = 1.0;
};

// Which characteristic points the snap search offers besides reference points: the snap toggles of
// the main window.
struct SnapToggles {
    bool Perpendicular = false; // the foot of the perpendicular from the step's base point
    bool Intersection = false;
    bool EndPoint = false;
    bool Quadrant = false;
    bool Centre = false;    // midpoints of lines, centres of circles, arcs and ellipses
    bool OnElement = false; // the nearest point on a line, circle or annotation
};

// A snap point the snap search found, and the cursor that tells its kind (KeepCursor: the cursor stays).
struct SnapHit {
    double X = 0, Y = 0;
    int Cursor = 0;
};

// The platform's arrow and pan cursors, beside the program's own cursors numbered in Cursors.
inline constexpr int crArrow = -2;
inline constexpr int crSizeAll = -22;

// The distance the pick distances give when there is nothing to measure; far above any tolerance.
inline constexpr double NoPickDistance = 9999999;

// The picking layer of the drawing view: which entity lies under the pointer and how far, the
// characteristic points the pointer snaps to, and the history of views to step back and forth
// through. World distances come from screen pixels as pixels / ViewScale x 0.28.
class PickView : public DisplayTop {
public:
    PickView(const CurrentAttributes& attributes, const ConfigSettings& settings);

    // --- pick distances ---
    // Each takes the pointer (px, py) in world units and measures to what is drawn, on the polylines the
    // display draws them with (ellipses on 5-degree chords, curves on 20 chords a span).
    // An ellipse with full axis lengths from parameter t0 to t1.
    double DistToEllipse(double cx, double cy, double rotation, double axis1, double axis2, double t0,
                         double t1, double px, double py) const;
    // The curve through the first count points of point block `block`.
    double DistToCurve(int block, int count, bool closed, double px, double py) const;
    // The nearest segment of hatch segment list `list`.
    double DistToHatch(int list, double px, double py) const;
    // The outline of the box of a text of height h paper millimetres at the current page's dimension
    // scale, half the height wide per byte, from (x, y) turned by angle. A pointer inside the box is
    // measured to its nearest edge.
    double DistToTextBox(double x, double y, double angle, double h, std::string_view text, double px,
                         double py) const;
    // The nearest line, circle, arc, triangle edge, dot rim or text box of the draw buffer.
    double DistToDrawBuf(double px, double py) const;
    // The point nearest to p on the nearest line (its infinite line), circle or arc (its full circle) of
    // the expanded dimension or note `index`; false for other kinds, the plain note included.
    bool SnapOnAnnotation(int index, double px, double py, double& x, double& y);

    // --- hover candidates ---
    static constexpr int PickListSize = 128;
    // The candidate list never holds more; entities after the last one taken are not looked at.
    static constexpr int PickListMax = 127;
    // The candidates of the last hover tracking or intersection snap, nearest first.
    std::array<tgPickItem, PickListSize> PickList{};
    int PickCount = 0;
    // The candidate shown highlighted.
    int PickCursor = 0;
    // What the pointer offers: an entity index, or one of the values below.
    int PickIndex = -1;
    static constexpr int PickNone = -1, PickSnapPoint = -2, PickGridPoint = -3;
    // Entities taken by earlier steps of the running command; never candidates.
    int SelIndex = -1, SelIndex2 = -1;

    // The world length of `pixels` screen pixels at the current zoom.
    double PixelTolerance(double pixels) const { return pixels / ViewScale * 0.28; }

    // Whether the pointer may offer the entity at all: live, drawn in the view by the last redraw, on a
    // visible page and layer (the current ones with pmCurLayer), and not taken by an earlier step.
    bool Hoverable(int index, int pickMask) const;
    // Whether the entity is a candidate of a step with this pick mask (snap: the step takes snapped
    // points): its kind is pickable and its pick distance d to (px, py) is below tol. Expansions overwrite
    // the draw buffer.
    bool IsCandidate(int index, int pickMask, bool snap, double px, double py, double tol, double& d);
    // PickList := the hoverable candidates nearer than tol to (x, y), nearest first, equal distances in
    // entity order; the scan ends when the list is full. In a snap step annotations take part only
    // with the on-element toggle. PickCursor := 0.
    void CollectCandidates(double x, double y, double tol, int pickMask, bool snap, bool onElement);
    // The status text of a highlighted entity ("L 0, 0, 12.5, 3"); empty for kinds without one. CP932.
    std::string HoverText(int index) const;

    // --- hover tracking ---
    // Tracks the pointer at world (x, y) for the running step: in a point step shows a snap point or
    // offers the grid point (the exact point with Shift), in a pick step highlights the nearest
    // pickable entity and shows its data; the input point follows.
    void TrackMouse(double x, double y);
    // Removes what PickIndex shows: the snap mark (PickIndex := -1), or the highlight of the entity, which
    // PickIndex goes on naming (so that a step can read the picked entity).
    void UnhighlightPick();
    // Highlights the next candidate under the pointer; a beep, and false, after the last one.
    bool StepToNextCandidate();

    // --- snap points ---
    static constexpr int KeepCursor = 0;
    // The point the snap rules find for the pointer (x, y) among the candidates of PickList (at least one),
    // with the toggles given; base is the step's base point, or nullptr when it has none.
    std::optional<SnapHit> FindSnapPoint(double x, double y, double tol, const SnapToggles& toggles,
                                         const tgPoint* base);
    // The crossing of two entities (lines as infinite lines, circles and arcs as full circles) nearer
    // (x, y): 0 points for other kinds and for disjoint or parallel pairs.
    int CrossEntities(const tgDrawBase& a, const tgDrawBase& b, double x, double y, tgPoint& point) const;
    // The crossing of the lines, circles and arcs within 16 pixels of the client pixel (sx, sy) that lies
    // nearest it, as the input point, marked until the next redraw. False when there is none near
    // enough; a beep when no element at all is near.
    bool SnapIntersection(int sx, int sy);
    // A point of the picked entity chosen by the input point: a line's nearer end, an arc's nearer end,
    // the point, centre or insertion point of the other kinds; with Shift held a line's midpoint and an
    // arc's centre. A beep, leaving x and y, for kinds without one.
    void GetPickedEndPoint(double& x, double& y);
    // As GetPickedEndPoint, but on a circle or arc the nearer of the two points where a line of the
    // direction RubberAngle touches it (the centre with Shift).
    void GetPickedTangentPoint(double& x, double& y);

    // --- view history ---
    static constexpr int ViewRingSize = 32;
    // Entry 0 is the oldest; a full ring drops it for a new view.
    std::array<tgViewRecord, ViewRingSize> ViewUndoRing{}, ViewRedoRing{};
    int ViewUndoCount = 0, ViewRedoCount = 0;
    // Records the view as it is now, before a change.
    void PushViewUndo();
    // Back to the latest recorded view, or forward again; each records the view it leaves in the other
    // ring and redraws. Nothing recorded: a beep.
    void ViewUndo();
    void ViewRedo();

protected:
    // Hooks for the layers above, which own the running step's input and know the main window. Without
    // them the step takes nothing, every toggle and switch is up and nothing is shown.
    struct StepInput {
        int PickMask = 0; // TPickMask
        int Flags = 0;    // TInputFlags
        double BaseX = 0, BaseY = 0;
    };
    virtual StepInput InputOfStep() const { return {}; }
    virtual void SetInputPoint(double /*x*/, double /*y*/) {}
    virtual SnapToggles SnapSwitches() const { return {}; }
    // The snap master switch is down: it releases the snap toggles.
    virtual bool SnapReleased() const { return false; }
    // The data of the highlighted entity in the status bar (CP932).
    virtual void ShowHoverText(const std::string& /*text*/) {}
    // The view's cursor by its number (Cursors, crArrow, crSizeAll).
    virtual int CurrentCursor() const { return crArrow; }
    virtual void ChangeCursor(int /*number*/) {}

    void ForgetHover() override;
    void ExpansionsStarting() override { StartBoundsPass(); }
    void ExpansionDrawn(int index) override { RememberExpansion(index); }

    // The corners of the box of a text of h paper millimetres and `bytes` bytes: the anchor, above it,
    // diagonally opposite, along the baseline.
    void TextBoxCorners(double x, double y, double angle, double h, size_t bytes,
                        std::array<tgPoint, 4>& corners) const;
    // The height and width of that box in drawing units.
    std::pair<double, double> TextBoxSize(double h, size_t bytes) const;
    // The point of the circle towards (x, y); towards +x from the centre itself.
    static tgPoint OnCircleTowards(double cx, double cy, double r, double x, double y);
    // The foot of the perpendicular from (x, y) on the infinite line through p1, p2; false for a line of
    // no length.
    static bool FootOnInfiniteLine(double x1, double y1, double x2, double y2, double x, double y,
                                   tgPoint& foot);

private:
    void SortCandidates();
    // Offers the grid point nearest (x, y), or (x, y) itself with Shift, removing what was shown.
    void OfferGridPoint(double x, double y);
    // Removes the snap mark from the screen.
    void EraseSnapMark();

    // Where the snap mark stands while PickIndex is PickSnapPoint.
    tgPoint snapMark_;

    // Hovering expands a symbol, dimension or note only when the pointer may be near it: the box of
    // its last expansion is kept and used as long as the entity's geometry and texts, the annotation
    // sizes and, for a symbol, its file are as they were.
    struct FileStamp {
        std::string Path;
        int64_t Time = 0;
        uintmax_t Size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct ExpandedBounds {
        uint8_t Kind = 0;
        uint8_t Geom[tgDrawBase::GeomSize] = {};
        std::string Text1, Text2, Text3;
        FileStamp Stamp;
        bool Empty = true;      // nothing measurable
        bool Unbounded = false; // not finite: measured every time
        double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    };
    struct SymbolStampEntry {
        uint64_t Pass = 0;
        FileStamp Stamp;
    };
    using ExpansionInputs = std::array<double, 12>;
    ExpansionInputs CurrentExpansionInputs() const;
    // Starts a hover pass: symbol files are looked at again, and changed sizes drop every box.
    void StartBoundsPass();
    const FileStamp& SymbolStamp(const std::string& name);
    bool SameExpansion(const ExpandedBounds& b, const tgDrawBase& e);
    // True when the entity's kept box lies at least tol from p, so that it cannot be a candidate.
    bool ExpansionFarFrom(int index, double px, double py, double tol);
    // Keeps the box of the draw buffer, which holds the entity's expansion.
    void RememberExpansion(int index);

    std::vector<int32_t> boundsSlot_; // by entity index: into bounds_, or -1
    std::vector<ExpandedBounds, LargeBlockAllocator<ExpandedBounds>> bounds_;
    ExpansionInputs boundsInputs_{};
    uint64_t boundsPass_ = 0;
    std::unordered_map<std::string, SymbolStampEntry> symbolStamps_;
    // Restores the latest view of `from` after recording the current one in `to`.
    void StepView(std::array<tgViewRecord, ViewRingSize>& from, int& fromCount,
                  std::array<tgViewRecord, ViewRingSize>& to, int& toCount, const char* text,
                  const char* caption);
};
