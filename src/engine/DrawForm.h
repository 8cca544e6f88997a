#pragma once

#include "engine/CommandEngine.h"
#include "engine/DrawFormHost.h"
#include "engine/DrawingWindowHooks.h"

#include <QWidget>

class QMenu;

// The drawing form: the drawing document, its view and the command engine in one object, shown as a
// borderless form docked into the CAD and CAM tabs of the main window. It paints only from the display
// layer's images; the hooks of the layers below it are filled here with the main window's controls
// (status panes, layer tabs, the input box, the repeat and origin buttons, the window titles), which
// the window hands over as its DrawFormHost.
class TDrawForm : public QWidget, public CommandEngine {
    Q_OBJECT
public:
    // Runs FormCreate: the main window's controls, the attributes, the command state and the settings
    // must be ready, and stay for the form's life.
    TDrawForm(DrawFormHost host, CurrentAttributes& attributes, CommandState& command,
              const ConfigSettings& settings, QWidget* parent = nullptr);

    // An empty drawing of one page with its layer "Layer0", view scale 1, the input reset.
    void FormCreate();
    // At the first showing the view is fitted and redrawn; every showing gives it the focus.
    void FormShow();
    void FormResize();

    // The drawing's path, which names it in the window titles and under which Save writes it.
    void SetCaption(const std::filesystem::path& path);
    // What the file commands do to the windows around the drawing.
    DrawingWindowHooks WindowHooks();

    // A full redraw: straight onto the view when direct, else through the off-screen image.
    using CommandEngine::Refresh;

    void ResumeCommand() override;
    void LocalOriginChanged() override;
    void SetCurrentAttributes(int lineType, int lineWidth, int color) override;
    void SetNoteSize(double size) override;
    void SetInputMode(int mode) override;
    void FocusInputBox() override;
    void EditInInputBox(const std::string& text) override;

    // --- keyboard and mouse of the view (DrawFormInput.cpp) ---
    // Where the middle-button pan started or was last applied, in client pixels.
    int32_t PanStartX = 0, PanStartY = 0;
    // The last pointer position the move handler took.
    int32_t LastMouseX = 0, LastMouseY = 0;
    // Set by every button press and release: the next move only clears it, so a click is never followed
    // by tracking at the same spot.
    bool IgnoreNextMove = true;
    // The view's right-click menu: end, undo, redo.
    QMenu* PopupMenu1 = nullptr;

    // Keys: Qt key codes; the key is not consumed.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Characters typed, as a key or an input method delivers them.
    void FormKeyPress(const QString& text);
    // Client pixels.
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The pointer in screen coordinates; handled says whether the view took the wheel.
    void FormMouseWheel(Qt::KeyboardModifiers shift, int delta, QPoint screenPos, bool& handled);
    // The full-view crosshair: mode 0 forgets it (the view was redrawn), 1 erases it, 2 moves it to
    // (x, y).
    void DrawCrossCursor(int mode, int x, int y);
    // The current page's paper and drawing fill the view, redrawn at once; the view before is kept in
    // the view history (Shift+Home, F3, the Fit button).
    void FitView();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The view shows its screen image; every drawing goes into that image first.
    void paintEvent(QPaintEvent* event) override;
    void ScreenChanged() override { update(); }
    bool GridSwitchDown() const override;
    bool BackLayerColorDown() const override;
    int MainTabIndex() const override;

    void ShowEntityCount(const std::string& text) override;
    void CaptionChanged() override;
    void FocusView() override;
    void ClearLayerTabs() override;
    void AppendLayerTab(const std::string& caption, bool shown) override;
    void SetLayerTab(int index, const std::string& caption, bool shown) override;
    void SelectLayerTab(int index) override;
    void ShowScale() override;
    void ShowPromptPane(const QString& hint, const QString& text) override;
    void ClearInputBox() override;
    void ShowRepeatButton(bool enabled, const QString& caption) override;
    void ApplyViewCursor(int number) override;

    // The middle-button pan is running: its redraws keep the pan cursor.
    bool Panning() const override { return ViewCursor == crSizeAll; }
    // The picking layer's window: the snap toggles and the status panes.
    SnapToggles SnapSwitches() const override;
    bool SnapReleased() const override;
    void ShowHoverText(const std::string& text) override;
    void ForgetHover() override;

private:
    // Mouse tracking and the right-click menu.
    void SetUpInput();
    // Zooms by factor about the view centre (PgUp, PgDn).
    void ZoomAboutCentre(double factor);
    // Records the view, pans it by (dx, dy) pixels and redraws.
    void PanBy(int dx, int dy, bool direct);
    // Characters typed into the view; those of an input method leave the focus in the view.
    void TypeCharacters(const QString& text, bool fromInputMethod);
    void LeftClick(Qt::KeyboardModifiers shift, int x, int y);
    void RightClick(int x, int y);
    // Shows the input point in the coordinate panes.
    void ShowInputPoint();

    DrawFormHost host_;
    bool firstShow_ = true;
    // The crosshair as last drawn.
    bool crossShown_ = false;
    int crossX_ = 0, crossY_ = 0;
    // The input method's text goes on into the input box while the view keeps the focus: ending a
    // conversion with a key begins the next composition in the view at once, and a move of the focus
    // would end it. The box takes the focus with the first key the input method passes on.
    bool typingForBox_ = false;
    // The input method shows a composition.
    bool composing_ = false;
};

extern TDrawForm* DrawForm;
