/*
 * Walks the DXF groups once, section by section, and stores layers, blocks and entities in a
 * CadDxfFile. Group values stay text until a getter of DxfRawEntity asks for a number. The section
 * methods return whether a current group is left to look at, and Read goes on from that group.
 * Layer names are converted while reading, so the header's version must come before the layer
 * table.
 */
#include "files/dxf/CadDxfFile.h"

#include "files/dxf/CadColors.h"
#include "files/dxf/DxfGroups.h"
#include "files/dxf/DxfValues.h"

#include <charconv>
#include <cmath>

// std::from_chars takes no leading blanks, so they are removed first.
double DxfNumber(std::string_view text, double otherwise) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double v = 0;
    // What follows the number is ignored: "2.5 x" gives 2.5. A number out of range sets ec and so
    // gives `otherwise`.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && std::isfinite(v) ? v : otherwise;
}

const DxfGroup* DxfRawEntity::Find(int code) const {
    for (const DxfGroup& g : Groups)
        if (g.Code == code) return &g;
    return nullptr;
}

double DxfRawEntity::Number(int code, double otherwise) const {
    const DxfGroup* g = Find(code);
    return g ? DxfNumber(g->Value, otherwise) : otherwise;
}

int DxfRawEntity::Integer(int code, int otherwise) const {
    const double v = Number(code, otherwise);
    // The limit keeps the cast within the range of int. Fractions are cut off: 2.9 gives 2.
    return std::abs(v) < 1e9 ? static_cast<int>(v) : otherwise;
}

// The view points into the group's own string, so it must not outlive the entity.
std::string_view DxfRawEntity::Text(int code) const {
    const DxfGroup* g = Find(code);
    return g ? std::string_view(g->Value) : std::string_view();
}

Vec3 DxfRawEntity::Point(int code, Vec3 otherwise) const {
    // The first group alone decides: with x written, a missing y or z is 0 and not taken from
    // `otherwise`.
    return Has(code) ? Vec3{Number(code), Number(code + 10), Number(code + 20)} : otherwise;
}

Vec3 DxfRawEntity::Extrusion() const {
    return {Number(210), Number(220), Number(230, 1)};
}

std::string CadDxfFile::Local(std::string_view raw, std::string& lost) const {
    return DxfTextToCp932(raw, Utf8, lost);
}

namespace {

class SectionReader {
public:
    SectionReader(DxfGroups& groups, CadDxfFile& file) : g_(groups), file_(file) {}

    void Read() {
        bool more = g_.Next();
        while (more) {
            if (g_.AtEndMarker()) return;
            if (g_.Code() != 0 || g_.Value() != "SECTION") {
                more = g_.Next();
                continue;
            }
            // A group that is no section name is not skipped but looked at again by the loop, as
            // it may itself open a section.
            if (!(more = g_.Next()) || g_.Code() != 2) continue;
            if (g_.Value() == "HEADER") {
                more = ReadHeader();
            } else if (g_.Value() == "TABLES" || g_.Value() == "BLOCKS" || g_.Value() == "ENTITIES") {
                // Copied because ReadEntities moves the reader on before the name is compared.
                const std::string section(g_.Value());
                std::vector<DxfRawEntity> list;
                more = ReadEntities(list);
                if (section == "TABLES")
                    TakeLayers(list);
                else if (section == "BLOCKS")
                    TakeBlocks(list);
                else
                    for (DxfRawEntity& e : list) file_.Entities.push_back(std::move(e));
            } else {
                // Other sections are passed group by group until the next SECTION.
                more = g_.Next();
            }
        }
    }

private:
    bool ReadHeader() {
        bool more;
        while ((more = g_.Next()) && !(g_.Code() == 0 && g_.Value() == "ENDSEC"))
            if (g_.Code() == 9 && g_.Value() == "$ACADVER" && (more = g_.Next()))
                file_.Utf8 = g_.Value() >= "AC1021";
        return more && g_.Next();
    }

    // Every group 0 up to ENDSEC starts one entity; the call ends past ENDSEC.
    bool ReadEntities(std::vector<DxfRawEntity>& list) {
        while (g_.Next()) {
            if (g_.Code() == 0) {
                if (g_.Value() == "ENDSEC") return g_.Next();
                list.push_back(DxfRawEntity{std::string(g_.Value()), {}});
            } else if (!list.empty()) {
                list.back().Groups.push_back(DxfGroup{g_.Code(), std::string(g_.Value())});
            }
        }
        // Reached only when the groups run out before ENDSEC; the caller still takes over what is
        // left in the list.
        LeaveOutUnfinished(list);
        return false;
    }

    // The entity that the file ends inside may lack its points, or a layer entry its name: it is left
    // out, and so is the polyline whose vertices the cut came among.
    static void LeaveOutUnfinished(std::vector<DxfRawEntity>& list) {
        // With LINE, POLYLINE, VERTEX, VERTEX the last vertex goes first, the walk back passes the
        // other one, and the resize leaves LINE alone. A SEQEND after the vertices stops the walk
        // back, so a finished polyline stays.
        if (!list.empty()) list.pop_back();
        size_t vertices = list.size();
        while (vertices > 0 && list[vertices - 1].Type == "VERTEX") --vertices;
        if (vertices > 0 && list[vertices - 1].Type == "POLYLINE") list.resize(vertices - 1);
    }

    void TakeLayers(const std::vector<DxfRawEntity>& table) {
        for (const DxfRawEntity& e : table) {
            if (e.Type != "LAYER") continue;
            DxfLayerEntry layer;
            // A layer that is switched off keeps its colour as a negative number.
            layer.Rgb = e.Has(420) ? TrueColorToRgb(e.Integer(420)) : AciToRgb(std::abs(e.Integer(62, 7)));
            layer.LineType = DxfLineTypeCode(e.Text(6));
            // What the name lost is told where an entity uses the layer.
            std::string lost;
            // A later entry of the same name replaces the earlier one.
            file_.Layers[file_.Local(e.Text(2), lost)] = layer;
        }
    }

    void TakeBlocks(std::vector<DxfRawEntity>& list) {
        DxfBlockDefinition* block = nullptr;
        for (DxfRawEntity& e : list) {
            if (e.Type == "BLOCK") {
                // Blocks are keyed by the name as written, which is also how an insert looks them
                // up. The pointer stays valid while the map grows, since an unordered_map does not
                // move its elements. A name defined twice starts afresh.
                block = &file_.Blocks[std::string(e.Text(2))];
                *block = DxfBlockDefinition{e.Point(10), {}};
            } else if (e.Type == "ENDBLK") {
                // Entities between one ENDBLK and the next BLOCK belong to no block and are
                // dropped.
                block = nullptr;
            } else if (block) {
                block->Entities.push_back(std::move(e));
            }
        }
    }

    DxfGroups& g_;
    CadDxfFile& file_;
};

} // namespace

bool ReadCadDxfFile(DxfGroups& groups, CadDxfFile& file) {
    SectionReader(groups, file).Read();
    file.CutShort = groups.CutShort();
    return !groups.Failed();
}
