/*
 * Encodes the document as one of the three drawing formats and puts the result on disk.
 * EncodeDrawing builds the whole file in memory in the order magic, settings block, page list,
 * entity records; page, layer, end and entity records all start with a head from WriteHead. The
 * head size handed down through the helpers is the only thing that changes the record layout
 * between formats. The save and export functions at the end add the choice of format and, for the
 * own format, the clearing of the modified flag.
 */
#include "files/drawing/DrawFileWriter.h"

#include "core/LittleEndian.h"
#include "core/ReplaceFile.h"
#include "document/DrawDocument.h"
#include "files/drawing/Cp932Names.h"

#include <algorithm>
#include <bit>

// Payloads are the leading bytes of the geometry area, whose doubles and ints are host-order.
static_assert(std::endian::native == std::endian::little);

namespace {

// EncodeEntityRecord fills the members by position, so their order must not change without it. The
// zero defaults let a marker set just its kind.
struct HeadFields {
    int Kind = 0, Page = 0, Layer = 0, LineType = 0, Width = 0;
    int Len1 = 0, Len2 = 0, Len3 = 0;
    int Color = 0;
};

// Eight 16-bit words and a 32-bit colour make 20 bytes. The two reserved words, after the layer
// and after the last length, make it 24 and move the colour from byte 16 to byte 20.
void WriteHead(ByteWriter& out, int headSize, const HeadFields& h) {
    out.I16(static_cast<int16_t>(h.Kind));
    out.I16(static_cast<int16_t>(h.Page));
    out.I16(static_cast<int16_t>(h.Layer));
    if (headSize == 24) out.I16(0);
    out.I16(static_cast<int16_t>(h.LineType));
    out.I16(static_cast<int16_t>(h.Width));
    // The lengths are stored as signed 16-bit words, so MaxEntityTextBytes must not exceed 32767.
    out.I16(static_cast<int16_t>(h.Len1));
    out.I16(static_cast<int16_t>(h.Len2));
    out.I16(static_cast<int16_t>(h.Len3));
    if (headSize == 24) out.I16(0);
    out.I32(h.Color);
}

void WriteMarker(ByteWriter& out, int headSize, int kind) {
    WriteHead(out, headSize, HeadFields{.Kind = kind});
}

// One end marker closes the layers of each page and a further one closes the list. A single page
// with two layers gives the kinds 1000, 1001, 1001, 9999, 9999.
void WritePageList(ByteWriter& out, int headSize, const std::vector<tgPage>& pages) {
    for (const tgPage& page : pages) {
        WriteMarker(out, headSize, DrawFile::PageKind);
        out.Field(CutCp932(page.Name, DrawFile::NameFieldSize - 1), DrawFile::NameFieldSize);
        out.Field(CutCp932(page.FrameName, DrawFile::NameFieldSize - 1), DrawFile::NameFieldSize);
        out.I16(page.PaperSize);
        out.I16(page.PaperDirection);
        // Fills up to byte 520, a multiple of 8, where the doubles begin; the four of them bring
        // the record to the 552 bytes of PageRecordSize.
        out.Zeros(4);
        out.F64(page.FrameX);
        out.F64(page.FrameY);
        out.F64(page.DrawScale);
        out.F64(page.DimScale);
        for (const tgLayer& layer : page.Layers) {
            WriteMarker(out, headSize, DrawFile::LayerKind);
            out.Field(CutCp932(layer.Name, DrawFile::NameFieldSize - 1), DrawFile::NameFieldSize);
            out.Zeros(DrawFile::LayerRecordSize - DrawFile::NameFieldSize);
        }
        WriteMarker(out, headSize, DrawFile::EndKind);
    }
    WriteMarker(out, headSize, DrawFile::EndKind);
}

// A curve's fixed part and its points. The count written is the number of points that follow,
// so that a damaged record in memory still gives a file that reads back.
void WriteCurve(ByteWriter& out, const DrawDocument& doc, const tgDrawBase& e, tgPoint origin) {
    CurveGeom g = e.Geometry<CurveGeom>();
    const bool blockExists = g.Block >= 0 && g.Block < static_cast<int>(doc.Curves.size());
    // With no block to read from, the upper limit is 0, so a count of 12 is written as 0 and the
    // loop below never indexes Curves. Only the copy g is corrected, not the entity.
    g.Count = std::clamp(g.Count, 0, blockExists ? CurveBlockPoints : 0);
    uint8_t fixed[sizeof g];
    std::memcpy(fixed, &g, sizeof g);
    out.Bytes(fixed, sizeof fixed);
    for (int i = 0; i < g.Count; ++i) {
        out.F64(doc.Curves[g.Block][i].X - origin.X);
        out.F64(doc.Curves[g.Block][i].Y - origin.Y);
    }
}

void WriteHatch(ByteWriter& out, const DrawDocument& doc, const tgDrawBase& e, tgPoint origin) {
    HatchGeom g = e.Geometry<HatchGeom>();
    const bool listExists = g.List >= 0 && g.List < static_cast<int>(doc.Hatches.size());
    // The limit is the real length of the list: a count of 10 over 7 segments is written as 7. The
    // list's size may be asked for only when the list exists, hence the condition around the
    // clamp.
    g.Count = listExists ? std::clamp(g.Count, 0, static_cast<int>(doc.Hatches[g.List].size())) : 0;
    uint8_t fixed[sizeof g];
    std::memcpy(fixed, &g, sizeof g);
    out.Bytes(fixed, sizeof fixed);
    for (int i = 0; i < g.Count; ++i) {
        const tgP2& s = doc.Hatches[g.List][i];
        out.F64(s.X1 - origin.X);
        out.F64(s.Y1 - origin.Y);
        out.F64(s.X2 - origin.X);
        out.F64(s.Y2 - origin.Y);
    }
}

// The payload of the other kinds, its positions relative to origin.
void WriteGeometry(ByteWriter& out, tgDrawBase e, tgPoint origin) {
    // The entity is passed by value, so shifting its positions leaves the document's record
    // untouched.
    MoveGeomPositions(e, -origin.X, -origin.Y);
    // The size depends on the kind, so callers must pass a known one. Curves and hatches from a
    // drawing go elsewhere, as their points lie outside the geometry area.
    out.Bytes(e.Geom, static_cast<size_t>(GeomPayloadSize(e.Kind)));
}

} // namespace

void EncodeEntityRecord(ByteWriter& out, int headSize, const DrawDocument& doc, const tgDrawBase& e,
                        tgPoint origin) {
    // A reader keeps at most MaxEntityTextBytes of a text; longer ones are cut here, on a character.
    const std::string_view texts[3] = {CutCp932(doc.GetText(e.Text1), MaxEntityTextBytes),
                                       CutCp932(doc.GetText(e.Text2), MaxEntityTextBytes),
                                       CutCp932(doc.GetText(e.Text3), MaxEntityTextBytes)};
    // The lengths are those of the cut texts and leave out the closing NUL, so they match the
    // bytes written below.
    WriteHead(out, headSize,
              HeadFields{e.Kind, e.Page, e.Layer, e.LineType, e.LineWidth, static_cast<int>(texts[0].size()),
                         static_cast<int>(texts[1].size()), static_cast<int>(texts[2].size()), e.Color});
    // An empty text leaves no trace but its zero length, not even a NUL. Texts of 2, 0 and 1 bytes
    // take 3 + 0 + 2 = 5 bytes.
    for (std::string_view text : texts) {
        if (text.empty()) continue;
        out.Bytes(text.data(), text.size());
        out.U8(0);
    }
    if (e.Kind == ekCurve)
        WriteCurve(out, doc, e, origin);
    else if (e.Kind == ekHatch)
        WriteHatch(out, doc, e, origin);
    else
        WriteGeometry(out, e, origin);
}

void EncodeUntextedRecord(ByteWriter& out, int headSize, const tgDrawBase& e) {
    // The three lengths stay 0, which tells a reader that the payload follows the head directly. A
    // curve or hatch passed here would lose its points, since only the fixed part is written.
    WriteHead(out, headSize,
              HeadFields{.Kind = e.Kind,
                         .Page = e.Page,
                         .Layer = e.Layer,
                         .LineType = e.LineType,
                         .Width = e.LineWidth,
                         .Color = e.Color});
    WriteGeometry(out, e, {});
}

std::vector<uint8_t> EncodeDrawing(DrawDocument& doc, DrawFileFormat format) {
    const DrawFileTraits traits = Traits(format);
    std::vector<uint8_t> bytes;
    // Most records are a head and a payload of a few doubles; one reservation avoids regrowing.
    bytes.reserve(DrawFile::MagicSize + DrawSettingsSize + doc.Pages.size() * 1024 +
                  static_cast<size_t>(doc.EntityCount) * 72);
    ByteWriter out(bytes);
    out.Field(traits.Magic, DrawFile::MagicSize);
    // The word is stored low byte first, as 7 and 0, and is the same for all three formats.
    // Setting it is why the document is not const here.
    doc.DrawSettings[0] = DrawFile::FormatWord;
    doc.DrawSettings[1] = 0;
    out.Bytes(doc.DrawSettings.data(), doc.DrawSettings.size());
    WritePageList(out, traits.HeadSize, doc.Pages);
    // The records run to the end of the file with no end marker after them. The empty origin keeps
    // positions as they stand in the drawing.
    for (int i = 0; i < doc.EntityCount; ++i) {
        const tgDrawBase& e = doc.Entities[i];
        // A record of no known kind would make the whole file unreadable.
        if (!e.Deleted && IsEntityKind(e.Kind)) EncodeEntityRecord(out, traits.HeadSize, doc, e, {});
    }
    return bytes;
}

bool WriteDrawingFile(DrawDocument& doc, const std::filesystem::path& path, DrawFileFormat format) {
    return WriteOrReport(path, [&](std::error_code& reason) {
        // The encoding is an argument of the call, so the whole file is finished in memory before
        // anything is replaced on disk.
        return ReplaceFileContents(path, EncodeDrawing(doc, format), reason);
    });
}

bool WriteLv1File(DrawDocument& doc, const std::filesystem::path& path) {
    // A failed save returns before the flag is touched, so the changes still count as unsaved.
    if (!WriteDrawingFile(doc, path, DrawFileFormat::Lv1)) return false;
    doc.Modified = false;
    return true;
}

bool WriteQx7File(DrawDocument& doc, const std::filesystem::path& path) {
    // Differs from the own format in the magic and in the shorter 20-byte heads.
    return WriteDrawingFile(doc, path, DrawFileFormat::Qx7);
}

bool WriteQx8File(DrawDocument& doc, const std::filesystem::path& path) {
    // Has 24-byte heads like the own format, so the two files differ only in the magic.
    return WriteDrawingFile(doc, path, DrawFileFormat::Qx8);
}
