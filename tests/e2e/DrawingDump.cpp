// Prints what the program's own reader makes of a drawing file, for the end-to-end scenarios to check:
// "pages <count>", then one line per live entity, "line <x1> <y1> <x2> <y2>" for a line,
// "arc <cx> <cy> <r> <start> <end>" for an arc and "kind <number>" for the others. A refused or
// unreadable file gives its reason and exit status 1.
#include "core/ConfigSettings.h"
#include "files/DrawFileReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawing_dump <file.lv1>\n");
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
    for (const tgDrawBase& entity : content.Entities) {
        if (entity.Deleted) continue;
        if (entity.Kind == ekLine) {
            const LineGeom line = entity.Geometry<LineGeom>();
            std::printf("line %.6g %.6g %.6g %.6g\n", line.X1, line.Y1, line.X2, line.Y2);
        } else if (entity.Kind == ekArc) {
            const ArcGeom arc = entity.Geometry<ArcGeom>();
            std::printf("arc %.6g %.6g %.6g %.6g %.6g\n", arc.CX, arc.CY, arc.R, arc.Start, arc.End);
        } else {
            std::printf("kind %d\n", entity.Kind);
        }
    }
    return 0;
}
