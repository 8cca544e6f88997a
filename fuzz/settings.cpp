// The settings file as start-up reads it: the settings object, the CAM memo lists, the tool table
// rows and the recent-file list.
#include "FuzzSupport.h"

#include "app/CommaText.h"
#include "core/ConfigSettings.h"
#include "core/Inifileex.h"
#include "files/MRUfiles.h"
#include "platform/Codec.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = ScratchFolder() / "Lorvex2.ini";
    WriteScratchFile(file, data, size);
    const TIniFileEx ini(file);
    ConfigSettings settings;
    settings.LoadSettings(ini, ScratchFolder());
    for (const char* list : {"Header", "ToolHeader", "ToolFooter", "Footer"}) ini.ReadStrings("CAM", list);
    // A row read back and written again reads back the same.
    for (int row = 1; row <= 100; ++row) {
        const QStringList cells =
            FromCommaText(Codec::ToQString(ini.ReadString("TOOLS", std::to_string(row), "")));
        if (FromCommaText(ToCommaText(cells)) != cells) std::abort();
    }
    TMRUFiles recent;
    recent.LoadFromIni(file, "FileHistory");
    return 0;
}
