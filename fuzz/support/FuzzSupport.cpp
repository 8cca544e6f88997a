#include "FuzzSupport.h"

#include "core/Program.h"
#include "support/SilentUi.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

// The font and platform caches that Qt, fontconfig, FreeType and HarfBuzz fill live as long as the
// process; they are no leak of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Gui.so\nleak:libfontconfig.so\nleak:libfreetype.so\nleak:libharfbuzz.so\n";
}

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lorvex-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void WriteScratchFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static test_support::SilentUi ui;
    Program::SetAppDir(ScratchFolder());
    return 0;
}
