/*
 * Turns a drawing entity into a shape record and writes such a record as bytes. ShapeRecordOf
 * fills the record, the text and the font name, which WriteShapeRecord then takes; the texts are
 * cut only while writing.
 */
#include "create/ShapeRecordWriter.h"

#include "document/Geometry.h"
#include "platform/Codec.h"

namespace {

// The text cut to at most ShapeTextMax bytes without splitting a double-byte character.
std::string_view ReadableText(std::string_view text) {
    size_t end = 0;
    while (end < text.size()) {
        // A double-byte character that would cross the limit is left out whole, so the result can
        // be one byte shorter than ShapeTextMax.
        const size_t next = end + (Codec::IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1);
        if (next > static_cast<size_t>(ShapeTextMax)) break;
        end = next;
    }
    // A lead byte at the very end counts as two and takes end one past the text; the minimum
    // brings it back.
    return text.substr(0, std::min(end, text.size()));
}

void WriteShapeString(ByteWriter& out, std::string_view text) {
    if (text.empty()) return;
    out.Bytes(text.data(), text.size());
    out.U8(0);
}

} // namespace

bool ShapeRecordOf(const DrawDocument& doc, const tgDrawBase& e, tgPoint base, tgShapeRec& rec,
                   std::string& text, std::string& fontName) {
    // Clearing first leaves 0 in every value that a kind does not set.
    rec = {};
    // Provisional: each supported kind replaces it with its own shape code.
    rec.Kind = e.Kind;
    rec.Color = e.Color;
    rec.LineType = e.LineType;
    rec.LineWidth = e.LineWidth;
    text.clear();
    fontName.clear();
    switch (e.Kind) {
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        rec.Kind = skLine;
        rec.P[0] = g.X1 - base.X;
        rec.P[1] = g.Y1 - base.Y;
        rec.P[2] = g.X2 - base.X;
        rec.P[3] = g.Y2 - base.Y;
        return true;
    }
    case ekCircle:
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        rec.Kind = e.Kind == ekCircle ? skCircle : skArc;
        rec.P[0] = g.CX - base.X;
        rec.P[1] = g.CY - base.Y;
        rec.P[2] = g.R;
        // A circle is written with the full range from 0, whatever angles its geometry holds.
        rec.P[3] = e.Kind == ekCircle ? 0 : g.Start;
        rec.P[4] = e.Kind == ekCircle ? FullTurn : g.End;
        return true;
    }
    case ekNote: {
        const auto g = e.Geometry<NoteGeom>();
        rec.Kind = skText;
        rec.P[0] = g.X - base.X;
        rec.P[1] = g.Y - base.Y;
        rec.P[2] = g.Angle;
        rec.P[3] = g.Height;
        rec.Slant = g.Italic;
        text = doc.GetText(e.Text1);
        fontName = doc.GetText(e.Text2);
        return true;
    }
    default:
        return false;
    }
}

void WriteShapeRecord(ByteWriter& out, const tgShapeRec& rec, std::string_view text,
                      std::string_view fontName) {
    const bool textRecord = rec.Kind == skText;
    const std::string_view storedText = textRecord ? ReadableText(text) : std::string_view();
    const std::string_view storedFont = textRecord ? ReadableText(fontName) : std::string_view();
    out.U8(rec.Kind);
    out.U8(rec.Color);
    out.U8(rec.LineType);
    out.U8(rec.LineWidth);
    // The lengths are those of the cut texts, without the NUL.
    out.I16(static_cast<int16_t>(storedText.size()));
    out.I16(static_cast<int16_t>(storedFont.size()));
    out.U8(rec.Slant);
    // Fills the head up to 16 bytes (4 + 4 + 1 + 7); five values of 8 bytes make it 56.
    out.Zeros(7);
    for (double v : rec.P) out.F64(v);
    WriteShapeString(out, storedText);
    WriteShapeString(out, storedFont);
}
