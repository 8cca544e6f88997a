#pragma once

// What the two DXF readers make of a file, entity by entity, so that a file cut short can be held
// against the whole one.
#include "files/dxf/CadWalker.h"
#include "files/panel/CADPanelStore.h"
#include "support/SharedFixtures.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

// The drawings of the machining cases, beside the shared fixtures.
inline const std::filesystem::path CamCaseDrawings = SharedFixtures.parent_path() / "cam-cases" / "real";

// The DXF files in the folders and their subfolders, sorted; a folder that is missing gives none.
inline std::vector<std::filesystem::path>
DxfFilesBelow(std::initializer_list<std::filesystem::path> folders) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            std::string extension = entry.path().extension().string();
            for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (entry.is_regular_file() && extension == ".dxf") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// An entity as a reader gives it: its kind, its layer, its numbers (the points first) and its text.
struct ReadEntity {
    int kind = 0;
    std::string layer;
    std::array<double, 14> numbers{};
    std::string text;
    bool operator==(const ReadEntity&) const = default;
};

inline void PrintTo(const ReadEntity& e, std::ostream* out) {
    *out << std::setprecision(17) << e.kind << " " << e.layer;
    for (double v : e.numbers) *out << " " << v;
    *out << " " << e.text;
}

inline ReadEntity PanelEntity(const PanelStore& panel, int i) {
    const TDrawBase& e = panel.Entities[static_cast<size_t>(i)];
    ReadEntity r{e.Kind, panel.Layers()[static_cast<size_t>(e.Layer)], {}, e.Text};
    size_t n = 0;
    for (int32_t p : {e.P1, e.P2, e.P3, e.P4}) {
        r.numbers[n++] = panel.PointAt(p).X;
        r.numbers[n++] = panel.PointAt(p).Y;
    }
    for (double v : {e.Radius, e.StartAngle, e.EndAngle, e.Rotation, e.RadiusX, e.RadiusY})
        r.numbers[n++] = v;
    return r;
}

inline ReadEntity CadEntityRead(const CadEntity& e) {
    return {static_cast<int>(e.Type), e.Layer, {e.X1, e.Y1, e.X2, e.Y2, e.Radius, e.Start, e.End}, e.Text};
}

// One file read by the preview panel's reader (File > Open) and by the CAD reader (the tolerant import).
struct DxfReadings {
    bool panelRead = false;
    QString panelError;
    std::vector<ReadEntity> panel;
    CadReadResult cad;
    std::vector<ReadEntity> cadEntities;
};

inline DxfReadings ReadWithBoth(const std::filesystem::path& file) {
    DxfReadings r;
    PanelStore panel;
    r.panelRead = panel.LoadDXF(file, r.panelError);
    for (int i = 0; i < panel.EntityCount(); ++i) r.panel.push_back(PanelEntity(panel, i));
    std::vector<CadEntity> entities;
    r.cad = ReadCadDxf(file, entities);
    for (const CadEntity& e : entities) r.cadEntities.push_back(CadEntityRead(e));
    return r;
}

// The number of the first entity of `part` that differs from the same one of `whole`; part.size() when
// part is the beginning of whole.
inline size_t FirstDifference(const std::vector<ReadEntity>& part, const std::vector<ReadEntity>& whole) {
    for (size_t i = 0; i < part.size(); ++i)
        if (i >= whole.size() || !(part[i] == whole[i])) return i;
    return part.size();
}

} // namespace test_support
