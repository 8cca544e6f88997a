#pragma once

#include "display/DrawBuf.h"
#include "display/DrawView.h"
#include "display/PlaneVector.h"

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The annotation layer of the drawing view: the page-scaled sizes of dimensions and notes, and the one
// shared draw buffer into which symbols, dimensions, notes, arrows and balloons are expanded. Each
// expansion empties the buffer and refills it in world coordinates; the caller sets the pen first, then
// draws the buffer (RenderDrawBuf) or measures, exports or prints its items before anything else expands.
// Nothing of an annotation is ever stored as primitives.
class AnnotationView : public DrawView {
public:
    // The sizes start at the page factor 1.0.
    AnnotationView(const CurrentAttributes& attributes, const ConfigSettings& settings);

    // Text heights in paper millimetres (the text drawing multiplies them by the page's dimension scale).
    double TextHeight = 0, TolTextHeight = 0;
    // World units on the current page.
    double PgArrowLen = 0;       // arrow head, slash stroke, triangle terminator base
    double PgArrowHalfWidth = 0; // half an arrow head's base
    double PgDotRadius = 0;      // dot terminators
    double PgDimOutLen = 0;      // how far a dimension line runs on past an outside terminator
    double PgDimOverLen = 0;     // overshoot of extension lines past the dimension line
    double PgDimSpace = 0;       // gap between an object and its extension line
    double PgDimTextShift = 0;   // baseline of a dimension text above its anchor
    double PgCharPitch = 0;      // length of one byte of dimension text

    // The sizes above from the settings as they are now, for a page of dimension scale f.
    void SetDimSizes(double f);

    // The draw buffer. It starts with DrawBufInitialSlots slots, which the expansions reuse as they are,
    // and grows when one expansion needs more (a large symbol): exports and printouts need every item, so
    // none is dropped. DrawBufCount items are in use.
    static constexpr int DrawBufInitialSlots = 1000;
    std::vector<tgDrawBuf> DrawBuf;
    int DrawBufCount = 0;

    // Appends an item stamped with the current pen (PenColor, PenLineType, PenWidth). Only kinds that can
    // carry text (above dbArc) take text, italic and text2, empty ones included.
    void AddDrawBuf(uint8_t kind, const std::array<double, 8>& p, std::string_view text = {},
                    uint8_t italic = 0, std::string_view text2 = {});
    // Draws the items in order, each in its own pen; true when one of them drew inside the view.
    bool RenderDrawBuf();
    // The segment from-to and the terminator of code at "to". A segment shorter than 0.00005 ends as if
    // it pointed in the -x direction.
    void AddArrowLine(double fromX, double fromY, double toX, double toY, uint8_t code);
    // The direction angle from p1 to p2, turned by pi where text at it would read upside down; false
    // when turned. Coinciding points give pi/2.
    static bool ReadableAngle(double x1, double y1, double x2, double y2, double& angle);

    // The symbol file `name` (CP932, relative to the symbol folder, found whatever the case of its name
    // on disk) at (x, y), turned by angle and scaled. Each record stamps its own line type and width, and
    // its own colour unless keepPen is set or the pen is one of erasing, selected, under the cursor or
    // back page. A file that is missing or no symbol file shows as its path in one text item.
    void ExpandSymbol(double x, double y, double angle, double scale, std::string_view name, bool keepPen);

    // While one lives, each symbol file is read once, by the first expansion of one of its symbols: a
    // redraw of thousands of symbols reads their few files a few times. A file saved meanwhile shows
    // from the next pass on.
    class SymbolFilePass {
    public:
        explicit SymbolFilePass(AnnotationView& view);
        SymbolFilePass(const SymbolFilePass&) = delete;
        SymbolFilePass& operator=(const SymbolFilePass&) = delete;
        ~SymbolFilePass();

    private:
        AnnotationView& view_;
        bool started_;
    };

    // The dimension line p1-p2 with a terminator at each end, inside when the text anchor t stands
    // between the ends, else outside with the line carried through the text block of length extra.
    // Returns the text angle.
    double LayoutLinearDim(tgPoint p1, tgPoint p2, tgPoint t, double extra, uint8_t code1, uint8_t code2);
    // The dimension arc about c counter-clockwise from start to end at the radius of t, extended through
    // the text (half length extra) when t stands outside the angle, with its terminators.
    void LayoutAngleDim(tgPoint c, double start, double end, tgPoint t, double extra, uint8_t code1,
                        uint8_t code2);
    // The lower and upper tolerance texts after an n-byte main text anchored at (x, y); empty ones are
    // left out.
    void AddToleranceTexts(double x, double y, double angle, int n, std::string_view lower,
                           std::string_view upper, uint8_t slant);

    // Dimension expansions: text1 the dimension text, text2 and text3 the lower and upper tolerances.
    void ExpandLinearDim(const LinearDimGeom& g, std::string_view text1, std::string_view text2,
                         std::string_view text3);
    void ExpandDiameterDim(const DiameterDimGeom& g, std::string_view text1, std::string_view text2,
                           std::string_view text3);
    void ExpandLeaderDim(const DiameterDimGeom& g, std::string_view text1, std::string_view text2,
                         std::string_view text3);
    void ExpandRadiusDim(const RadiusDimGeom& g, std::string_view text1, std::string_view text2,
                         std::string_view text3);
    void ExpandChamferDim(const ChamferDimGeom& g, std::string_view text1, std::string_view text2,
                          std::string_view text3);
    void ExpandAngleDim(const AngleDimGeom& g, std::string_view text1, std::string_view text2,
                        std::string_view text3);
    // lower and upper: the Y and the X coordinate lines.
    void ExpandCoordDim(const CoordDimGeom& g, std::string_view lower, std::string_view upper);
    void ExpandLeaderTextDim(const LeaderTextDimGeom& g, std::string_view text1, std::string_view text2,
                             std::string_view text3);

    // Notes, arrows and balloons; all their texts are horizontal.
    void ExpandLeaderNote(double x0, double y0, double x1, double y1, std::string_view text, uint8_t code,
                          uint8_t slant);
    void ExpandArrow(double x0, double y0, double x1, double y1, uint8_t code);
    // The polyline P0, P2, P1 with the terminator at P1.
    void ExpandArrow2(double x0, double y0, double x1, double y1, double x2, double y2, uint8_t code);
    // The polyline P0, P3, P2, P1 with the terminator at P1.
    void ExpandArrow3(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                      uint8_t code);
    // "head,tail" shows the tail above a separator and the head below it; an empty text shows the circle
    // and the leader alone.
    void ExpandBalloon(double cx, double cy, double tx, double ty, double r, std::string_view text,
                       uint8_t code, uint8_t slant);
    // A geometric tolerance frame attached at P0 with its leader P0, P2, P1; symbol 0-13 in its first cell.
    void ExpandMarkNote(double x0, double y0, double x1, double y1, double x2, double y2,
                        std::string_view text, uint8_t symbol, uint8_t code, uint8_t slant);

    // Expands an annotation entity from its stored fields and texts, as every consumer does; symbols
    // with keepPen as ExpandSymbol takes it. Other kinds (the plain note too) empty the buffer and
    // return false.
    bool ExpandEntity(const tgDrawBase& entity, bool keepPen);
    // The same for an entity whose texts are not in the text pool, such as a transfer-file record.
    bool ExpandEntity(const tgDrawBase& entity, const std::string& text1, const std::string& text2,
                      const std::string& text3, bool keepPen);

private:
    void AddLineItem(Vec2 a, Vec2 b);
    void AddTextItem(Vec2 at, double angle, double height, std::string_view text, uint8_t italic);
    // Closed, filled and open heads (codes 1, 6, 9, 11) with tip e and base corners c1, c2. Open heads
    // stroke from the tip when fromTip, else from c1 to the tip to c2.
    void AddHead(uint8_t code, Vec2 e, Vec2 c1, Vec2 c2, bool fromTip);
    // The dot terminators (codes 3, 4, 7) at e; false for other codes.
    bool AddDotHead(uint8_t code, Vec2 e);
    // The dimension-line terminator at e whose head base lies at e + baseOffset.
    void AddLinearTerminator(uint8_t code, Vec2 e, Vec2 baseOffset, Vec2 n, Vec2 apexDir, double textAngle);
    void AddAngleTerminator(uint8_t code, Vec2 c, Vec2 e, bool atStart, bool inside, double slashAngle);
    // Length of a dimension text block: the main text and, beside it, the longer tolerance text.
    double TextBlockLength(std::string_view text1, std::string_view text2, std::string_view text3) const;
    // A dimension's main text, its baseline PgDimTextShift above the anchor.
    void AddMainText(Vec2 anchor, double angle, std::string_view text, uint8_t slant);
    // The path shown for a symbol that cannot be drawn.
    void AddMissingSymbol(double x, double y, std::string_view name);
    // The bytes of the symbol file `name` into in; false when there is no such file or it cannot be read.
    bool ReadSymbolFile(std::string_view name, std::istringstream& in);

    // The files of the pass under way, by name: their bytes, or nothing for a file that could not be read.
    std::optional<std::unordered_map<std::string, std::optional<std::string>>> passSymbolFiles_;
};
