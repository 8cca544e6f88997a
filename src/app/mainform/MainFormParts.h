#pragma once

// Helpers shared by the files that build the main window.

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QToolButton>
#include <string>
#include <vector>

class QPlainTextEdit;

// A flat tool button named `name` with a picture; `checkable` buttons stay down until clicked again.
QToolButton* NewToolButton(QWidget* parent, const QString& name, const QIcon& icon, bool checkable = false);
// A tool button that shows a text instead of a picture.
QToolButton* NewTextButton(QWidget* parent, const QString& name, const QString& text, bool checkable = false);
QAction* NewAction(QObject* parent, const QString& name, const QString& caption,
                   const QKeySequence& shortcut = QKeySequence());
// The button runs the action when clicked and is enabled while the action is.
void BindButton(QToolButton* button, QAction* action);
// A memo's lines (CP932), as the settings file keeps them; an empty memo has none.
std::vector<std::string> MemoLines(const QPlainTextEdit* memo);
