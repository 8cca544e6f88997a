#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace test_support {

// Switches LC_NUMERIC to a locale whose decimal separator is a comma, for as long as it lives. When no
// such locale is installed, one is generated with localedef into a temporary folder (once per run);
// Active() tells whether either worked.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        if (Use()) return;
        if (Generated().ok) Use();
    }
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    struct Folder {
        std::filesystem::path dir;
        bool ok = false;
        Folder() {
            namespace fs = std::filesystem;
            std::error_code ec;
            dir = fs::temp_directory_path(ec) / ("lorvex-locale-" + std::to_string(::getpid()));
            if (ec || !fs::create_directories(dir, ec)) return;
            const std::string cmd =
                "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            ok = std::system(cmd.c_str()) == 0 && ::setenv("LOCPATH", dir.c_str(), 1) == 0;
        }
        ~Folder() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    };
    static const Folder& Generated() {
        static const Folder folder;
        return folder;
    }

    bool Use() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (!std::setlocale(LC_NUMERIC, name)) continue;
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.1f", 1.5);
            if (std::string(buf) == "1,5") return active_ = true;
        }
        std::setlocale(LC_NUMERIC, "C");
        return false;
    }

    bool active_ = false;
};

// Everything fn writes to a stream.
template <class F> std::string Capture(F fn) {
    std::FILE* f = std::tmpfile();
    if (!f) return "<no temporary file>";
    fn(f);
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
}

} // namespace test_support
