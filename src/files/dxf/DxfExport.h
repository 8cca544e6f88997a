#pragma once

#include <filesystem>
#include <string>

class AnnotationView;
class ConfigSettings;

// The visible part of the drawing as ASCII DXF for other CAD programs: a header naming the format
// version and the CP932 code page, the tables of five line types and of the layers, then the current
// page's title frame on the layer "NULL" and every live entity of a visible layer of a visible page
// (construction lines left out) on its own layer, with symbols, dimensions and notes expanded into their
// lines, circles, arcs and texts, and curves as lines. Texts are written DimScale of the current page
// times the setting DxfTextFactor times their size high.
//
// The expansions go through the view's draw buffer; the pen fields are as they were afterwards.
std::string EncodeDxf(AnnotationView& form, const ConfigSettings& settings);

// Writes EncodeDxf to path through a temporary file. A file that cannot be written is reported
// ("保存に失敗しました！", the file and why) and gives false. The drawing, its name and its modified flag stay.
bool ExportDXF(AnnotationView& form, const ConfigSettings& settings, const std::filesystem::path& path);
