#pragma once

#include "document/CommandEngine.h"
#include "files/DocumentCommands.h"

#include <QWidget>

class TMainForm;

// The drawing form: the drawing document, its view and the command engine in one object, shown as a
// borderless form docked into the CAD and CAM tabs of the main window. It paints only from the display
// layer's images; the hooks of the layers below it are filled here with the main window's controls
// (status panes, layer tabs, the input box, the repeat and origin buttons, the window titles).
class TDrawForm : public QWidget, public CommandEngine {
    Q_OBJECT
public:
    // Runs FormCreate: the main window and the settings must be ready, and stay for the form's life.
    TDrawForm(TMainForm& mainForm, const ConfigSettings& settings, QWidget* parent = nullptr);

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
    void SetInputMode(int mode) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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

private:
    TMainForm& main_;
    bool firstShow_ = true;
};

extern TDrawForm* DrawForm;
