#pragma once

#include "core/Program.h"
#include "create/CommandFixture.h"

#include <QTemporaryDir>

namespace edit_test {

// The drafting fixture with what the editing commands add: a program folder of its own for the
// transfer file, the Ctrl key, transient commands started in the middle of another, the selection set
// and the copy switch.
class EditFixture : public test_support::CommandFixture {
protected:
    EditFixture() { Program::SetAppDir(folder.path().toStdString()); }
    ~EditFixture() override { Program::SetAppDir({}); }

    // Ctrl held for the events that follow (or released).
    static void Ctrl(bool down) {
        KeyState::SetKeyStateForTest(down ? Qt::KeyboardModifiers(Qt::ControlModifier)
                                          : Qt::KeyboardModifiers());
    }
    // A transient button pressed while the current command runs, as the main window starts it.
    void Interrupt(int code) {
        form.SaveInterruptedCommand();
        form.StartCommand(code);
    }
    // The Move tool bar's copy switch pressed down (or released).
    void CopySwitch(bool down) { command.CopySwitchDown = down; }
    // The entities given join the selection set.
    void Select(std::initializer_list<int> indexes) {
        for (int i : indexes) form.Entities[i].Trap = 1;
        form.Refresh(false);
    }
    // The entity indexes in the selection set, live ones only.
    std::vector<int> Trapped() const {
        std::vector<int> indexes;
        for (int i = 0; i < form.EntityCount; ++i)
            if (form.Entities[i].Trap && !form.Entities[i].Deleted) indexes.push_back(i);
        return indexes;
    }
    std::vector<int> Deleted() const {
        std::vector<int> indexes;
        for (int i = 0; i < form.EntityCount; ++i)
            if (form.Entities[i].Deleted) indexes.push_back(i);
        return indexes;
    }
    std::filesystem::path WorpFile() const { return Program::InAppDir("WORP.DAT"); }

    QTemporaryDir folder;
};

} // namespace edit_test
