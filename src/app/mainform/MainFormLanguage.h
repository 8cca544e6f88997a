#pragma once

#include <QString>
#include <vector>

// Which caption or hint of the main window each message id of the language file gives.
struct LanguageAssignment {
    int id;
    QString component; // the component's object name
    bool hint;         // its hint (tool tip); otherwise its caption
};

const std::vector<LanguageAssignment>& LanguageAssignments();
