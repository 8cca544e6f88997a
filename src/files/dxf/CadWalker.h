#pragma once

#include "core/ImportedText.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One entity of a CAD drawing as the import takes it: in drawing coordinates, every insert it sits
// in applied, with its effective layer, colour and line type.
struct CadEntity {
    enum class Kind { Point, Line, Circle, Arc, Ellipse, Text };
    Kind Type = Kind::Point;
    std::string Layer;    // CP932
    uint32_t Rgb = 0;     // red in the low byte
    uint8_t LineType = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    // Point; line start; centre of circle, arc and ellipse; text position.
    double X1 = 0, Y1 = 0;
    double X2 = 0, Y2 = 0;     // line end
    double Radius = 0;         // circle, arc; the semi-major axis of an ellipse
    double Ratio = 1;          // ellipse: minor over major axis
    double Angle = 0;          // ellipse axis direction, text direction (radians)
    double Start = 0, End = 0; // arc angles, ellipse parameters (radians), counter-clockwise
    double Height = 0;         // text
    std::string Text;          // CP932
};

enum class CadReadStatus { Read, CannotOpen, SyntaxError, TooLarge };

struct CadReadResult {
    CadReadStatus Status = CadReadStatus::Read;
    long Line = 0;         // where a syntax error was found
    bool CutShort = false; // read, but the file ends before its EOF group: only what came before the cut
    LostCharacters Lost{}; // of the texts and layer names read, what CP932 has no code for
};

// Reads the model space of an ASCII DXF file: points, lines, circles, arcs, ellipses, solids, trace
// and 3D faces (as outline lines), polylines (lines and arcs), texts, attributes and multi-line texts
// (as plain text); inserts and dimensions expanded through their blocks, to any depth, each with the
// whole matrix of the inserts around it, a MINSERT into its grid of copies; object planes of extruded
// entities turned into the drawing's plane; by-layer and by-block colours and line types resolved. An insert
// that would expand the drawing beyond what memory can hold ends the reading with TooLarge; a block that
// inserts itself is not followed. Nothing is kept of a file that cannot be read; of a file cut short,
// the entities read whole before the cut.
CadReadResult ReadCadDxf(const std::filesystem::path& file, std::vector<CadEntity>& entities);
