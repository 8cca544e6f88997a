#include "platform/Codec.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// An iconv conversion that is opened once per thread and reset before each use.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // `unitLength` tells how many input bytes to skip over an invalid or unmappable character; each such
    // character is added to `failed` where one is given.
    std::string Convert(std::string_view input, size_t (*unitLength)(std::string_view),
                        std::string* failed = nullptr) {
        std::string out;
        out.reserve(input.size() * 2);
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[512];
        size_t pos = 0;
        while (pos < input.size()) {
            char* in = const_cast<char*>(input.data() + pos);
            size_t inLeft = input.size() - pos;
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
            int error = errno;
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            pos = input.size() - inLeft;
            if (rc != static_cast<size_t>(-1)) continue;
            if (error == E2BIG) continue;
            // EILSEQ or EINVAL: an unconvertible or truncated character.
            out.push_back('?');
            const size_t length = unitLength(input.substr(pos));
            if (failed) failed->append(input.substr(pos, length));
            pos += length;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t handle_;
};

// Both encodings share the ASCII range byte for byte, and most texts of a drawing lie in it.
bool IsAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

size_t Cp932UnitLength(std::string_view s) {
    if (s.size() >= 2 && Codec::IsLeadByte(static_cast<unsigned char>(s[0]))) return 2;
    return 1;
}

size_t Utf8UnitLength(std::string_view s) {
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

} // namespace

namespace Codec {

std::string Cp932ToUtf8(std::string_view cp932) {
    if (IsAscii(cp932)) return std::string(cp932);
    thread_local Converter converter("UTF-8", "CP932");
    return converter.Convert(cp932, Cp932UnitLength);
}

std::string Utf8ToCp932(std::string_view utf8, std::string* failed) {
    if (IsAscii(utf8)) return std::string(utf8);
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, Utf8UnitLength, failed);
}

QString ToQString(std::string_view cp932) {
    if (IsAscii(cp932)) return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    return QString::fromStdString(Cp932ToUtf8(cp932));
}

std::string FromQString(const QString& text) {
    return Utf8ToCp932(text.toStdString());
}

QString Unconvertible(const QString& text) {
    std::string failed;
    Utf8ToCp932(text.toStdString(), &failed);
    QString each;
    for (const char32_t c : QString::fromStdString(failed).toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!each.contains(one)) each += one;
    }
    return each;
}

bool HoldsWhole(const QString& text) {
    return ToQString(FromQString(text)) == text;
}

QString NotHeldWhole(const QString& text) {
    QString each;
    // CP932 keeps no state from one character to the next, so each can be tried alone.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!HoldsWhole(one) && !each.contains(one)) each += one;
    }
    return each;
}

} // namespace Codec
