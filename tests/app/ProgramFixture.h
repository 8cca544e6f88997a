#pragma once

#include "app/mainform/MainForm.h"
#include "app/mainform/StartUp.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>
#include <filesystem>
#include <fstream>

namespace test_support {

// A program folder of its own, with the shipped language file beside the program.
struct ProgramFolder {
    QTemporaryDir dir;
    std::filesystem::path path = dir.path().toStdString();

    explicit ProgramFolder(bool withLanguage = true) {
        if (withLanguage)
            std::filesystem::copy(std::filesystem::path(LORVEX_SOURCE_DIR) / "data" / "lang", path / "Lang");
        Program::SetAppDir(path);
    }
    void WriteSettings(const std::string& text) const {
        std::ofstream(path / "Lorvex2.ini", std::ios::binary) << text;
    }
    IniFile Settings() const { return IniFile(path / "Lorvex2.ini"); }
};

// The forms of a program run, with its commands registered: created, the main window shown, then closed and
// destroyed; the changes of the drawing and of the NC program are let go at the end without the questions.
struct ProgramRun {
    explicit ProgramRun(const QStringList& commandLine = {}) {
        RegisterCommands();
        CreateForms(commandLine);
        MainForm->show();
    }
    ~ProgramRun() { End(); }
    void End() {
        if (!MainForm) return;
        DrawForm->Modified = false;
        MainForm->SynEdit->setModified(false);
        MainForm->close();
        DestroyForms();
    }
};

} // namespace test_support
