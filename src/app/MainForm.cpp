/*
 * Holds the program folder, the settings path and the message caption as static members, so they
 * are reachable without a window. SetAppDir has to run before LoadLanguage, which builds its paths
 * from them; the constructor does so.
 */
#include "app/MainForm.h"

#include "app/LanguageTable.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"

#include <QCoreApplication>

TMainForm* MainForm = nullptr;

std::filesystem::path TMainForm::AppDir;
std::filesystem::path TMainForm::IniFileName;
QString TMainForm::MsgCaption;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    SetAppDir(QCoreApplication::applicationDirPath().toStdString());
    setWindowTitle("Lorvex");
    resize(1024, 768);
}

void TMainForm::SetAppDir(const std::filesystem::path& dir) {
    AppDir = dir;
    IniFileName = dir / "Lorvex2.ini";
}

QString TMainForm::LangText(int msgId) {
    return LangTable().Text(msgId);
}

bool TMainForm::LoadLanguage() {
    std::string language = IniFile(IniFileName).ReadString("CONFIG", "Language", "");
    if (language.empty()) language = "Japanese.txt";
    const bool loaded = LangTable().LoadFromFile(AppDir / "Lang" / Codec::Cp932ToUtf8(language));
    // Read after the load, so that the caption comes from the table just filled.
    MsgCaption = LangText(0x0300);
    return loaded;
}
