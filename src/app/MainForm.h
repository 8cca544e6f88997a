#pragma once

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <string_view>

// The program's main window.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // The program folder (the executable's folder, where the settings file, "Lang" and "DRAW" live)
    // and the settings file in it. Program-wide, so that they work before and without a main window;
    // tests point them at a folder of their own with SetAppDir.
    static std::filesystem::path AppDir;
    static std::filesystem::path IniFileName;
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

extern TMainForm* MainForm;
