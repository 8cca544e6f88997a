#pragma once

#include <filesystem>
#include <string_view>

class ConfigSettings;
class DrawDocument;
class PanelStore;
struct LostCharacters;

// Replaces the drawing by the panel's points, lines, circles, arcs, ellipses, solids (as four lines)
// and texts, moved by minus the panel's base point: one page named after the file, the drawing named
// like it with ".lv1", not modified, empty journals. With importLayers every panel layer that an
// entity uses becomes a layer of the page, in order of first use; without it all go onto the first
// layer. Texts take fontName. Panel colour codes outside the palette become the automatic line colour,
// and so do black and white where the settings convert them. What the panel's texts and names and the
// page's name lost is added to `lost` where one is given.
void ImportFromCADPanel(DrawDocument& doc, const PanelStore& panel, const ConfigSettings& settings,
                        const std::filesystem::path& path, bool importLayers, std::string_view fontName,
                        LostCharacters* lost = nullptr);

// Whether the panel holds an entity that the import makes drawing entities of: filled polygons, smooth
// curves, lines shorter than the drawing keeps and blank notes it leaves out.
bool HoldsImported(const PanelStore& panel);

// While the document imports layers: the current page's first layer of that exact name becomes
// current, appended (visible) when there is none.
void FindOrAddLayer(DrawDocument& doc, std::string_view name);

// The frame of every import: a new drawing named after the file with one page of its name, whose
// layers are emptied when the import brings its own; and at the end a first layer where none came,
// the layer tab filled, not modified, empty journals. What the page's name lost is added to `lost`.
void BeginImport(DrawDocument& doc, const std::filesystem::path& path, bool importLayers,
                 LostCharacters* lost);
void EndImport(DrawDocument& doc);
