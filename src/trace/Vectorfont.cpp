/*
 * Builds a dialog that turns typed text into stroke lines in a preview panel and hands those lines
 * over as a transfer file. The constructor lays out the controls with built-in texts, and
 * FormCreate then replaces those texts from the language table. Either draw button empties the
 * preview, checks its fields and then has the text laid out into the panel. OK reads the lines
 * back out of that same panel, so the panel's entities are what links a drawing step to the
 * transfer.
 */
#include "trace/Vectorfont.h"

#include "core/DrawingText.h"
#include "core/Helpers.h"
#include "core/Program.h"
#include "core/TypedNumber.h"
#include "core/UserMessages.h"
#include "document/Geometry.h"
#include "files/panel/CADPanel.h"
#include "platform/Codec.h"
#include "platform/LabeledEdit.h"
#include "platform/UiService.h"
#include "trace/StrokeText.h"
#include "trace/StrokeTextTransfer.h"
#include "trace/VectorFontGlyphs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <vector>

// Starts null, so it must be set before Execute is called through it.
TVectorFontDlg* VectorFontDlg = nullptr;

namespace {

// The edit belongs to its Qt parent, which deletes it. For the fields inside a tab the parent is
// therefore the tab page, not the dialog.
TLabeledEdit* NewEdit(QWidget* parent, const char* name, const QString& label, const QString& text) {
    auto* edit = new TLabeledEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->EditLabel->setText(label);
    edit->setText(text);
    return edit;
}

// The edit's number; nothing when its text is not a number.
std::optional<double> NumberOf(const TLabeledEdit* edit) {
    double value = 0;
    if (!ReadTypedNumber(edit->text(), value)) return std::nullopt;
    return value;
}

// The stroke font, or nothing after a message saying why it cannot be had.
const VectorFontGlyphs* FontOrReport() {
    QString problem;
    // The problem text is read only when Loaded returns null.
    const VectorFontGlyphs* font = VectorFontGlyphs::Loaded(&problem);
    if (!font) ShowOpError(problem);
    return font;
}

} // namespace

TVectorFontDlg::TVectorFontDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    TextEdit =
        NewEdit(this, "TextEdit", QStringLiteral("文字"), QStringLiteral("ここに文字を入力して下さい。"));
    WidthEdit = NewEdit(this, "WidthEdit", QStringLiteral("文字幅"), QStringLiteral("3.2"));
    HeighEdit = NewEdit(this, "HeighEdit", QStringLiteral("文字高さ"), QStringLiteral("3.2"));
    SlantEdit = NewEdit(this, "SlantEdit", QStringLiteral("スラント角"), QStringLiteral("0"));

    PageControl1 = new QTabWidget(this);
    // Made without a parent: addTab below hands the page to PageControl1, which owns it from then
    // on.
    TabSheet1 = new QWidget;
    AnglEdit = NewEdit(TabSheet1, "AnglEdit", QStringLiteral("配置角"), QStringLiteral("0"));
    PitchEdit = NewEdit(TabSheet1, "PitchEdit", QStringLiteral("文字ピッチ"), QStringLiteral("3.2"));
    DrawLineButton = new QPushButton(QStringLiteral("描画"), TabSheet1);
    auto* onLine = new QGridLayout(TabSheet1);
    onLine->addWidget(AnglEdit, 0, 0);
    onLine->addWidget(PitchEdit, 0, 1);
    onLine->addWidget(DrawLineButton, 1, 1);
    // Row 2 holds no widget and takes all spare height, which keeps the fields and the button at
    // the top of the page.
    onLine->setRowStretch(2, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("線上配置"));

    TabSheet2 = new QWidget;
    RadiusEdit = NewEdit(TabSheet2, "RadiusEdit", QStringLiteral("半径"), QStringLiteral("32"));
    SaEdit = NewEdit(TabSheet2, "SaEdit", QStringLiteral("開始角"), QStringLiteral("0"));
    EaEdit = NewEdit(TabSheet2, "EaEdit", QStringLiteral("終了角"), QStringLiteral("180"));
    InnerCheckBox = new QCheckBox(QStringLiteral("内向き"), TabSheet2);
    DrawArcButton = new QPushButton(QStringLiteral("描画"), TabSheet2);
    auto* onArc = new QGridLayout(TabSheet2);
    onArc->addWidget(RadiusEdit, 0, 0);
    onArc->addWidget(InnerCheckBox, 0, 1, Qt::AlignBottom);
    onArc->addWidget(SaEdit, 1, 0);
    onArc->addWidget(EaEdit, 1, 1);
    onArc->addWidget(DrawArcButton, 2, 1);
    onArc->setRowStretch(3, 1);
    PageControl1->addTab(TabSheet2, QStringLiteral("弧上配置"));
    PageControl1->setCurrentIndex(0);

    CADPanel = new TCADPanel(this);
    CADPanel->setObjectName(QStringLiteral("CADPanel"));
    CADPanel->ShowGrid = true;
    CADPanel->setMinimumSize(360, 300);
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    RzLabel5 = new QLabel(QStringLiteral("OKボタンを押すとクリップボードに転送します。"), this);

    auto* sizes = new QHBoxLayout;
    for (TLabeledEdit* edit : {WidthEdit, HeighEdit, SlantEdit}) sizes->addWidget(edit);
    auto* settings = new QVBoxLayout;
    settings->addWidget(TextEdit);
    settings->addLayout(sizes);
    settings->addWidget(PageControl1);
    settings->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(settings);
    body->addWidget(CADPanel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RzLabel5);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // The dialog follows the layout's size hint and cannot be resized by the user, so captions of
    // another length change its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(DrawLineButton, &QPushButton::clicked, this, &TVectorFontDlg::DrawLineButtonClick);
    connect(DrawArcButton, &QPushButton::clicked, this, &TVectorFontDlg::DrawArcButtonClick);
    connect(OkButton, &QPushButton::clicked, this, &TVectorFontDlg::OkButtonClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it dereferences the edits, the tabs, the buttons and the hint label made
    // above.
    FormCreate();
}

void TVectorFontDlg::FormCreate() {
    setWindowTitle(Program::LangText(0x710));
    // The ids cannot be computed from the position in this table: 0x719 and 0x720 between them
    // belong to the tab captions and 0x71E to both draw buttons. The end angle, for instance,
    // takes its caption from 0x725 and its initial value from 0x726.
    const struct {
        TLabeledEdit* edit;
        int label;
    } edits[] = {{TextEdit, 0x711},   {WidthEdit, 0x713}, {HeighEdit, 0x715},
                 {SlantEdit, 0x717},  {AnglEdit, 0x71A},  {PitchEdit, 0x71C},
                 {RadiusEdit, 0x721}, {SaEdit, 0x723},    {EaEdit, 0x725}};
    // Each edit's initial value has the id after its caption's.
    for (const auto& [edit, label] : edits) {
        edit->EditLabel->setText(Program::LangText(label));
        edit->setText(Program::LangText(label + 1));
    }
    PageControl1->setTabText(0, Program::LangText(0x719));
    PageControl1->setTabText(1, Program::LangText(0x720));
    DrawLineButton->setText(Program::LangText(0x71E));
    DrawArcButton->setText(Program::LangText(0x71E));
    InnerCheckBox->setText(Program::LangText(0x727));
    RzLabel5->setText(Program::LangText(0x708));
}

void TVectorFontDlg::Execute() {
    if (FontOrReport()) Ui().ExecDialog(*this);
}

void TVectorFontDlg::DrawLineButtonClick() {
    DrawLineText();
}

// The preview is cleared before any check, so each early return leaves it empty and OK cannot
// transfer a layout that no longer matches the fields.
void TVectorFontDlg::DrawLineText() {
    CADPanel->Clear();
    if (TextEdit->text().isEmpty()) return Ui().Beep();
    // The check runs before Codec::FromQString converts the text for the layout below.
    if (RefuseUnconvertible(TextEdit->text())) return;
    const std::optional<double> angle = NumberOf(AnglEdit), width = NumberOf(WidthEdit),
                                height = NumberOf(HeighEdit), pitch = NumberOf(PitchEdit),
                                slant = NumberOf(SlantEdit);
    // A single unreadable field refuses the whole layout; no default value steps in for it.
    if (!angle || !width || !height || !pitch || !slant) return Ui().Beep();
    const VectorFontGlyphs* font = FontOrReport();
    if (!font) return;
    // The placing angle is typed in degrees and passed in radians. The slant takes its own way
    // through StrokeSlant.
    LayOutStrokeLine(*CADPanel, *font, Codec::FromQString(TextEdit->text()), DegToRad(*angle), *pitch,
                     {*width, *height, StrokeSlant(*slant)});
    CADPanel->AutoScale();
}

// Works like DrawLineText, but passes a radius with a start and an end angle where the line layout
// passes an angle and a pitch.
void TVectorFontDlg::DrawArcButtonClick() {
    CADPanel->Clear();
    if (RefuseUnconvertible(TextEdit->text())) return;
    const std::string text = Codec::FromQString(TextEdit->text());
    // Counts character codes after widening, not bytes, since one Japanese character alone takes
    // more than one byte. An empty text has no codes and ends here too, which is why this handler
    // needs no separate test for it.
    if (StrokeTextCodes(ToFullWidth(text)).size() < 2) return Ui().Beep();
    const std::optional<double> width = NumberOf(WidthEdit), height = NumberOf(HeighEdit),
                                slant = NumberOf(SlantEdit), radius = NumberOf(RadiusEdit),
                                start = NumberOf(SaEdit), end = NumberOf(EaEdit);
    if (!width || !height || !slant || !radius || !start || !end) return Ui().Beep();
    const VectorFontGlyphs* font = FontOrReport();
    if (!font) return;
    LayOutStrokeArc(*CADPanel, *font, text, *radius, DegToRad(*start), DegToRad(*end),
                    InnerCheckBox->isChecked(), {*width, *height, StrokeSlant(*slant)});
    CADPanel->AutoScale();
}

void TVectorFontDlg::OkButtonClick() {
    // Nothing has been drawn yet, or the last attempt was refused after the preview had been
    // cleared.
    if (CADPanel->EntityCount() == 0) return Ui().Beep();
    std::vector<LineGeom> lines;
    // An upper bound: entities that are not lines are skipped below.
    lines.reserve(static_cast<size_t>(CADPanel->EntityCount()));
    for (int32_t i = 0; i < CADPanel->EntityCount(); ++i) {
        LineGeom line;
        // The kind is tested first, so GetLine is asked only about lines; an entity for which it
        // fails is left out of the transfer.
        if (CADPanel->Entities[static_cast<size_t>(i)].Kind == pkLine &&
            CADPanel->GetLine(i, line.X1, line.Y1, line.X2, line.Y2))
            lines.push_back(line);
    }
    // The origin goes into the file only, not into the preview, so that OK pressed again (after a
    // failed write, or at the next opening) still writes it once.
    if (!WriteStrokeTextTransfer(lines)) return; // reported; the dialog stays for another try
    accept();
}
