#pragma once

#include <QMainWindow>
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
};

extern TMainForm* MainForm;
