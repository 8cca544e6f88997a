/*
 * Turns the contents of a preview panel into a new drawing. ImportFromCADPanel calls BeginImport,
 * then for each panel entity selects a layer with FindOrAddLayer and adds the matching drawing
 * entity, and closes with EndImport. The layer choice travels through doc.ImportLayers and
 * doc.CurLayer, so BeginImport has to run before the first FindOrAddLayer. HoldsImported applies
 * the same choice of kinds without touching a drawing, which lets a caller ask beforehand whether
 * anything would arrive.
 */
#include "files/PanelImport.h"

#include "core/ConfigSettings.h"
#include "core/ImportedText.h"
#include "document/DrawDocument.h"
#include "files/panel/CADPanelStore.h"

#include <cmath>
#include <string>

namespace {

// A base point component that cannot be an extent of real geometry counts as 0.
double BaseComponent(double v) {
    // 0.00003 and 2e9 both give 0, while -120.5 is returned unchanged.
    const double a = std::abs(v);
    return a < 0.00005 || a > 1e9 ? 0 : v;
}

// Panel codes lie one above the palette index. Code 8 becomes 7, or AutoPenLine when white is
// converted; codes 0 and 17 become -1 and 16, which are outside 0 to 15 and so also end as
// AutoPenLine.
int DrawingColor(int panelCode, const ConfigSettings& settings) {
    int color = panelCode - 1;
    if (settings.BlackConvert && panelCode == 1) color = settings.AutoPenLine;
    if (settings.WhiteConvert && color == 7) color = settings.AutoPenLine;
    if (color < 0 || color > 15) color = settings.AutoPenLine;
    return color;
}

// Whether the import makes a drawing entity of the panel's entity i: filled polygons and smooth curves
// have no counterpart in the drawing, and lines too short and blank notes the drawing does not keep.
bool Kept(const PanelStore& panel, int32_t i) {
    double x1, y1, x2, y2, x3, y3, x4, y4, a, h;
    std::string text;
    switch (panel.Entities[static_cast<size_t>(i)].Kind) {
    case pkPoint:
    case pkCircle:
    case pkArc:
    case pkEllipse:
        return true;
    case pkLine:
        return panel.GetLine(i, x1, y1, x2, y2) && DrawDocument::KeepsLine(x1, y1, x2, y2);
    case pkSolid:
        // The import draws the four edges as separate lines, so one edge long enough to be kept is
        // sufficient.
        return panel.GetSolid(i, x1, y1, x2, y2, x3, y3, x4, y4) &&
               (DrawDocument::KeepsLine(x1, y1, x2, y2) || DrawDocument::KeepsLine(x2, y2, x3, y3) ||
                DrawDocument::KeepsLine(x3, y3, x4, y4) || DrawDocument::KeepsLine(x4, y4, x1, y1));
    case pkText:
        return panel.GetText(i, x1, y1, a, h, text) && DrawDocument::KeepsNote(text);
    default:
        return false;
    }
}

} // namespace

// Stops at the first entity that counts; an empty panel gives false.
bool HoldsImported(const PanelStore& panel) {
    for (int32_t i = 0; i < panel.EntityCount(); ++i)
        if (Kept(panel, i)) return true;
    return false;
}

void FindOrAddLayer(DrawDocument& doc, std::string_view name) {
    // Without imported layers CurLayer stays as it is, and the entities all go onto that one
    // layer.
    if (!doc.ImportLayers) return;
    std::vector<tgLayer>& layers = doc.Pages[static_cast<size_t>(doc.CurPage)].Layers;
    for (size_t i = 0; i < layers.size(); ++i) {
        // The comparison is exact, so "Wall" and "WALL" become two layers.
        if (layers[i].Name == name) {
            doc.CurLayer = static_cast<int>(i);
            return;
        }
    }
    layers.push_back(tgLayer{std::string(name), 1});
    doc.CurLayer = static_cast<int>(layers.size() - 1);
}

void BeginImport(DrawDocument& doc, const std::filesystem::path& path, bool importLayers,
                 LostCharacters* lost) {
    doc.NewDrawing(path);
    tgPage& page = doc.Pages[static_cast<size_t>(doc.CurPage)];
    // From here until the first FindOrAddLayer the page has no layer, so an importer must call
    // that before it adds an entity.
    if (importLayers) page.Layers.clear();
    const std::string name = path.filename().string();
    std::string characters;
    page.Name = ImportedText(name, characters);
    if (lost) lost->AddName(name, characters);
    doc.ImportLayers = importLayers;
}

void EndImport(DrawDocument& doc) {
    tgPage& page = doc.Pages[static_cast<size_t>(doc.CurPage)];
    // Happens when layers were to be imported but no entity brought one. The unnamed layer gives
    // CurLayer 0 something to refer to.
    if (page.Layers.empty()) page.Layers.push_back(tgLayer{std::string(), 0});
    doc.CurLayer = 0;
    doc.FillLayerTab();
    // Has to follow the last added entity, so that the import itself neither counts as a change
    // nor can be undone. The open commands set Modified again after the import returns.
    doc.Modified = false;
    doc.ClearUndo();
}

void ImportFromCADPanel(DrawDocument& doc, const PanelStore& panel, const ConfigSettings& settings,
                        const std::filesystem::path& path, bool importLayers, std::string_view fontName,
                        LostCharacters* lost) {
    BeginImport(doc, path, importLayers, lost);
    if (lost) lost->Merge(panel.Lost);
    // Subtracted from positions alone: with a base X of 100, a point at 105 lands at 5, while
    // radii, angles and text heights stay as they are.
    const double bx = BaseComponent(panel.BaseX), by = BaseComponent(panel.BaseY);

    int32_t kind, lineType, width, code;
    std::string layer, text;
    double x1, y1, x2, y2, x3, y3, x4, y4, r, a, b, s, e;
    for (int32_t i = 0; i < panel.EntityCount(); ++i) {
        panel.GetEntityHead(i, kind, lineType, width, code, layer);
        const int color = DrawingColor(code, settings);
        // Done before the kind is looked at, so a layer used only by entities that are then
        // skipped is still created.
        FindOrAddLayer(doc, layer);
        switch (kind) {
        case pkPoint:
            panel.GetPoint(i, x1, y1);
            doc.AddPoint(color, x1 - bx, y1 - by, false);
            break;
        case pkLine:
            panel.GetLine(i, x1, y1, x2, y2);
            // The width read from the head is not carried over; entities with a line type get 1 in
            // its place.
            doc.AddLine(color, lineType, 1, x1 - bx, y1 - by, x2 - bx, y2 - by, false);
            break;
        case pkCircle:
            panel.GetCircle(i, x1, y1, r);
            doc.AddCircle(color, lineType, 1, x1 - bx, y1 - by, r, false);
            break;
        case pkArc:
            panel.GetArc(i, x1, y1, r, s, e);
            doc.AddArc(color, lineType, 1, x1 - bx, y1 - by, r, s, e, false);
            break;
        case pkEllipse:
            panel.GetEllipse(i, x1, y1, a, r, b, s, e);
            // The panel holds half axes and the drawing takes whole ones: 5 and 3 become 10 and 6.
            // Here a is the rotation and r the first half axis.
            doc.AddEllipse(color, lineType, 1, x1 - bx, y1 - by, a, 2 * r, 2 * b, s, e, false);
            break;
        case pkSolid:
            panel.GetSolid(i, x1, y1, x2, y2, x3, y3, x4, y4);
            doc.AddLine(color, lineType, 1, x1 - bx, y1 - by, x2 - bx, y2 - by, false);
            doc.AddLine(color, lineType, 1, x2 - bx, y2 - by, x3 - bx, y3 - by, false);
            doc.AddLine(color, lineType, 1, x3 - bx, y3 - by, x4 - bx, y4 - by, false);
            // Runs from the fourth corner back to the first and closes the outline.
            doc.AddLine(color, lineType, 1, x4 - bx, y4 - by, x1 - bx, y1 - by, false);
            break;
        case pkText:
            // Here r receives the text height, not a radius.
            panel.GetText(i, x1, y1, a, r, text);
            doc.AddNote(color, x1 - bx, y1 - by, a, r, text, fontName, false, false);
            break;
        default:
            break;
        }
    }
    EndImport(doc);
}
