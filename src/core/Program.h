#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

// What the whole program shares: its folder (the executable's folder, where the settings file, "Lang"
// and "DRAW" live), the files in it, and the texts of the loaded language file. Program-wide, so that
// they work before and without a main window; the start-up and tests set the folder with SetAppDir.
class Program {
public:
    static std::filesystem::path AppDir;
    static std::filesystem::path IniFileName;
    // The help file beside the program.
    static std::filesystem::path HelpFile;
    static void SetAppDir(const std::filesystem::path& dir);
    static std::filesystem::path InAppDir(std::string_view name) { return AppDir / name; }

    // Caption of the program's message boxes: the text of message 0x0300.
    static QString MsgCaption;
    // The text of a message id in the loaded language file (empty when it has none).
    static QString LangText(int msgId);
    // Loads "Lang/" + CONFIG/Language (default "Japanese.txt") of the program folder and sets
    // MsgCaption. False when the file cannot be read; every text is empty then.
    static bool LoadLanguage();
};
