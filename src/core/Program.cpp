#include "core/Program.h"

#include "core/LanguageTable.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"
#include "platform/QtTranslation.h"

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
    const std::filesystem::path file = AppDir / "Lang" / Codec::Cp932ToUtf8(language);
    const bool loaded = LangTable().LoadFromFile(file);
    MsgCaption = LangText(0x0300);
    // The language files are named after their language, so Qt's own texts can follow.
    UseQtTranslation(QString::fromStdString(file.stem().string()));
    return loaded;
}
