/*
 * Turns a drawing into ASCII DXF text and puts it on disk. EncodeDxf sends header, tables and
 * entities in that order through one DxfWriter, which carries the layer, colour and line type in
 * fields set ahead of the primitives they belong to. Plain entities go straight to the writer,
 * while symbols and other annotations are first expanded into the view's draw buffer and copied
 * from there. That detour changes the view's pen fields, so EncodeDxf saves them before the entity
 * loop and puts them back after it.
 */
#include "files/dxf/DxfExport.h"

#include "core/ConfigSettings.h"
#include "core/ReplaceFile.h"
#include "display/AnnotationView.h"
#include "display/BezierCurve.h"
#include "files/dxf/DxfTitleFrame.h"
#include "files/dxf/DxfWriter.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace {

// One LTYPE entry, held as strings ready to be written as group values. elementCount must equal
// the size of elements, and totalLength the sum of their absolute values: for DASHDOT 5 + 1 + 1 +
// 1 gives 8.0 over 4 elements. A positive element is a dash, a negative one a gap.
struct LineTypeEntry {
    const char* name;
    const char* description;
    const char* elementCount;
    const char* totalLength;
    std::vector<const char*> elements;
};

// The entries stand in the order of the line type codes 0 to 4 listed at CadEntity.
const LineTypeEntry LineTypes[] = {
    {"CONTINUOUS", "SOLID", "    0", "0.0", {}},
    {"DASHED", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "    2", "4.0", {"3.0", "-1.0"}},
    {"DOT", "...............................................", "    2", "2.0", {"1.0", "-1.0"}},
    {"DASHDOT",
     "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____",
     "    4",
     "8.0",
     {"5.0", "-1.0", "1.0", "-1.0"}},
    {"DIVIDE",
     "_____ _ _ _____ _ _ _____ _ _ _____ _ _ ____",
     "    6",
     "10.0",
     {"5.0", "-1.0", "1.0", "-1.0", "1.0", "-1.0"}},
};

// The version makes readers take the texts in the code page that follows it; without it they guess
// another one.
void WriteHeader(DxfWriter& w) {
    w.Group("  0", "SECTION");
    w.Group("  2", "HEADER");
    // Group 9 names a header variable and the group after it holds the value, so each pair must
    // stay together. DxfReader takes texts as UTF-8 from AC1021 on; with AC1009 it keeps their
    // bytes as CP932.
    w.Group("  9", "$ACADVER");
    w.Group("  1", "AC1009");
    w.Group("  9", "$DWGCODEPAGE");
    w.Group("  3", "ANSI_932");
    w.Group("  0", "ENDSEC");
}

void WriteLineTypeTable(DxfWriter& w) {
    w.Group("  0", "TABLE");
    w.Group("  2", "LTYPE");
    w.Group(" 70", "    9");
    for (const LineTypeEntry& t : LineTypes) {
        w.Group("  0", "LTYPE");
        w.Group("  2", t.name);
        w.Group(" 70", "   64");
        w.Group("  3", t.description);
        w.Group(" 72", "   65");
        // The count comes before the group 49 values it announces. CONTINUOUS announces 0 and
        // writes none.
        w.Group(" 73", t.elementCount);
        w.Group(" 40", t.totalLength);
        for (const char* element : t.elements) w.Group(" 49", element);
    }
    w.Group("  0", "ENDTAB");
}

bool ValidPage(const DrawDocument& doc, int page) {
    return page >= 0 && page < static_cast<int>(doc.Pages.size());
}

// The visible layers of a visible page, by index; nothing for a page that is hidden or missing.
std::vector<int> ShownLayers(const DrawDocument& doc, int page) {
    std::vector<int> shown;
    // ValidPage has to be tested first, since it keeps a bad index from reaching Pages.
    if (!ValidPage(doc, page) || !doc.Pages[page].Visible) return shown;
    const std::vector<tgLayer>& layers = doc.Pages[page].Layers;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        if (layers[i].Visible) shown.push_back(i);
    return shown;
}

// "NULL" (the title frame's and that of unnamed layers), the visible layers of the current page in their
// order, then those of the other visible pages whose entities are written too, each name once. An
// unnamed layer is listed as "0".
void WriteLayerTable(DxfWriter& w, const DrawDocument& doc) {
    w.Group("  0", "TABLE");
    w.Group("  2", "LAYER");
    w.Group(" 70", "    2");
    std::vector<std::string> listed;
    auto entry = [&](const std::string& name) {
        // The first use of a name fixes its place in the table; a layer of the drawing that is
        // itself called "NULL" adds no second entry.
        if (std::find(listed.begin(), listed.end(), name) != listed.end()) return;
        listed.push_back(name);
        w.Group("  0", "LAYER");
        w.Group("  2", name);
        w.Group(" 70", "   64");
        w.Group(" 62", "    7");
        w.Group("  6", "CONTINUOUS");
    };
    entry("NULL");
    // With page 1 current out of three, the order is 1, 0, 2. A current page out of range does no
    // harm here, as ShownLayers returns nothing for it.
    std::vector<int> pages{doc.CurPage};
    for (int p = 0; p < static_cast<int>(doc.Pages.size()); ++p)
        if (p != doc.CurPage) pages.push_back(p);
    for (int p : pages)
        for (int layer : ShownLayers(doc, p)) {
            const std::string& name = doc.Pages[p].Layers[layer].Name;
            entry(name.empty() ? "0" : name);
        }
    w.Group("  0", "ENDTAB");
}

// Live entities of visible layers of visible pages, construction lines left out.
bool Exported(const DrawDocument& doc, const tgDrawBase& e) {
    // The page test comes last so that Pages is indexed only after it has passed.
    if (e.Deleted || e.LineType == 6 || !ValidPage(doc, e.Page)) return false;
    const tgPage& page = doc.Pages[e.Page];
    return page.Visible && e.Layer >= 0 && e.Layer < static_cast<int>(page.Layers.size()) &&
           page.Layers[e.Layer].Visible;
}

// Writes what ExpandEntity left in the view's draw buffer. Each item sets the writer's line type
// and colour, replacing those of the entity; the layer name is left alone, so all the pieces land
// on the entity's layer. Kinds without a case are left out.
void DxfWriteDrawBuf(DxfWriter& w, const AnnotationView& form, double textScale) {
    for (int i = 0; i < form.DrawBufCount; ++i) {
        const tgDrawBuf& item = form.DrawBuf[i];
        const auto& p = item.P;
        w.LineType = item.LineType;
        w.Color = PaletteToAci(item.Color);
        switch (item.Kind) {
        case dbLine:
            w.DxfWriteLine(p[0], p[1], p[2], p[3]);
            break;
        case dbCircle:
        case dbDot:
        case dbFilledDot:
            // Dots, filled or not, become plain circles: centre in p[0] and p[1], radius in p[2].
            w.DxfWriteCircle(p[0], p[1], p[2]);
            break;
        case dbArc:
            w.DxfWriteArc(p[0], p[1], p[2], p[3], p[4]);
            break;
        case dbTriangle:
        case dbFilledTriangle:
            // Three corners in p[0] to p[5]; the third line runs back to the first corner to close
            // the outline. A filled triangle loses its fill.
            w.DxfWriteLine(p[0], p[1], p[2], p[3]);
            w.DxfWriteLine(p[2], p[3], p[4], p[5]);
            w.DxfWriteLine(p[4], p[5], p[0], p[1]);
            break;
        case dbText:
            // Only the height in p[3] is scaled; position and angle go out as they are.
            w.DxfWriteText(p[0], p[1], p[2], p[3] * textScale, item.Text);
            break;
        default:
            break;
        }
    }
}

// The curve as the view draws it: 20 lines a span.
void DxfWriteCurve(DxfWriter& w, const DrawDocument& doc, int block, int count, bool closed) {
    if (block < 0 || block >= static_cast<int>(doc.Curves.size())) return;
    // The cap keeps the span within one block's points, whatever count the entity holds.
    const int n = std::min(count, CurveBlockPoints);
    // This also stops a negative count before it becomes the size of the span.
    if (n < 2) return;
    const std::vector<tgPoint> chain = CurveChain(std::span(doc.Curves[block].data(), n), closed, 20);
    // Each point is joined to the one before it, so a chain of 21 points gives 20 lines. Starting
    // at 1 lets an empty chain write nothing.
    for (size_t i = 1; i < chain.size(); ++i)
        w.DxfWriteLine(chain[i - 1].X, chain[i - 1].Y, chain[i].X, chain[i].Y);
}

// Expects the caller to have set the writer's layer, colour and line type for this entity. An
// entity whose curve or hatch index is out of range writes nothing.
void WriteEntity(DxfWriter& w, AnnotationView& form, const tgDrawBase& e, double textScale) {
    switch (e.Kind) {
    case ekPoint: {
        const auto g = e.Geometry<PointGeom>();
        w.DxfWritePoint(g.X, g.Y);
        break;
    }
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        w.DxfWriteLine(g.X1, g.Y1, g.X2, g.Y2);
        break;
    }
    case ekCircle: {
        const auto g = e.Geometry<ArcGeom>();
        w.DxfWriteCircle(g.CX, g.CY, g.R);
        break;
    }
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        w.DxfWriteArc(g.CX, g.CY, g.R, g.Start, g.End);
        break;
    }
    case ekEllipse: {
        const auto g = e.Geometry<EllipseGeom>();
        w.DxfWriteEllipse(g.CX, g.CY, g.Rotation, g.Axis1, g.Axis2, g.Start, g.End);
        break;
    }
    case ekCurve: {
        const auto g = e.Geometry<CurveGeom>();
        DxfWriteCurve(w, form, g.Block, g.Count, g.Closed != 0);
        break;
    }
    case ekHatch: {
        const int list = e.Geometry<HatchGeom>().List;
        if (list < 0 || list >= static_cast<int>(form.Hatches.size())) break;
        for (const tgP2& s : form.Hatches[list]) w.DxfWriteLine(s.X1, s.Y1, s.X2, s.Y2);
        break;
    }
    case ekNote: {
        const auto g = e.Geometry<NoteGeom>();
        w.DxfWriteText(g.X, g.Y, g.Angle, g.Height * textScale, form.GetText(e.Text1));
        break;
    }
    default:
        // Symbols and the other annotations are written as the primitives the view draws of them, each
        // in its own colour: a symbol's records keep theirs, the rest take the entity's.
        form.PenColor = e.Color;
        form.PenLineType = e.LineType;
        form.PenWidth = e.LineWidth;
        // The pen fields must be set before this call, because the expansion draws with them. When
        // it returns false the draw buffer is not read.
        if (form.ExpandEntity(e, false)) DxfWriteDrawBuf(w, form, textScale);
        break;
    }
}

} // namespace

std::string EncodeDxf(AnnotationView& form, const ConfigSettings& settings) {
    DxfWriter w;
    WriteHeader(w);
    w.Group("  0", "SECTION");
    w.Group("  2", "TABLES");
    WriteLineTypeTable(w);
    WriteLayerTable(w, form);
    w.Group("  0", "ENDSEC");
    w.Group("  0", "SECTION");
    w.Group("  2", "ENTITIES");

    const bool pageValid = ValidPage(form, form.CurPage);
    const double dimScale = pageValid ? form.Pages[form.CurPage].DimScale : 1.0;
    // With a DimScale of 2 and a DxfTextFactor of 1.5 the scale is 3, and a note 4 high is written
    // 12 high. Without a valid current page the DimScale counts as 1.
    const double textScale = dimScale * settings.DxfTextFactor;
    if (pageValid) {
        w.LayerName = "NULL";
        w.Color = PaletteToAci(0);
        DxfWriteTitleFrame(w, form.Pages[form.CurPage], settings.TitleFolder, settings.DxfTextFactor);
    }

    const int penColor = form.PenColor, penLineType = form.PenLineType, penWidth = form.PenWidth;
    // Dimensions and notes are laid out in the current page's sizes, as the view shows them.
    form.SetDimSizes(dimScale);
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        // Passing this test guarantees that the page and layer indices used next are in range.
        if (!Exported(form, e)) continue;
        const std::string& layer = form.Pages[e.Page].Layers[e.Layer].Name;
        w.LayerName = layer.empty() ? "NULL" : layer;
        // Colour and line type are set anew for every entity, since an expanded one before it may
        // have left those of its last draw buffer item in the writer.
        w.Color = PaletteToAci(e.Color);
        w.LineType = e.LineType;
        WriteEntity(w, form, e, textScale);
    }
    form.PenColor = penColor, form.PenLineType = penLineType, form.PenWidth = penWidth;

    w.Group("  0", "ENDSEC");
    // DxfGroups counts a file whose last pair is not this one as cut short.
    w.Group("  0", "EOF");
    return w.Output();
}

bool ExportDXF(AnnotationView& form, const ConfigSettings& settings, const std::filesystem::path& path) {
    return WriteOrReport(path, [&](std::error_code& reason) {
        // The whole text is built before the replacement starts, so ReplaceFileContents is never
        // given half a drawing. Its bytes are passed on unconverted, and text outlives the span
        // that points into it.
        const std::string text = EncodeDxf(form, settings);
        return ReplaceFileContents(
            path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), reason);
    });
}
