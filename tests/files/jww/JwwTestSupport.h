#pragma once

#include "files/FileTestSupport.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace test_support {

// The head fields of a JWW object that the import uses.
struct JwwPen {
    int Style = 1;
    int Color = 1;
    int Layer = 0;
};

// A JWW file spelled out item by item: magic, version, a header of the version's size (all zeros and
// empty strings but the first string), then what the test appends. Object bodies are written without
// their tag; the test writes tags and the object count itself.
class JwwFile {
public:
    explicit JwwFile(int version = 600, std::string_view firstString = {}) : version_(version) {
        b.Text("JwwData.").I32(version);
        String(firstString);
        b.Zeros(8 + 16 * 148 + 21 * 4 + 72);
        for (int i = 0; i < 256 + 16; ++i) String({});
        b.Zeros(28);
        if (version >= 300) b.Zeros(16);
        b.Zeros(52 + 4 * (version >= 300 ? 28 : 24));
        if (version >= 300) b.Zeros(4 * 28 + 56);
        b.Zeros(620 + 144);
        if (version >= 420) {
            b.Zeros(257 * 8);
            for (int i = 0; i < 257; ++i) String({}).b.Zeros(16);
            b.Zeros(33 * 16);
            for (int i = 0; i < 33; ++i) String({}).b.Zeros(84);
        }
        b.Zeros(380);
    }

    JwwFile& Count(int n) {
        b.I16(n);
        return *this;
    }
    JwwFile& NewClass(std::string_view name) {
        b.I16(0xFFFF).I16(1).I16(static_cast<int>(name.size())).Text(name);
        return *this;
    }
    JwwFile& Tag(int tag) {
        b.I16(tag);
        return *this;
    }
    // A BYTE length, or 0xFF and a WORD length from 255 on.
    JwwFile& String(std::string_view s) {
        if (s.size() < 255)
            b.U8(static_cast<int>(s.size()));
        else
            b.U8(0xFF).I16(static_cast<int>(s.size()));
        b.Text(s);
        return *this;
    }
    JwwFile& Head(JwwPen pen = {}) {
        b.I32(0).U8(pen.Style).I16(pen.Color);
        if (version_ > 350) b.I16(1);
        b.I16(pen.Layer).I16(0).I16(0);
        return *this;
    }
    JwwFile& Doubles(std::initializer_list<double> values) {
        for (double v : values) b.F64(v);
        return *this;
    }
    JwwFile& Line(JwwPen pen, double x1, double y1, double x2, double y2) {
        return Head(pen).Doubles({x1, y1, x2, y2});
    }
    JwwFile& Enko(JwwPen pen, double cx, double cy, double r, double start, double sweep, double tilt,
                  double flatness, bool full) {
        Head(pen).Doubles({cx, cy, r, start, sweep, tilt, flatness});
        b.I32(full ? 1 : 0);
        return *this;
    }
    // With pen style 100 the point carries three more fields.
    JwwFile& Point(JwwPen pen, double x, double y) {
        Head(pen).Doubles({x, y});
        b.I32(0);
        if (pen.Style == 100) b.I32(7).F64(0.5).F64(2);
        return *this;
    }
    JwwFile& Text(JwwPen pen, double x, double y, double size1, double angleDegrees, std::string_view text) {
        Head(pen).Doubles({x, y, x + 10, y});
        b.I32(0);
        Doubles({size1, size1 * 0.8, 0.5, angleDegrees});
        return String("Font").String(text);
    }
    // With pen colour 10 the solid carries a colour DWORD.
    JwwFile& Solid(JwwPen pen) {
        Head(pen).Doubles({0, 0, 10, 0, 10, 10, 0, 10});
        if (pen.Color == 10) b.I32(0x00FF00);
        return *this;
    }
    JwwFile& BlockRef(JwwPen pen = {}) {
        Head(pen).Doubles({1, 2, 1, 1, 0});
        b.I32(1);
        return *this;
    }
    JwwFile& List(std::string_view name, int members) {
        Head();
        b.I32(0).I32(0).I32(0);
        String(name);
        if (members < 0xFFFF)
            b.I16(members);
        else
            b.I16(0xFFFF).I32(members);
        return *this;
    }
    // A dimension: its line and text, and for version 420 on two more lines and four points.
    JwwFile& Dimension(JwwPen pen = {}) {
        Head(pen).Line(pen, 0, 0, 50, 0).Text(pen, 20, 2, 3, 0, "50");
        if (version_ >= 420) {
            b.I16(0);
            Line(pen, 0, 0, 0, -5).Line(pen, 50, 0, 50, -5);
            for (int i = 0; i < 4; ++i) Point({100, 1, 0}, i, 0);
        }
        return *this;
    }
    JwwFile& End() { return Tag(0); }

    std::filesystem::path Save(const TempFolder& folder, std::string_view name = "drawing.jww") const {
        const std::filesystem::path path = folder / name;
        PutFile(path, b.v);
        return path;
    }

    Bytes b;

private:
    int version_;
};

} // namespace test_support
