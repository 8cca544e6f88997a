/*
 * Keeps the program's paths and message caption as static state. SetAppDir must run before
 * LoadLanguage, which finds both the settings file and the Lang folder through those paths.
 */
#include "core/Program.h"

#include "core/LanguageTable.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"

std::filesystem::path Program::AppDir;
std::filesystem::path Program::IniFileName;
std::filesystem::path Program::HelpFile;
QString Program::MsgCaption;

void Program::SetAppDir(const std::filesystem::path& dir) {
    AppDir = dir;
    IniFileName = dir / "Lorvex2.ini";
    HelpFile = dir / "Lorvex2.html";
}

QString Program::LangText(int msgId) {
    return LangTable().Text(msgId);
}

bool Program::LoadLanguage() {
    std::string language = IniFile(IniFileName).ReadString("CONFIG", "Language", "");
    if (language.empty()) language = "Japanese.txt";
    // The setting is taken as CP932 and converted to UTF-8 for the path.
    const bool loaded = LangTable().LoadFromFile(AppDir / "Lang" / Codec::Cp932ToUtf8(language));
    MsgCaption = LangText(0x0300);
    return loaded;
}
