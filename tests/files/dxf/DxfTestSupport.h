#pragma once

#include "core/ConfigSettings.h"
#include "display/AnnotationView.h"
#include "files/FileTestSupport.h"
#include "files/dxf/DxfExport.h"
#include "support/TestFiles.h"

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The lines of a DXF text without their CR LF ends; a line not ended by CR LF is kept whole, so that a
// bare LF shows as a wrong line.
inline std::vector<std::string> DxfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// One entity of the ENTITIES section: its type and its groups in file order, codes without blanks.
struct DxfEntity {
    std::string type;
    std::vector<std::pair<int, std::string>> groups;

    std::string Text(int code) const {
        for (const auto& [c, v] : groups)
            if (c == code) return v;
        return "<missing " + std::to_string(code) + ">";
    }
    double Number(int code) const { return std::stod(Text(code)); }
};

inline std::vector<DxfEntity> DxfEntities(const std::string& text) {
    const std::vector<std::string> lines = DxfLines(text);
    std::vector<DxfEntity> entities;
    bool inside = false;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(lines[i]);
        const std::string& value = lines[i + 1];
        if (code == 2 && value == "ENTITIES") inside = true;
        if (!inside) continue;
        if (code == 0) {
            if (value == "ENDSEC") break;
            entities.push_back({value, {}});
        } else if (!entities.empty()) {
            entities.back().groups.emplace_back(code, value);
        }
    }
    return entities;
}

inline int CountOf(const std::vector<DxfEntity>& entities, const std::string& type) {
    int n = 0;
    for (const DxfEntity& e : entities) n += e.type == type;
    return n;
}

// A new drawing in a view of its own, with the title and symbol folders in a folder of the test.
class DxfTest : public testing::Test {
protected:
    DxfTest() {
        settings.TitleFolder = folder.Path().string();
        settings.SymbolFolder = folder.Path().string();
        view.NewDrawing("/drawings/Part.lv1");
    }

    std::vector<DxfEntity> Entities() { return DxfEntities(EncodeDxf(view, settings)); }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    AnnotationView view{attributes, settings};
    TempFolder folder;
};

} // namespace test_support
