#pragma once

#include <QString>
#include <vector>

// The drawing-command buttons of the CAD tab, group by group in their order on the tab.
struct CommandButtonSpec {
    QString name; // "Line00Button"
    int code;     // the command code, carried in the button's Tag
    int hintId;   // the message id of its hint
};

struct CommandGroupSpec {
    QString name; // "Line"
    std::vector<CommandButtonSpec> buttons;
};

const std::vector<CommandGroupSpec>& CommandButtonGroups();
