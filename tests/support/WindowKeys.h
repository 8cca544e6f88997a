#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace test_support {

// Keys as the window system delivers them: to the window's focus widget, past its shortcuts and event
// filters, as a real key press travels. A widget that hands keys on to a child of its own is then
// tested as the user meets it.
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Each character (Latin-1) as its own key press and release, with its text.
void TypeText(QWidget* window, const QString& text);

} // namespace test_support
