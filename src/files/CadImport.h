#pragma once

#include "files/dxf/CadWalker.h"

#include <filesystem>
#include <string_view>
#include <vector>

class ConfigSettings;
class DrawDocument;
struct LostCharacters;

// Replaces the drawing by the entities of a CAD drawing: points, lines, circles, arcs, ellipses and
// notes in the pen colour of their RGB colour (the automatic line colour for one the drawing does
// not know, and for black and white where the settings convert them), their line type, width 1.
// With importLayers each entity goes onto a layer of its layer's name, created on first use;
// without, onto the first layer. Notes take fontName. The drawing is named after the file, not
// modified, with empty journals. What the page's name lost is added to `lost` where one is given.
void ImportCadImage(DrawDocument& doc, const std::vector<CadEntity>& entities, const ConfigSettings& settings,
                    const std::filesystem::path& path, bool importLayers, std::string_view fontName,
                    LostCharacters* lost = nullptr);

// Whether the import makes a drawing entity of any of the entities: lines shorter than the drawing keeps
// and blank notes it leaves out.
bool HoldsImported(const std::vector<CadEntity>& entities);
