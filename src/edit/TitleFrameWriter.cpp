/*
 * Builds the bytes of a title-frame file in memory and checks the name it may be stored under. The
 * same entity test serves the writer here and the redraw after registration, so both agree on what
 * belongs to the frame.
 */
#include "edit/TitleFrameWriter.h"

#include "create/ShapeRecordWriter.h"
#include "display/TitleFrameFile.h"
#include "platform/Codec.h"

bool InTitleFrame(const tgDrawBase& e, int page) {
    if (e.Deleted || e.Page != page) return false;
    return e.Kind == ekLine || e.Kind == ekCircle || e.Kind == ekArc || e.Kind == ekNote;
}

std::vector<uint8_t> TitleFrameBytes(const DrawDocument& doc, int page) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(TitleFrameMagic, TitleFrameHeaderSize);
    tgShapeRec rec;
    std::string text, fontName;
    for (int i = 0; i < doc.EntityCount; ++i) {
        const tgDrawBase& e = doc.Entities[i];
        if (!InTitleFrame(e, page) || !ShapeRecordOf(doc, e, {}, rec, text, fontName)) continue;
        if (rec.Kind == skText) rec.P[4] = rec.Slant ? 1.0 : 0.0;
        WriteShapeRecord(out, rec, text, fontName);
    }
    return bytes;
}

bool IsPlainFrameName(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The bytes 0x95 0x5C form one character and pass, while 0x5C standing alone refuses the
        // name.
        if (Codec::IsLeadByte(c))
            ++i; // its trail byte may be 0x5C
        else if (c == '/' || c == '\\')
            return false;
    }
    return !name.empty();
}
