/*
 * Walks a drawing's records once, adding shapes to the panel as it goes. LoadQX4 reads the file,
 * marks the panel and starts Qx4Reader::Run, which unpacks a head, looks up the body's size, reads
 * the texts behind it and passes all of it to Show. Page records fill a table of names that later
 * records use as their layer, and page 0 also sets the dimension scale, so file order matters. A
 * fault travels back to LoadQX4, which rolls the panel back to its mark.
 */
#include "core/Helpers.h"
#include "core/LittleEndian.h"
#include "document/Geometry.h"
#include "files/panel/CADPanel.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

// Previews of QX4 drawing files, an older format read only here: three header blocks, then records
// of a 4-byte head of bit fields, a body by kind and the texts its markers announce. A kind without a
// known body ends the reading; a damaged file takes back everything it added.

namespace {

constexpr size_t HeaderBytes = 10 + 120 + 1024;
constexpr int PageKind = 255;
constexpr int NoText = -1;
constexpr int MaxSegments = 4; // of a kind-7 record
// Dimensions, notes, arrows and balloons of these files all have open heads.
constexpr uint8_t OpenHead = 9;

struct Qx4Head {
    int Kind, Page;
    uint8_t LineType, Color, Width;
    int Count;       // used segments of a kind-7 record
    bool LeaderForm; // a kind-18 radius dimension drawn as a leader alone
};

// For 0x83090107 the low bytes give kind 7 on page 1; 0x09 splits into line type index 1, mapped
// to 2, and colour 1, raised to 2; the top byte gives count 3 and, from bit 31, width 2. Page
// cannot exceed 255, nor Count 15.
Qx4Head DecodeHead(uint32_t bits) {
    static constexpr uint8_t lineTypes[8] = {0, 2, 2, 3, 4, 0, 0, 0};
    return {static_cast<int>(bits & 0xFF),
            static_cast<int>((bits >> 8) & 0xFF),
            lineTypes[(bits >> 16) & 7],
            static_cast<uint8_t>(((bits >> 19) & 15) + 1),
            static_cast<uint8_t>((bits >> 31) + 1),
            static_cast<int>((bits >> 24) & 15),
            ((bits >> 30) & 1) != 0};
}

struct BodyLayout {
    size_t Size;
    std::vector<size_t> Markers; // offsets of the text markers, in the texts' order
};

// Kinds that show nothing are listed too, because their size is needed to find the next head. An
// entry may name at most three markers, the room Run has for texts, and each marker needs its 4
// bytes inside Size.
std::optional<BodyLayout> LayoutOf(int kind) {
    switch (kind) {
    case 0:
        return BodyLayout{16, {}};
    case 1:
        return BodyLayout{32, {}};
    case 2:
    case 3:
        return BodyLayout{40, {}};
    case 4:
        return BodyLayout{36, {32}};
    case 5:
        return BodyLayout{56, {}};
    case 6:
    case 7:
        return BodyLayout{64, {}};
    case 16:
    case 20:
        return BodyLayout{52, {40, 44, 48}};
    case 17: // one text, its marker placed as in the kind-16 body of the same size
        return BodyLayout{52, {40}};
    case 18:
    case 19:
        return BodyLayout{44, {32, 36, 40}};
    case 21:
        return BodyLayout{24, {16, 20}};
    case 22:
    case 23:
    case 24:
        return BodyLayout{48, {36, 40, 44}};
    case 32:
    case 33:
        return BodyLayout{20, {16}};
    case 34:
    case 35:
    case 36:
        return BodyLayout{32, {}};
    case 37:
        return BodyLayout{28, {20, 24}};
    case PageKind:
        return BodyLayout{44, {36, 40}};
    default:
        return std::nullopt;
    }
}

double Float32(const uint8_t* p) {
    const auto raw = static_cast<uint32_t>(LoadI32(p));
    float v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

// How many numbers open the body that the preview uses: doubles for kinds below 16, else float32.
size_t UsedNumbers(int kind) {
    // Each count must fit both the body from LayoutOf and the 16 slots in Show: kind 7 takes 16
    // float32, exactly its 64 bytes, and kind 5 takes 7 doubles, exactly its 56.
    switch (kind) {
    case 0:
        return 2;
    case 1:
    case 32:
    case 33:
        return 4;
    case 2:
        return 3;
    case 3:
    case 19:
    case 37:
        return 5;
    case 5:
        return 7;
    case 7:
        return 16;
    case 17:
    case 18:
        return 6;
    case 16:
    case 20:
    case 34:
    case 35:
    case 36:
        return 8;
    default:
        return 0;
    }
}

class Qx4Reader {
public:
    Qx4Reader(TCADPanel& panel, std::span<const uint8_t> bytes, bool firstPageOnly)
        : panel_(panel), in_(bytes), firstPageOnly_(firstPageOnly) {}

    enum class Fault { None, Read, Math };

    Fault Run() {
        panel_.WriteDimScale(1.0);
        if (in_.Take(HeaderBytes).empty()) return Fault::Read;
        while (!in_.AtEnd()) {
            const std::span<const uint8_t> head = in_.Take(4);
            if (head.empty()) return Fault::Read;
            const Qx4Head h = DecodeHead(static_cast<uint32_t>(LoadI32(head.data())));
            const std::optional<BodyLayout> layout = LayoutOf(h.Kind);
            // Without a size the next head cannot be found. This counts as success, so what was
            // added before it stays and LoadQX4 returns true.
            if (!layout) return Fault::None;
            const std::span<const uint8_t> body = in_.Take(layout->Size);
            if (body.empty()) return Fault::Read;
            std::array<std::string, 3> texts;
            size_t n = 0;
            // Each marker uses up a slot even when it announces no text, so a page's name stays in
            // texts[1] when texts[0] is empty. Reading the texts before Show keeps the stream in
            // step for records that Show passes over.
            for (const size_t marker : layout->Markers)
                if (!ReadText(body.data() + marker, texts[n++])) return Fault::Read;
            if (const Fault fault = Show(h, body.data(), texts); fault != Fault::None) return fault;
        }
        return Fault::None;
    }

    // Counts the records of kinds 0 to 3 passed to the panel, points and circles included, but no
    // kind-7 segments.
    int LinesHanded() const { return linesHanded_; }

private:
    // A marker of -1 means no bytes follow; with another value a length byte comes next, then that
    // many bytes. Length 5 with A, B, NUL, C, D consumes six bytes and yields AB. False means the
    // file ended first.
    bool ReadText(const uint8_t* marker, std::string& text) {
        if (LoadI32(marker) == NoText) return true;
        const std::span<const uint8_t> length = in_.Take(1);
        if (length.empty()) return false;
        // Taking zero bytes would give an empty span, which the check below treats as a cut file.
        if (length[0] == 0) return true;
        const std::span<const uint8_t> bytes = in_.Take(length[0]);
        if (bytes.empty()) return false;
        const auto* chars = reinterpret_cast<const char*>(bytes.data());
        text.assign(chars, strnlen(chars, bytes.size()));
        return true;
    }

    Fault Show(const Qx4Head& h, const uint8_t* b, const std::array<std::string, 3>& texts) {
        if (h.Kind == PageKind) return Page(h, b, texts);
        const bool otherPage = h.Page != 0;
        // Kinds 7 and 16 to 20 appear for page 0 alone, whatever firstPageOnly_ says.
        const bool firstPageKind = h.Kind == 7 || (h.Kind >= 16 && h.Kind <= 20);
        if (otherPage && (firstPageOnly_ || firstPageKind)) return Fault::None;
        // Count can reach 15, but the 16 numbers make four segments of four; a fifth would index
        // v[16].
        if (h.Kind == 7 && h.Count > MaxSegments) return Fault::Read; // more segments than the record holds

        std::array<double, 16> v{};
        const size_t used = UsedNumbers(h.Kind);
        for (size_t i = 0; i < used; ++i)
            v[i] = h.Kind < 16 && h.Kind != 7 ? LoadF64(b + 8 * i) : Float32(b + 4 * i);
        // Only the numbers just loaded are tested. One infinity or NaN fails the whole file, not
        // just this record.
        if (!std::all_of(v.begin(), v.begin() + used, [](double x) { return std::isfinite(x); }))
            return Fault::Math;

        // The view points into pageNames_ and stays empty until that page's record has been read.
        const std::string_view layer = pageNames_[static_cast<size_t>(h.Page)];
        const uint8_t c = h.Color, lt = h.LineType, w = h.Width;
        const std::string text = ToFullWidth(texts[0]);
        if (h.Kind >= 0 && h.Kind <= 3) ++linesHanded_;
        switch (h.Kind) {
        case 0:
            panel_.AddPoint(c, layer, v[0], v[1]);
            break;
        case 1:
            panel_.AddLine(lt, w, v[0], v[1], v[2], v[3], c, layer);
            break;
        case 2:
            panel_.AddCircle(lt, w, v[0], v[1], v[2], c, layer);
            break;
        case 3:
            panel_.AddArc(lt, w, v[0], v[1], v[2], v[3], v[4], c, layer);
            break;
        case 5:
            panel_.AddEllipse(lt, w, v[0], v[1], v[2], v[3], v[4], v[5], v[6], c, layer);
            break;
        case 7: // x1[4], y1[4], x2[4], y2[4]
            // The numbers are grouped by coordinate, not by segment: segment 1 runs from v[1],
            // v[5] to v[9], v[13].
            for (int i = 0; i < h.Count; ++i)
                panel_.AddLine(lt, w, v[i], v[4 + i], v[8 + i], v[12 + i], c, layer);
            break;
        case 16: { // the extension direction as its cosine and sine
            // acos covers half a turn, so the sine's sign picks the side: cosine 0 with sine -1
            // gives a quarter turn, taken from FullTurn to make three quarters. Without the clamp,
            // a cosine rounded just past 1 would give NaN.
            const double a = std::acos(std::clamp(v[6], -1.0, 1.0));
            panel_.AddDim8(OpenHead, OpenHead, v[0], v[1], v[2], v[3], v[4], v[5],
                           v[7] >= 0 ? a : FullTurn - a, c, text, layer);
            break;
        }
        case 17:
            panel_.AddDim13(OpenHead, c, v[0], v[1], v[2], v[3], v[4], v[5], text, layer);
            break;
        case 18:
            if (h.LeaderForm)
                panel_.AddDim11(OpenHead, c, v[0], v[1], v[2], v[3], v[4], v[5], text, layer);
            else
                panel_.AddDim10(OpenHead, c, v[0], v[1], v[2], v[3], v[4], v[5], text, layer);
            break;
        case 19:
            panel_.AddDim9(OpenHead, OpenHead, v[0], v[1], v[2], v[3], v[4], c, text, layer);
            break;
        case 20:
            panel_.AddDim12(OpenHead, OpenHead, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], c, text,
                            layer);
            break;
        case 32:
            // The height is multiplied by the dimension scale in force at this record, 1 until
            // page 0 sets another: 3.5 becomes 7 under a scale of 2.
            panel_.AddText(c, text, v[0], v[1], v[2], v[3] * panel_.DimScale, layer);
            break;
        case 33: // the leader note's text is shown as stored
            panel_.AddLeaderNote(OpenHead, c, v[0], v[1], v[2], v[3], texts[0], layer);
            break;
        case 34:
            panel_.AddArrow(OpenHead, c, v[0], v[1], v[2], v[3], layer);
            break;
        case 35:
            panel_.AddArrow2(OpenHead, c, v[0], v[1], v[2], v[3], v[4], v[5], layer);
            break;
        case 36:
            panel_.AddArrow3(OpenHead, c, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], layer);
            break;
        case 37:
            panel_.AddBalloon(OpenHead, c, v[0], v[1], v[2], v[3], v[4], text, layer);
            break;
        default: // kinds 4, 6 and 21 to 24 show nothing; their texts have been read
            break;
        }
        return Fault::None;
    }

    // A page's name; the first page also sets the scales and brings its title frame.
    Fault Page(const Qx4Head& h, const uint8_t* b, const std::array<std::string, 3>& texts) {
        pageNames_[static_cast<size_t>(h.Page)] = texts[1];
        if (h.Page != 0) return Fault::None;
        // Frame x, frame y, drawing scale, dimension scale.
        if (!FiniteDoubles({b + 4, 32})) return Fault::Math;
        panel_.WriteDimScale(LoadF64(b + 28));
        // A frame file that is missing or damaged, or a drawing scale not above zero, only leaves
        // the frame out; it is no fault here.
        panel_.LoadZvTitleV4(texts[0], LoadF64(b + 4), LoadF64(b + 12), LoadF64(b + 20), texts[1]);
        return Fault::None;
    }

    TCADPanel& panel_;
    ByteReader in_;
    bool firstPageOnly_;
    // One slot for each value of the 8-bit page field, so h.Page indexes it without a check.
    std::array<std::string, 256> pageNames_;
    int linesHanded_ = 0;
};

} // namespace

bool TCADPanel::LoadQX4(const std::filesystem::path& FileName, bool FirstPageOnly, QString& ErrorText) {
    std::string bytes;
    if (!ReadRegularFile(FileName, bytes)) {
        WriteDimScale(1.0);
        ErrorText = QStringLiteral("ファイルが開けませんでした！");
        return false;
    }
    const Mark before = Marked();
    Qx4Reader reader(*this, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, FirstPageOnly);
    switch (reader.Run()) {
    case Qx4Reader::Fault::None:
        return true;
    case Qx4Reader::Fault::Math:
        ErrorText = QStringLiteral("MathError");
        break;
    case Qx4Reader::Fault::Read:
        ErrorText = QStringLiteral("QX4 Read Error Line is : %1").arg(reader.LinesHanded());
        break;
    }
    Rollback(before);
    return false;
}
