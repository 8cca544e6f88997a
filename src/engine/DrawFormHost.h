#pragma once

#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QTabBar;
class QTabWidget;
class QToolButton;
class QWidget;

// The main window as the drawing form sees it: the controls in which the form shows its state (status
// panes, layer tabs, the input box, the repeat and origin buttons, the switches it reads) and what it
// asks of the window. The window fills it before it creates the form; the controls outlive the form.
struct DrawFormHost {
    // The view follows the pointer only while this window is the active one.
    QWidget* MainWindow = nullptr;
    QLabel* MessageStat = nullptr; // the prompt, with its message id as the hint
    QLabel* InfoStat = nullptr;    // the data of the element under the cursor
    QLabel* XPosStat = nullptr;    // the input point
    QLabel* YPosStat = nullptr;
    QLabel* ScaleStat = nullptr;
    QLabel* DataLengStat = nullptr; // the entity count
    QTabBar* LayerTabs = nullptr;
    QTabWidget* MainTab = nullptr;
    QComboBox* InputComboBox = nullptr;
    QToolButton* RepeatButton = nullptr;
    QToolButton* OriginButton = nullptr;
    QToolButton* GridSwitchButton = nullptr;
    QToolButton* BackLayerColorButton = nullptr;
    QToolButton* CrossCursorButton = nullptr;
    QToolButton* AutoPointCancelButton = nullptr;
    // The snap switches.
    QToolButton* VertPointButton = nullptr;
    QToolButton* CrossPointButton = nullptr;
    QToolButton* SidePointButton = nullptr;
    QToolButton* PolePointButton = nullptr;
    QToolButton* CenterPointButton = nullptr;
    QToolButton* OnPointButton = nullptr;
    // The view's right-click menu offers these.
    QAction* AcEnd = nullptr;
    QAction* AcUndo = nullptr;
    QAction* AcRedo = nullptr;

    // The window's title names the drawing.
    std::function<void(const QString& drawingName)> ShowDrawingName;
    // A layer tab's picture: shown or hidden.
    std::function<void(QTabBar* tabs, int index, bool shown)> SetLayerTabImage;
    // The transient command ended: the interrupted command continues.
    std::function<void()> ResumeCommand;
    // The input box's drop-down list: 0 none, 1 the quick texts.
    std::function<void(int mode)> SetInputMode;
    // The current attributes and the size of new notes, which the window holds and shows.
    std::function<void(int lineType, int lineWidth, int color)> SetCurrentAttributes;
    std::function<void(double size)> SetNoteSize;
    // Delete starts the delete command as its button would; F1 opens the help.
    std::function<void()> DeleteKey;
    std::function<void()> HelpKey;
};
