// Prints what the program's own reader makes of a drawing file, for the end-to-end scenarios to check:
// "pages <count>", then one line per live entity, "line <x1> <y1> <x2> <y2>" for a line,
// "arc <cx> <cy> <r> <start> <end>" for an arc, "circle <cx> <cy> <r>" for a circle, "point <x> <y>" for
// a point, "ellipse <cx> <cy> <rotation> <axis 1> <axis 2> <start> <end>" for an ellipse,
// "note <x> <y> <text>" for a note, its text's CP932 bytes in hexadecimal, and "kind <number>" for the
// others. With --transfer it reads the transfer file as paste does
// and prints its records alike, without the pages line. A refused or unreadable file gives its reason
// and exit status 1.
#include "core/ConfigSettings.h"
#include "display/TransferFile.h"
#include "files/drawing/DrawFileReader.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The text of a pool index as its bytes in hexadecimal; nothing for an index the pool does not hold.
std::string HexText(const std::vector<std::string>& texts, int32_t index) {
    std::string hex;
    if (index < 0 || size_t(index) >= texts.size()) return hex;
    for (const unsigned char byte : texts[size_t(index)]) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

void PrintEntity(const tgDrawBase& entity, const std::vector<std::string>& texts) {
    if (entity.Kind == ekLine) {
        const LineGeom line = entity.Geometry<LineGeom>();
        std::printf("line %.6g %.6g %.6g %.6g\n", line.X1, line.Y1, line.X2, line.Y2);
    } else if (entity.Kind == ekArc) {
        const ArcGeom arc = entity.Geometry<ArcGeom>();
        std::printf("arc %.6g %.6g %.6g %.6g %.6g\n", arc.CX, arc.CY, arc.R, arc.Start, arc.End);
    } else if (entity.Kind == ekCircle) {
        const ArcGeom circle = entity.Geometry<ArcGeom>();
        std::printf("circle %.6g %.6g %.6g\n", circle.CX, circle.CY, circle.R);
    } else if (entity.Kind == ekEllipse) {
        const EllipseGeom e = entity.Geometry<EllipseGeom>();
        std::printf("ellipse %.6g %.6g %.6g %.6g %.6g %.6g %.6g\n", e.CX, e.CY, e.Rotation, e.Axis1, e.Axis2,
                    e.Start, e.End);
    } else if (entity.Kind == ekPoint) {
        const PointGeom point = entity.Geometry<PointGeom>();
        std::printf("point %.6g %.6g\n", point.X, point.Y);
    } else if (entity.Kind == ekNote) {
        const NoteGeom note = entity.Geometry<NoteGeom>();
        std::printf("note %.6g %.6g %s\n", note.X, note.Y, HexText(texts, entity.Text1).c_str());
    } else {
        std::printf("kind %d\n", entity.Kind);
    }
}

int DumpTransferFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    TransferRecord rec;
    while (ReadTransferRecord(file, rec) == TransferRead::Record) {
        tgDrawBase entity;
        entity.Kind = static_cast<uint8_t>(rec.Kind);
        std::memcpy(entity.Geom, rec.Geom, sizeof entity.Geom);
        PrintEntity(entity, {});
    }
    std::fclose(file);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--transfer") == 0) return DumpTransferFile(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawing_dump <file.lv1> | drawing_dump --transfer <WORP.DAT>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const ConfigSettings settings;
    DrawFileContent content;
    if (const DrawFileProblem problem = DecodeDrawing(bytes, DrawFileFormat::Lv1, settings, content)) {
        std::fprintf(stderr, "%s\n", DrawFileProblemText(DrawFileFormat::Lv1, problem).toUtf8().constData());
        return 1;
    }
    std::printf("pages %zu\n", content.Pages.size());
    for (const tgDrawBase& entity : content.Entities)
        if (!entity.Deleted) PrintEntity(entity, content.Texts);
    return 0;
}
