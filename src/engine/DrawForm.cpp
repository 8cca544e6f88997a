/*
 * Joins the command engine to a Qt widget: engine hooks end in the main window's controls and
 * callbacks held in host_, while Qt's show, resize and paint events lead back into the engine's
 * view. Construction empties the drawing and starts the input; the first showing fits the view.
 * Drawing goes into the engine's image, and painting only copies that image. The host must be
 * filled before construction, because resetting the drawing already writes to its panes and tabs.
 */
#include "engine/DrawForm.h"

#include "core/ConfigSettings.h"
#include "platform/Codec.h"
#include "platform/Cursors.h"
#include "platform/ImageCanvas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

TDrawForm* DrawForm = nullptr;

// The bases and host_ are complete before the body runs, so hooks the engine calls from FormCreate
// reach this class's overrides and find their controls.
TDrawForm::TDrawForm(DrawFormHost host, CurrentAttributes& attributes, CommandState& command,
                     const ConfigSettings& settings, QWidget* parent)
    : QWidget(parent), CommandEngine(attributes, command, settings), host_(std::move(host)) {
    setWindowTitle(QStringLiteral("DrawForm"));
    setFocusPolicy(Qt::StrongFocus);
    SetUpInput();
    FormCreate();
}

void TDrawForm::FormCreate() {
    Entities = {};
    Curves = {};
    Hatches = {};
    Texts = {};
    EntityCount = TextCount = 0;

    ViewScale = 1.0;
    ShowScale();
    GridPitch = Config().Grid;
    ClipLeft = ClipTop = 0;
    ClipRight = width();
    ClipBottom = height();
    // The cast cuts the fraction off: a width of 801 gives a centre of 400.
    ViewCenterX = static_cast<int32_t>(width() * 0.5);
    ViewCenterY = static_cast<int32_t>(height() * 0.5);

    // The view's background is the screen colour of the settings.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ImageCanvas::ToQColor(Config().ScreenColor));
    setPalette(colours);
    setAutoFillBackground(true);

    CurPage = 0;
    CurLayer = 0;
    Pages.clear();
    AddPage({});
    FillLayerTab();
    // With all three at -1, no index into the emptied entities is left over.
    PickIndex = SelIndex2 = SelIndex = -1;
    LocalOriginOn = false;
    LocalOriginX = LocalOriginY = 0;
    ResetMachiningStages();
    ClearUndo();
    // No command is current yet: only the input is reset.
    CommandEvent(evStart);
}

// The fit waits for the first showing, when the form has been laid out. FormCreate does not set
// firstShow_ again, so a drawing emptied later is not refitted here.
void TDrawForm::FormShow() {
    if (firstShow_) {
        firstShow_ = false;
        FitToDrawing();
        Refresh(false);
    }
    FocusView();
}

void TDrawForm::FormResize() {
    // The qualifier is needed: this class's own FormResize, which takes no arguments, hides the
    // inherited one that takes a size.
    DisplayTop::FormResize(width(), height());
    // The images have the new size and are empty: draw the view anew into them.
    Refresh(false);
}

void TDrawForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, ScreenImage());
}

// A button the host left null counts as up.
bool TDrawForm::GridSwitchDown() const {
    return host_.GridSwitchButton && host_.GridSwitchButton->isChecked();
}

bool TDrawForm::BackLayerColorDown() const {
    return host_.BackLayerColorButton && host_.BackLayerColorButton->isChecked();
}

int TDrawForm::MainTabIndex() const {
    return host_.MainTab ? host_.MainTab->currentIndex() : 0;
}

void TDrawForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TDrawForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TDrawForm::SetCaption(const std::filesystem::path& path) {
    Caption = path;
    CaptionChanged();
}

// The hooks capture this form by pointer, so they must not be called after it is gone.
DrawingWindowHooks TDrawForm::WindowHooks() {
    return {[this] { FitToDrawing(); }, [this] { Refresh(false); }, [this] { FocusView(); },
            [this] { CaptionChanged(); }, [this] { RestartCommand(); }};
}

void TDrawForm::ResumeCommand() {
    host_.ResumeCommand();
}

void TDrawForm::LocalOriginChanged() {
    host_.OriginButton->setChecked(LocalOriginOn);
}

void TDrawForm::SetCurrentAttributes(int lineType, int lineWidth, int color) {
    host_.SetCurrentAttributes(lineType, lineWidth, color);
}

void TDrawForm::SetNoteSize(double size) {
    host_.SetNoteSize(size);
}

void TDrawForm::SetInputMode(int mode) {
    host_.SetInputMode(mode);
}

// The caret goes to the end last, with nothing selected, so the next key appends to the text. The
// box must be editable, or it has no line edit.
void TDrawForm::EditInInputBox(const std::string& text) {
    QComboBox* box = host_.InputComboBox;
    box->setEditText(Codec::ToQString(text));
    FocusInputBox();
    box->lineEdit()->end(false);
}

void TDrawForm::ShowEntityCount(const std::string& text) {
    host_.DataLengStat->setText(QString::fromStdString(text));
}

void TDrawForm::CaptionChanged() {
    const QString path = QString::fromStdString(Caption.string());
    setWindowTitle(path);
    host_.ShowDrawingName(path);
}

void TDrawForm::FocusView() {
    // Only a docked, visible view can take the focus.
    if (isVisible() && !hasFocus()) setFocus();
}

void TDrawForm::ClearLayerTabs() {
    QTabBar* tabs = host_.LayerTabs;
    while (tabs->count() > 0) tabs->removeTab(tabs->count() - 1);
}

void TDrawForm::AppendLayerTab(const std::string& caption, bool shown) {
    QTabBar* tabs = host_.LayerTabs;
    // addTab returns the new tab's index, which the picture needs.
    host_.SetLayerTabImage(tabs, tabs->addTab(Codec::ToQString(caption)), shown);
}

void TDrawForm::SetLayerTab(int index, const std::string& caption, bool shown) {
    QTabBar* tabs = host_.LayerTabs;
    // An index without a tab is ignored: with three tabs, 3 and -1 change nothing.
    if (index < 0 || index >= tabs->count()) return;
    tabs->setTabText(index, Codec::ToQString(caption));
    host_.SetLayerTabImage(tabs, index, shown);
}

void TDrawForm::SelectLayerTab(int index) {
    host_.LayerTabs->setCurrentIndex(index);
}

void TDrawForm::ShowScale() {
    // Three decimals are shown, so 0.5 reads "S 0.500" and a scale below 0.0005 reads "S 0.000".
    host_.ScaleStat->setText(QString::asprintf("S %.3f", ViewScale));
}

void TDrawForm::ShowPromptPane(const QString& hint, const QString& text) {
    host_.MessageStat->setToolTip(hint);
    host_.MessageStat->setText(text);
}

void TDrawForm::FocusInputBox() {
    if (!host_.InputComboBox->hasFocus()) host_.InputComboBox->setFocus();
}

void TDrawForm::ClearInputBox() {
    // Ends the hand-over of typing to the box, so the next character typed in the view is judged
    // by the input flags again.
    typingForBox_ = false;
    host_.InputComboBox->setEditText(QString());
}

void TDrawForm::ShowRepeatButton(bool enabled, const QString& caption) {
    host_.RepeatButton->setEnabled(enabled);
    host_.RepeatButton->setText(caption);
}

void TDrawForm::ApplyViewCursor(int number) {
    // The pan cursor comes from Qt; other numbers are looked up in the cursor table.
    setCursor(number == crSizeAll ? QCursor(Qt::SizeAllCursor) : Cursors::Get(number));
}
