#include "core/LittleEndian.h"
#include "display/SymbolFile.h"
#include "files/panel/CADPanel.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

// Title-frame and symbol files: a short text header, then lines, circles, arcs and texts in one of
// five record layouts. A file is decoded whole before anything is shown, so that a damaged one shows
// nothing at all.

namespace {

enum class ShapeLayout {
    Own,      // 56-byte records with their texts: "LORVEX WK1", "LORVEX SYM1", "ZVTITLE V8"
    Old48,    // 48-byte records with one text: "ZVTITLE V7", "ZVSYMBOL V7"
    Symbol42, // 42-byte records, kind and line type packed in a word: "ZVSYMBOL V1"
    Symbol44, // 44-byte records: "ZVSYMBOL V2"
    TitleV4,  // a 4-byte head and a body by kind: "ZVTITLE V4"
};

using AcceptedHeaders = std::initializer_list<std::pair<std::string_view, ShapeLayout>>;

// P: line x1, y1, x2, y2; circle and arc centre x, y, radius, start, end; text x, y, angle, height.
struct Shape {
    uint8_t Kind = 0; // TShapeKind
    uint8_t LineType = 0;
    uint8_t Color = 0; // as stored
    double P[5] = {};
    std::string Text;
};

uint8_t ByteLineType(uint8_t stored) {
    return stored <= 4 ? stored : 0;
}

bool Finite(const Shape& shape) {
    for (int i = 0; i < ShapeNumberCount(shape.Kind); ++i)
        if (!std::isfinite(shape.P[i])) return false;
    return true;
}

// A text of n bytes that ends at its first NUL.
std::string CText(const uint8_t* bytes, size_t n) {
    const auto* text = reinterpret_cast<const char*>(bytes);
    return std::string(text, strnlen(text, n));
}

class ShapeDecoder {
public:
    ShapeDecoder(std::string_view body, ShapeLayout layout)
        : body_(body), in_({reinterpret_cast<const uint8_t*>(body.data()), body.size()}), layout_(layout) {}

    // Every shape of the file, those with numbers that are no numbers passed over; nothing when the
    // file ends inside a record or holds a text longer than a record may carry.
    std::optional<std::vector<Shape>> Run() {
        if (layout_ == ShapeLayout::Own) return OwnRecords();
        while (!in_.AtEnd()) {
            Shape shape;
            if (!Next(shape)) return std::nullopt;
            if (ShapeNumberCount(shape.Kind) > 0 && Finite(shape)) shapes_.push_back(std::move(shape));
        }
        return std::move(shapes_);
    }

private:
    std::optional<std::vector<Shape>> OwnRecords() {
        std::istringstream in{std::string(body_)};
        tgShapeRec rec;
        std::string text, fontName;
        for (;;) {
            switch (ReadShapeRecord(in, rec, text, fontName)) {
            case ShapeRead::Record: {
                Shape shape{rec.Kind, ByteLineType(rec.LineType), rec.Color, {}, text};
                std::memcpy(shape.P, rec.P, sizeof shape.P);
                if (ShapeNumberCount(shape.Kind) > 0) shapes_.push_back(std::move(shape));
                break;
            }
            case ShapeRead::End:
                return std::move(shapes_);
            default:
                return std::nullopt;
            }
        }
    }

    bool Next(Shape& shape) {
        switch (layout_) {
        case ShapeLayout::Old48:
            return Old48(shape);
        case ShapeLayout::Symbol42:
            return Symbol42(shape);
        case ShapeLayout::Symbol44:
            return Symbol44(shape);
        default:
            return TitleV4(shape);
        }
    }

    static void Doubles(Shape& shape, const uint8_t* at) {
        for (int i = 0; i < 5; ++i) shape.P[i] = LoadF64(at + 8 * i);
    }

    bool Old48(Shape& shape) {
        const std::span<const uint8_t> rec = in_.Take(48);
        if (rec.empty()) return false;
        shape.Kind = rec[0];
        shape.Color = rec[1];
        shape.LineType = ByteLineType(rec[2]);
        Doubles(shape, rec.data() + 8);
        if (shape.Kind != skText) return true;
        const int n = LoadI16(rec.data() + 4);
        if (n <= 0) { // a text record without its text shows nothing
            shape.Kind = 0;
            return true;
        }
        if (n > ShapeTextMax) return false;
        const std::span<const uint8_t> text = in_.Take(static_cast<size_t>(n) + 1);
        if (text.empty()) return false;
        shape.Text = CText(text.data(), static_cast<size_t>(n));
        return true;
    }

    bool Symbol42(Shape& shape) {
        static constexpr uint8_t lineTypes[8] = {0, 2, 1, 3, 4, 0, 0, 0};
        const std::span<const uint8_t> rec = in_.Take(42);
        if (rec.empty()) return false;
        const auto word = static_cast<uint16_t>(LoadI16(rec.data()));
        shape.Kind = word & 7;
        shape.LineType = lineTypes[(word >> 4) & 7];
        Doubles(shape, rec.data() + 2);
        if (shape.Kind == skText) shape.Kind = 0; // no texts in this layout
        return true;
    }

    bool Symbol44(Shape& shape) {
        const std::span<const uint8_t> rec = in_.Take(44);
        if (rec.empty()) return false;
        shape.Kind = rec[0] == skText ? 0 : rec[0];
        shape.LineType = ByteLineType(rec[1]);
        Doubles(shape, rec.data() + 4);
        return true;
    }

    bool TitleV4(Shape& shape) {
        static constexpr uint8_t lineTypes[8] = {0, 2, 2, 3, 4, 0, 0, 0};
        const std::span<const uint8_t> head = in_.Take(4);
        if (head.empty()) return false;
        const auto bits = static_cast<uint32_t>(LoadI32(head.data()));
        shape.Kind = bits & 0xFF;
        shape.LineType = lineTypes[(bits >> 16) & 7];
        switch (shape.Kind) {
        case skLine:
        case skCircle:
        case skArc: {
            const std::span<const uint8_t> body = in_.Take(shape.Kind == skLine ? 32 : 40);
            if (body.empty()) return false;
            for (int i = 0; i < ShapeNumberCount(shape.Kind); ++i) shape.P[i] = LoadF64(body.data() + 8 * i);
            return true;
        }
        case skText: {
            const std::span<const uint8_t> body = in_.Take(20);
            if (body.empty()) return false;
            for (int i = 0; i < 4; ++i) {
                float v;
                const uint32_t raw = static_cast<uint32_t>(LoadI32(body.data() + 4 * i));
                std::memcpy(&v, &raw, sizeof v);
                shape.P[i] = v;
            }
            if (LoadI32(body.data() + 16) == -1) { // no text: nothing to show
                shape.Kind = 0;
                return true;
            }
            const std::span<const uint8_t> length = in_.Take(1);
            if (length.empty()) return false;
            if (length[0] == 0) return true;
            const std::span<const uint8_t> text = in_.Take(length[0]);
            if (text.empty()) return false;
            shape.Text = CText(text.data(), text.size());
            return true;
        }
        default: // nothing follows the head
            shape.Kind = 0;
            return true;
        }
    }

    std::string_view body_;
    ByteReader in_;
    ShapeLayout layout_;
    std::vector<Shape> shapes_;
};

// Where the shapes go: a title frame is stored at paper scale and placed by the page's frame position
// and drawing scale; a symbol is shown as stored.
struct Placement {
    double X0 = 0, Y0 = 0, Factor = 1; // Factor: one over the drawing scale
    bool SingleTexts = false;          // text positions and heights rounded to single precision
};

struct ShapeColor {
    std::optional<uint8_t> Fixed; // otherwise the stored colour plus one
    uint8_t Of(const Shape& shape) const { return Fixed ? *Fixed : static_cast<uint8_t>(shape.Color + 1); }
};

void AddShapes(PanelStore& store, const std::vector<Shape>& shapes, const Placement& at, ShapeColor color,
               std::string_view layer) {
    const double f = at.Factor;
    auto x = [&](double v) { return v * f + at.X0; };
    auto y = [&](double v) { return v * f + at.Y0; };
    for (const Shape& s : shapes) {
        const double* p = s.P;
        switch (s.Kind) {
        case skLine:
            store.AddLine(s.LineType, 1, x(p[0]), y(p[1]), x(p[2]), y(p[3]), color.Of(s), layer);
            break;
        case skCircle:
            store.AddCircle(s.LineType, 1, x(p[0]), y(p[1]), p[2] * f, color.Of(s), layer);
            break;
        case skArc:
            store.AddArc(s.LineType, 1, x(p[0]), y(p[1]), p[2] * f, p[3], p[4], color.Of(s), layer);
            break;
        case skText: {
            double tx = x(p[0]), ty = y(p[1]), height = p[3] * f;
            if (at.SingleTexts) {
                tx = static_cast<float>(tx);
                ty = static_cast<float>(ty);
                height = static_cast<float>(height);
            }
            store.AddText(color.Of(s), s.Text, tx, ty, p[2], height, layer);
            break;
        }
        default:
            break;
        }
    }
}

// The shapes of the file when its header is one of the accepted ones and nothing in it is damaged.
std::optional<std::vector<Shape>> DecodeShapeFile(const std::filesystem::path& path, size_t headerSize,
                                                  AcceptedHeaders accepted) {
    std::string bytes;
    if (!ReadRegularFile(path, bytes) || bytes.size() < headerSize) return std::nullopt;
    const std::string_view header(bytes.data(), strnlen(bytes.data(), headerSize));
    for (const auto& [text, layout] : accepted)
        if (header == text) return ShapeDecoder(std::string_view(bytes).substr(headerSize), layout).Run();
    return std::nullopt;
}

constexpr size_t TitleHeaderSize = 11, SymbolHeaderBytes = 12;

// Title frames are drawn in colour 14.
constexpr uint8_t FrameColor = 14;

void LoadFrame(PanelStore& store, const std::filesystem::path& folder, std::string_view frameName,
               double frameX, double frameY, double drawScale, std::string_view layer,
               AcceptedHeaders accepted) {
    // A page whose drawing scale is no size cannot be placed.
    if (frameName.empty() || !(drawScale > 0) || !std::isfinite(drawScale)) return;
    const std::optional<std::filesystem::path> path = FindFileAnyCase(folder, Codec::Cp932ToUtf8(frameName));
    if (!path) return;
    const std::optional<std::vector<Shape>> shapes = DecodeShapeFile(*path, TitleHeaderSize, accepted);
    if (!shapes) return;
    const bool v4 = accepted.begin()->second == ShapeLayout::TitleV4;
    AddShapes(store, *shapes, {frameX, frameY, 1 / drawScale, v4}, {FrameColor}, layer);
}

void LoadSymbol(PanelStore& store, const std::filesystem::path& path, ShapeColor color,
                AcceptedHeaders accepted) {
    const std::optional<std::vector<Shape>> shapes = DecodeShapeFile(path, SymbolHeaderBytes, accepted);
    if (shapes) AddShapes(store, *shapes, {}, color, "");
}

} // namespace

void TCADPanel::LoadTitleFrame(std::string_view FrameName, double FrameX, double FrameY, double DrawScale) {
    LoadFrame(*this, TitlePath, FrameName, FrameX, FrameY, DrawScale, "", {{"LORVEX WK1", ShapeLayout::Own}});
}

void TCADPanel::LoadZvTitleV7(std::string_view FrameName, double FrameX, double FrameY, double DrawScale) {
    LoadFrame(*this, TitlePath, FrameName, FrameX, FrameY, DrawScale, "",
              {{"ZVTITLE V7", ShapeLayout::Old48}});
}

void TCADPanel::LoadZvTitleV7V8(std::string_view FrameName, double FrameX, double FrameY, double DrawScale) {
    LoadFrame(*this, TitlePath, FrameName, FrameX, FrameY, DrawScale, "",
              {{"ZVTITLE V7", ShapeLayout::Old48}, {"ZVTITLE V8", ShapeLayout::Own}});
}

void TCADPanel::LoadZvTitleV4(std::string_view FrameName, double FrameX, double FrameY, double DrawScale,
                              std::string_view LayerName) {
    LoadFrame(*this, TitlePath, FrameName, FrameX, FrameY, DrawScale, LayerName,
              {{"ZVTITLE V4", ShapeLayout::TitleV4}});
}

void TCADPanel::LoadLvsSymbol(const std::filesystem::path& FileName) {
    LoadSymbol(*this, FileName, {}, {{SymbolMagic, ShapeLayout::Own}});
}

void TCADPanel::LoadZs7Symbol(const std::filesystem::path& FileName) {
    LoadSymbol(*this, FileName, {}, {{"ZVSYMBOL V7", ShapeLayout::Old48}});
}

void TCADPanel::LoadZvsSymbol(const std::filesystem::path& FileName) {
    LoadSymbol(*this, FileName, {uint8_t{0}},
               {{"ZVSYMBOL V1", ShapeLayout::Symbol42}, {"ZVSYMBOL V2", ShapeLayout::Symbol44}});
}
