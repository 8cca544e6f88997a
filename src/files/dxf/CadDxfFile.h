#pragma once

#include "files/dxf/CadAffine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DxfGroups;

// An ASCII DXF file as the CAD reader walks it: its entities with their groups as written, the
// block definitions and the layer table; no geometry is made yet, because an insert may name a block
// defined later.

struct DxfGroup {
    int Code;
    std::string Value;
};

// One entity with its groups; the getters give the first group of a code, or the default.
struct DxfRawEntity {
    std::string Type;
    std::vector<DxfGroup> Groups;

    const DxfGroup* Find(int code) const;
    bool Has(int code) const { return Find(code) != nullptr; }
    // A value that is no finite number counts as missing.
    double Number(int code, double otherwise = 0) const;
    int Integer(int code, int otherwise = 0) const;
    std::string_view Text(int code) const;
    // The point of groups code, code + 10, code + 20.
    Vec3 Point(int code, Vec3 otherwise = {}) const;
    // Groups 210, 220, 230; +z where they are missing.
    Vec3 Extrusion() const;
};

// A group value as a number; one that is none, or is not finite, gives `otherwise`.
double DxfNumber(std::string_view text, double otherwise);

struct DxfBlockDefinition {
    Vec3 Base;
    std::vector<DxfRawEntity> Entities;
};

struct DxfLayerEntry {
    uint32_t Rgb = 0xFFFFFF; // red in the low byte
    uint8_t LineType = 0;
};

struct CadDxfFile {
    bool Utf8 = false;                                     // texts and names are UTF-8 (AC1021 and later)
    std::unordered_map<std::string, DxfLayerEntry> Layers; // by CP932 name
    std::unordered_map<std::string, DxfBlockDefinition> Blocks;
    std::vector<DxfRawEntity> Entities;
    bool CutShort = false; // the file ends before its EOF group: this is what came before the cut

    // A name or text of this file in CP932; what CP932 cannot hold of it is added to `lost`.
    std::string Local(std::string_view raw, std::string& lost) const;
};

// Reads the HEADER's version, the layer table, the blocks and the entities; false when the groups
// fail (a code line that is no number).
bool ReadCadDxfFile(DxfGroups& groups, CadDxfFile& file);
