#include "core/ConfigSettings.h"
#include "core/Helpers.h"
#include "core/LittleEndian.h"
#include "document/Geometry.h"
#include "files/drawing/Cp932Names.h"
#include "files/drawing/DrawFileReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

// Payloads go byte for byte into the geometry area, whose doubles and ints are host-order.
static_assert(std::endian::native == std::endian::little);

namespace {

using Problem = DrawFileProblem;

struct RecordHead {
    int Kind, Page, Layer, LineType, Width;
    int Len[3];
    int32_t Color;
};

// A NUL-terminated name field: the bytes before the first NUL, at most 255 of them.
std::string NameField(const uint8_t* field) {
    const auto* text = reinterpret_cast<const char*>(field);
    const size_t length = strnlen(text, DrawFile::NameFieldSize);
    return std::string(CutCp932(std::string_view(text, length), DrawFile::NameFieldSize - 1));
}

class Decoder {
public:
    Decoder(std::span<const uint8_t> bytes, DrawFileFormat format, const ConfigSettings& settings,
            DrawFileContent& content)
        : bytes_(bytes), in_(bytes), format_(format), traits_(Traits(format)), settings_(settings),
          out_(content) {}

    Problem Run() {
        if (Problem p = Magic()) return p;
        recordStart_ = in_.Offset();
        const std::span<const uint8_t> block = in_.Take(DrawSettingsSize);
        if (block.empty()) return Fail(Problem::Truncated, 0);
        std::copy(block.begin(), block.end(), out_.Settings.begin());
        if (Problem p = PageList()) return p;
        while (!in_.AtEnd()) {
            const Problem p = Entity();
            if (!p) continue;
            // An own drawing keeps the records before the first one it cannot read. Nothing after that
            // one can be trusted to begin where a record begins.
            if (Foreign()) return p;
            out_.Gaps.Break = p;
            break;
        }
        return {};
    }

private:
    bool Foreign() const { return format_ != DrawFileFormat::Lv1; }

    Problem Fail(Problem::Fault fault, int value) const { return {fault, value, recordStart_}; }

    // Only the magic's 9 characters count, not the NUL after them. A file too short to hold it is
    // cut when what it has matches. Files of another version differ in the digit after "V" alone.
    Problem Magic() {
        const size_t compared = std::min(bytes_.size(), traits_.Magic.size());
        if (compared > 0 && std::memcmp(bytes_.data(), traits_.Magic.data(), compared) != 0) {
            const size_t family = traits_.Magic.size() - 1;
            const bool otherVersion =
                compared > family && std::memcmp(bytes_.data(), traits_.Magic.data(), family) == 0;
            return Fail(otherVersion ? Problem::WrongMagic : Problem::NotDrawing, 0);
        }
        if (in_.Take(DrawFile::MagicSize).empty()) return Fail(Problem::Truncated, 0);
        return {};
    }

    bool Head(RecordHead& h) {
        recordStart_ = in_.Offset();
        const std::span<const uint8_t> raw = in_.Take(static_cast<size_t>(traits_.HeadSize));
        if (raw.empty()) return false;
        const uint8_t* p = raw.data();
        // The QX7 head lacks the reserved words at 6 and 18.
        const int wide = traits_.HeadSize == 24 ? 2 : 0;
        h.Kind = LoadI16(p);
        h.Page = LoadI16(p + 2);
        h.Layer = LoadI16(p + 4);
        h.LineType = LoadI16(p + 6 + wide);
        h.Width = LoadI16(p + 8 + wide);
        for (int i = 0; i < 3; ++i) h.Len[i] = LoadI16(p + 10 + wide + 2 * i);
        h.Color = LoadI32(p + 16 + 2 * wide);
        return true;
    }

    Problem PageList() {
        RecordHead h;
        for (;;) {
            if (!Head(h)) return Fail(Problem::Truncated, 0);
            if (h.Kind == DrawFile::EndKind) break;
            if (h.Kind != DrawFile::PageKind) continue; // other heads in the page list carry nothing
            if (Problem p = Page()) return p;
        }
        if (out_.Pages.empty()) return Fail(Problem::NoPage, 0);
        for (const tgPage& page : out_.Pages)
            if (page.Layers.empty()) return Fail(Problem::PageWithoutLayer, 0);
        return {};
    }

    // A page record and its layers, up to the head that closes it.
    Problem Page() {
        const std::span<const uint8_t> rec = in_.Take(DrawFile::PageRecordSize);
        if (rec.empty()) return Fail(Problem::Truncated, 0);
        tgPage page;
        page.Name = NameField(rec.data());
        page.FrameName = NameField(rec.data() + DrawFile::NameFieldSize);
        const uint8_t paper = rec[512];
        page.PaperSize = paper <= 4 ? paper : static_cast<uint8_t>(std::clamp(settings_.PaperSize, 0, 4));
        page.PaperDirection = rec[514];
        page.FrameX = LoadF64(rec.data() + 520);
        page.FrameY = LoadF64(rec.data() + 528);
        page.DrawScale = LoadF64(rec.data() + 536);
        page.DimScale = LoadF64(rec.data() + 544);
        page.Visible = 0;
        // The older formats hold one page: the first.
        const bool kept = !Foreign() || out_.Pages.empty();
        if (kept && !FiniteDoubles(rec.subspan(520, 32))) return Fail(Problem::NotFinite, 0);

        RecordHead h;
        for (;;) {
            if (!Head(h)) return Fail(Problem::Truncated, 0);
            if (h.Kind != DrawFile::LayerKind) break;
            const std::span<const uint8_t> layer = in_.Take(DrawFile::LayerRecordSize);
            if (layer.empty()) return Fail(Problem::Truncated, 0);
            page.Layers.push_back({NameField(layer.data()), 1});
        }

        if (!kept) return {};
        // The older formats' page lies on paper no larger than A3.
        if (Foreign()) page.PaperSize = std::max<uint8_t>(page.PaperSize, 3);
        out_.Pages.push_back(std::move(page));
        return {};
    }

    Problem Entity() {
        RecordHead h;
        if (!Head(h)) return Fail(Problem::Truncated, 0);
        // No writer of the own format writes another kind: such a head is damage, and its lengths mean
        // nothing.
        if (!Foreign() && (h.Kind < ekPoint || h.Kind > ekMarkNote))
            return Fail(Problem::UnknownKind, h.Kind);
        std::string texts[3];
        for (int i = 0; i < 3; ++i) {
            if (h.Len[i] == 0) continue;
            if (h.Len[i] < 0 || h.Len[i] > MaxEntityTextBytes) return Fail(Problem::TextLength, h.Len[i]);
            const std::span<const uint8_t> raw = in_.Take(static_cast<size_t>(h.Len[i]) + 1);
            if (raw.empty()) return Fail(Problem::Truncated, 0);
            const auto* text = reinterpret_cast<const char*>(raw.data());
            texts[i].assign(text, strnlen(text, static_cast<size_t>(h.Len[i])));
        }

        if (format_ == DrawFileFormat::Qx8) {
            if (const int size = DrawFile::Qx8ForeignPayloadSize(h.Kind); size >= 0)
                return in_.Take(static_cast<size_t>(size)).empty() ? Fail(Problem::Truncated, 0) : Problem{};
        }
        if (!IsEntityKind(h.Kind)) {
            if (Foreign()) return Fail(Problem::UnknownKind, h.Kind);
            // An own drawing passes over a record of a kind without a payload, which ends with its texts.
            if (out_.Gaps.Skipped++ == 0) out_.Gaps.FirstSkipped = Fail(Problem::UnknownKind, h.Kind);
            return {};
        }

        tgDrawBase e;
        const std::span<const uint8_t> payload = in_.Take(static_cast<size_t>(GeomPayloadSize(h.Kind)));
        if (payload.empty()) return Fail(Problem::Truncated, 0);
        std::memcpy(e.Geom, payload.data(), payload.size());
        std::span<const uint8_t> points; // a curve's points or a hatching's segments
        if (h.Kind == ekCurve || h.Kind == ekHatch) {
            const int32_t count = LoadI32(payload.data() + 4);
            const bool curve = h.Kind == ekCurve;
            if (count < 0 || (curve && count > CurveBlockPoints))
                return Fail(curve ? Problem::CurveCount : Problem::HatchCount, count);
            points = in_.Take(static_cast<size_t>(count) * (curve ? 16 : 32));
            if (count > 0 && points.empty()) return Fail(Problem::Truncated, 0);
        }

        if (Foreign() && h.Page != 0) return {};
        if (!FiniteDoubles(payload.first(static_cast<size_t>(8 * GeomDoubleCount(h.Kind)))) ||
            !FiniteDoubles(points))
            return Fail(Problem::NotFinite, 0);

        e.Kind = static_cast<uint8_t>(h.Kind);
        e.Color = static_cast<uint8_t>(ReadColor(h.Color));
        e.LineType = static_cast<uint8_t>((h.LineType >= 0 && h.LineType <= 6) ? h.LineType : 0);
        e.LineWidth = static_cast<uint8_t>((h.Width >= 0 && h.Width <= 3) ? h.Width : 1);
        e.Page = static_cast<int16_t>(h.Page);
        e.Layer = static_cast<int16_t>(h.Layer);
        e.Text1 = Text(std::move(texts[0]));
        e.Text2 = Text(std::move(texts[1]));
        e.Text3 = Text(std::move(texts[2]));
        Geometry(e, points);
        out_.Entities.push_back(e);
        return {};
    }

    int ReadColor(int32_t color) const {
        const int automatic = std::clamp(settings_.AutoPenLine, 0, 15);
        if (settings_.WhiteConvert && color == 7) color = automatic;
        if (settings_.BlackConvert && color == 0) color = automatic;
        return (color >= 0 && color <= 15) ? color : automatic;
    }

    int Text(std::string&& text) {
        if (text.empty()) return -1;
        out_.Texts.push_back(std::move(text));
        return static_cast<int>(out_.Texts.size() - 1);
    }

    // What reading does to the payload, and the curve's or hatching's own block.
    void Geometry(tgDrawBase& e, std::span<const uint8_t> points) {
        switch (e.Kind) {
        case ekArc: {
            ArcGeom g = e.Geometry<ArcGeom>();
            if (std::fabs(g.Start - g.End) >= FullTurn) g.Start = 0, g.End = FullTurn;
            e.SetGeometry(g);
            break;
        }
        case ekNote: {
            NoteGeom g = e.Geometry<NoteGeom>();
            g.Height = Trunc4(g.Height);
            e.SetGeometry(g);
            break;
        }
        case ekCurve: {
            CurveGeom g = e.Geometry<CurveGeom>();
            tgP100& block = out_.Curves.emplace_back();
            for (int i = 0; i < g.Count; ++i)
                block[i] = {LoadF64(points.data() + 16 * i), LoadF64(points.data() + 16 * i + 8)};
            g.Block = static_cast<int32_t>(out_.Curves.size() - 1);
            e.SetGeometry(g);
            break;
        }
        case ekHatch: {
            HatchGeom g = e.Geometry<HatchGeom>();
            tgP2Array& list = out_.Hatches.emplace_back();
            list.resize(static_cast<size_t>(g.Count));
            for (int i = 0; i < g.Count; ++i) {
                const uint8_t* s = points.data() + 32 * i;
                list[i] = {LoadF64(s), LoadF64(s + 8), LoadF64(s + 16), LoadF64(s + 24)};
            }
            g.List = static_cast<int32_t>(out_.Hatches.size() - 1);
            e.SetGeometry(g);
            break;
        }
        default:
            break;
        }
    }

    std::span<const uint8_t> bytes_;
    ByteReader in_;
    DrawFileFormat format_;
    DrawFileTraits traits_;
    const ConfigSettings& settings_;
    DrawFileContent& out_;
    size_t recordStart_ = 0;
};

} // namespace

void AdoptForeignNames(DrawFileContent& content, DrawFileFormat format) {
    if (format == DrawFileFormat::Lv1) return;
    for (tgPage& page : content.Pages)
        if (ContainsNoCase(page.FrameName, format == DrawFileFormat::Qx7 ? ".wk4" : ".wk8"))
            page.FrameName = ChangeFileExtCp932(page.FrameName, ".lvw");
    for (tgDrawBase& e : content.Entities) {
        if (e.Kind != ekSymbol) continue;
        // A symbol without a name gets the bare extension, as one with a name gets it in place of its own.
        if (e.Text1 < 0) {
            content.Texts.emplace_back();
            e.Text1 = static_cast<int32_t>(content.Texts.size() - 1);
        }
        content.Texts[e.Text1] = ChangeFileExtCp932(content.Texts[e.Text1], ".LVS");
    }
}

DrawFileProblem DecodeDrawing(std::span<const uint8_t> bytes, DrawFileFormat format,
                              const ConfigSettings& settings, DrawFileContent& content) {
    return Decoder(bytes, format, settings, content).Run();
}
