#include "FuzzReader.h"

#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "files/drawing/DrawFileReader.h"
#include "files/drawing/DrawFileWriter.h"

#include <cstdlib>
#include <vector>

namespace {

const CurrentAttributes attributes;
const ConfigSettings settings;

std::vector<uint8_t> ReadAndWrite(const std::vector<uint8_t>& file, DrawFileFormat format) {
    DrawDocument doc(attributes, settings);
    doc.NewDrawing("again.lv1");
    if (!ReadDrawingBytes(doc, settings, file, format, "again.lv1")) std::abort();
    return EncodeDrawing(doc, format);
}

} // namespace

int FuzzDrawingReader(const uint8_t* data, size_t size, DrawFileFormat format) {
    DrawDocument doc(attributes, settings);
    doc.NewDrawing("fuzz.lv1");
    if (!ReadDrawingBytes(doc, settings, {data, size}, format, "fuzz.lv1")) return 0;

    // The first file written keeps the curve and hatch block numbers of memory, which skip the
    // blocks of entities deleted for a missing page or layer; from the second on, files are equal.
    const std::vector<uint8_t> first = EncodeDrawing(doc, format);
    const std::vector<uint8_t> second = ReadAndWrite(first, format);
    if (second.size() != first.size() || ReadAndWrite(second, format) != second) std::abort();
    return 0;
}
