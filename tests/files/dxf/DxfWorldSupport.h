#pragma once

#include "document/EntityRecord.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// What the oracle script of that name beside the DXF tests prints of the file; nothing where it cannot
// run (python3-ezdxf missing).
inline std::optional<std::string> OracleOutput(const char* script, const std::filesystem::path& file) {
    const std::string command = "/usr/bin/python3 " LORVEX_SOURCE_DIR "/tests/files/oracle/" +
                                std::string(script) + " '" + file.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    if (pclose(pipe) != 0) return std::nullopt;
    return text;
}

// ezdxf's world coordinates of every entity the import should make, in its order, through the oracle
// script dxf_world.py: a kind and its numbers per line.
inline std::optional<std::vector<std::string>> OracleWorld(const std::filesystem::path& file) {
    const std::optional<std::string> text = OracleOutput("dxf_world.py", file);
    if (!text) return std::nullopt;
    std::vector<std::string> rows;
    std::istringstream in(*text);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

// A drawing entity in the oracle's words: lines by their ends, arcs by the ends their
// counter-clockwise run starts and ends at, ellipses by their half-axes and those ends (a whole one by
// its major axis), texts by their position.
inline std::string WorldRow(const tgDrawBase& e) {
    std::vector<double> v;
    std::string kind;
    switch (e.Kind) {
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        kind = "LINE", v = {g.X1, g.Y1, g.X2, g.Y2};
        break;
    }
    case ekPoint: {
        const auto g = e.Geometry<PointGeom>();
        kind = "POINT", v = {g.X, g.Y};
        break;
    }
    case ekCircle: {
        const auto g = e.Geometry<ArcGeom>();
        kind = "CIRCLE", v = {g.CX, g.CY, g.R};
        break;
    }
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        kind = "ARC", v = {g.CX,
                           g.CY,
                           g.R,
                           g.CX + g.R * std::cos(g.Start),
                           g.CY + g.R * std::sin(g.Start),
                           g.CX + g.R * std::cos(g.End),
                           g.CY + g.R * std::sin(g.End)};
        break;
    }
    case ekEllipse: {
        const auto g = e.Geometry<EllipseGeom>();
        const double a = g.Axis1 / 2, b = g.Axis2 / 2, c = std::cos(g.Rotation), s = std::sin(g.Rotation);
        kind = "ELLIPSE", v = {g.CX, g.CY, a, b};
        if (std::abs(g.End - g.Start - 2 * std::numbers::pi) < 1e-9) {
            v.insert(v.end(), {a * c, a * s});
            break;
        }
        for (double t : {g.Start, g.End}) {
            const double x = a * std::cos(t), y = b * std::sin(t);
            v.insert(v.end(), {g.CX + x * c - y * s, g.CY + x * s + y * c});
        }
        break;
    }
    case ekNote: {
        const auto g = e.Geometry<NoteGeom>();
        kind = "TEXT", v = {g.X, g.Y};
        break;
    }
    default:
        kind = "kind " + std::to_string(e.Kind);
    }
    std::ostringstream row;
    row.precision(17);
    row << kind;
    for (double x : v) row << ' ' << x;
    return row.str();
}

struct WorldNumbers {
    std::string kind;
    std::vector<double> v;
};

inline WorldNumbers ParseWorldRow(const std::string& row) {
    WorldNumbers n;
    std::istringstream in(row);
    in >> n.kind;
    for (double x; in >> x;) n.v.push_back(x);
    return n;
}

// Whether two rows name the same kind and numbers within the tolerance; a whole ellipse's major axis
// may point either way.
inline bool SameWorldRow(const std::string& got, const std::string& expected, double tolerance) {
    const WorldNumbers a = ParseWorldRow(got), b = ParseWorldRow(expected);
    if (a.kind != b.kind || a.v.size() != b.v.size()) return false;
    const bool wholeEllipse = a.kind == "ELLIPSE" && a.v.size() == 6;
    const auto near = [&](size_t i, double sign) { return std::abs(a.v[i] - sign * b.v[i]) <= tolerance; };
    for (size_t i = 0; i < (wholeEllipse ? 4 : a.v.size()); ++i)
        if (!near(i, 1)) return false;
    return !wholeEllipse || (near(4, 1) && near(5, 1)) || (near(4, -1) && near(5, -1));
}

} // namespace test_support
