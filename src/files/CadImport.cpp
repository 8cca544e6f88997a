/*
 * Copies the entities of a CAD image into the drawing document and can tell whether a list holds
 * anything the document would keep. ImportCadImage works between BeginImport and EndImport, and
 * settles pen colour and layer before it adds an entity by its kind.
 */
#include "files/CadImport.h"

#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "files/PanelImport.h"
#include "files/dxf/CadColors.h"

#include <algorithm>

namespace {

int PenColor(uint32_t rgb, const ConfigSettings& settings) {
    int color = ColorToPalette(rgb);
    // A negative result means that no palette colour was found. The two tests below also see the
    // replaced value, but put in the same AutoPenLine.
    if (color < 0) color = settings.AutoPenLine;
    if (settings.BlackConvert && color == 0) color = settings.AutoPenLine;
    if (settings.WhiteConvert && color == 7) color = settings.AutoPenLine;
    return color;
}

} // namespace

void ImportCadImage(DrawDocument& doc, const std::vector<CadEntity>& entities, const ConfigSettings& settings,
                    const std::filesystem::path& path, bool importLayers, std::string_view fontName,
                    LostCharacters* lost) {
    BeginImport(doc, path, importLayers, lost);
    for (const CadEntity& e : entities) {
        const int color = PenColor(e.Rgb, settings);
        // Has to come before the add calls, which are given no layer.
        FindOrAddLayer(doc, e.Layer);
        switch (e.Type) {
        case CadEntity::Kind::Point:
            doc.AddPoint(color, e.X1, e.Y1, false);
            break;
        case CadEntity::Kind::Line:
            doc.AddLine(color, e.LineType, 1, e.X1, e.Y1, e.X2, e.Y2, false);
            break;
        case CadEntity::Kind::Circle:
            doc.AddCircle(color, e.LineType, 1, e.X1, e.Y1, e.Radius, false);
            break;
        case CadEntity::Kind::Arc:
            doc.AddArc(color, e.LineType, 1, e.X1, e.Y1, e.Radius, e.Start, e.End, false);
            break;
        case CadEntity::Kind::Ellipse:
            // Radius is half the first axis, while AddEllipse gets full lengths: radius 5 and
            // ratio 0.4 give axes 10 and 4.
            doc.AddEllipse(color, e.LineType, 1, e.X1, e.Y1, e.Angle, 2 * e.Radius, 2 * e.Radius * e.Ratio,
                           e.Start, e.End, false);
            break;
        case CadEntity::Kind::Text:
            doc.AddNote(color, e.X1, e.Y1, e.Angle, e.Height, e.Text, fontName, false, false);
            break;
        }
    }
    EndImport(doc);
}

bool HoldsImported(const std::vector<CadEntity>& entities) {
    // One kept entity is enough, and an empty list gives false. Only lines and texts are put to
    // the document's own test; other kinds count as kept.
    return std::any_of(entities.begin(), entities.end(), [](const CadEntity& e) {
        switch (e.Type) {
        case CadEntity::Kind::Line:
            return DrawDocument::KeepsLine(e.X1, e.Y1, e.X2, e.Y2);
        case CadEntity::Kind::Text:
            return DrawDocument::KeepsNote(e.Text);
        default:
            return true;
        }
    });
}
