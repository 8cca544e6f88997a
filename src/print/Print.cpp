/*
 * Shows the current page in a print preview and sends it to a printer or a PDF file. Execute has
 * FormShow set the printer's paper and the scale and clip members, runs the dialog, then lets go
 * of the view. Preview and print both go through PaintPage and read those same members, so they
 * agree. A print first settles the output file with TakeDefaultFile and MayWriteOutput, which may
 * open the setup dialog and so change the printer before anything is painted.
 */
#include "print/Print.h"

#include "core/Program.h"
#include "display/AnnotationView.h"
#include "files/ExportDialog.h"
#include "platform/PainterCanvas.h"
#include "platform/UiService.h"
#include "print/PrintPage.h"
#include "print/PrintPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

TPrintForm* PrintForm = nullptr;

// Sizes are in tenths of a millimetre with the short side as width. Each side must lie less than
// 10 tenths, 1 mm, from the paper: for a side of 210 mm, 2091 passes and 2090 does not. The first
// match wins. The check on code keeps the table index in range, and -1 means no match.
int MatchingPaper(const std::vector<QSizeF>& offeredTenths, int code) {
    if (code < 0 || code > 4) return -1;
    const double width = PaperShortMm[code] * 10, height = PaperLongMm[code] * 10;
    for (size_t i = 0; i < offeredTenths.size(); ++i) {
        const QSizeF& s = offeredTenths[i];
        if (std::fabs(s.width() - width) < 10 && std::fabs(s.height() - height) < 10)
            return static_cast<int>(i);
    }
    return -1;
}

QString PrintJobTitle(const QString& path) {
    QString name = path;
    // QFileInfo splits at slashes, and a backslash is an ordinary character on Linux. With the
    // change "C:\work\a.lv1" gives "a.lv1" instead of the whole path.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("Lorvex( ") + QFileInfo(name).fileName() + QStringLiteral(" )");
}

QString DefaultPrintFile(const QString& drawingPath) {
    const QFileInfo drawing(drawingPath);
    const QFileInfo folder(drawing.absolutePath());
    // A drawing's folder that is missing or cannot be written to gives way to the home folder.
    const QDir dir(folder.isDir() && folder.isWritable() ? folder.absoluteFilePath() : QDir::homePath());
    // Only the last suffix is dropped: "plan.v2.lv1" becomes "plan.v2.pdf".
    return dir.filePath(drawing.completeBaseName() + QStringLiteral(".pdf"));
}

bool MayReplacePrintFile(const QString& file) {
    // A file that does not exist yet raises no question.
    return !QFileInfo::exists(file) || ConfirmOverwrite(file.toStdString());
}

void ReportPdfPrinted(const QString& file) {
    Ui().MessageBox(Program::LangText(0x075F) + QStringLiteral("\n") + file, Program::MsgCaption,
                    MsgButtons::Ok, MsgIcon::Information);
}

void ReportPrintFailed(const QString& target, const QString& reason) {
    QString text = Program::LangText(0x075E) + QStringLiteral("\n") + target;
    if (!reason.isEmpty()) text += QStringLiteral("\n") + reason;
    Ui().MessageBox(text, Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
}

namespace {

// The page paper on the printer: A3 and A4 by name, the larger sheets as the printer offers them. A PDF
// file takes any size, so there it is exact.
void ApplyPaper(QPrinter& printer, int code) {
    // These two return early, so the table lookup below serves codes 0 to 2; a code outside the
    // range leaves the printer's paper alone.
    if (code == 3 || code == 4) {
        printer.setPageSize(QPageSize(code == 3 ? QPageSize::A3 : QPageSize::A4));
        return;
    }
    if (code < 0 || code > 4) return;
    const QSizeF mm(PaperShortMm[code], PaperLongMm[code]);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setPageSize(QPageSize(mm, QPageSize::Millimeter));
        return;
    }
    const QList<QPageSize> offered = QPrinterInfo(printer).supportedPageSizes();
    std::vector<QSizeF> tenths;
    for (const QPageSize& size : offered) {
        const QSizeF s = size.size(QPageSize::Millimeter);
        // MatchingPaper wants the short side first, however the printer lists the sheet. One entry
        // is added for each offered size, so the index it returns also fits offered.
        tenths.emplace_back(std::min(s.width(), s.height()) * 10, std::max(s.width(), s.height()) * 10);
    }
    // Without a matching sheet the printer keeps its own.
    if (const int match = MatchingPaper(tenths, code); match >= 0) printer.setPageSize(offered[match]);
}

int ScreenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 stands in when there is no screen to ask.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

} // namespace

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintForm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    layout->setMenuBar(MainMenu1);
    PrintItem = MainMenu1->addAction(Program::LangText(0x0750));
    PrintItem->setObjectName("PrintItem");
    PrintSetupItem = MainMenu1->addAction(Program::LangText(0x0751));
    PrintSetupItem->setObjectName("PrintSetupItem");
    ViewItem = MainMenu1->addMenu(Program::LangText(0x0752));
    ViewItem->setObjectName("ViewItem");
    AutoItem = ViewItem->addAction(QStringLiteral("AUTO"));
    P50Item = ViewItem->addAction(QStringLiteral("50%"));
    P100Item = ViewItem->addAction(QStringLiteral("100%"));
    P150Item = ViewItem->addAction(QStringLiteral("150%"));
    P200Item = ViewItem->addAction(QStringLiteral("200%"));
    CloseItem = MainMenu1->addAction(Program::LangText(0x0756));
    CloseItem->setObjectName("CloseItem");
    CloseItem->setShortcut(Qt::Key_Escape);

    // The preview works on the form's own Printer, so what FormShow sets there shows after
    // updatePreview.
    PrintPreview = new QPrintPreviewWidget(&Printer, this);
    PrintPreview->setObjectName("PrintPreview");
    layout->addWidget(PrintPreview, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setToolTip(QStringLiteral("現在のプリンターの状態"));
    const int widths[4] = {300, 50, 50, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setMinimumWidth(widths[i]);
        StatusBar->addWidget(StatusPanels[i]);
    }
    StatusPanels[2]->setAlignment(Qt::AlignCenter);
    layout->addWidget(StatusBar);
    resize(800, 600);

    // The signal comes whenever the preview has to be drawn anew, so PaintPage must be repeatable
    // and leave the form's page members as they are.
    connect(PrintPreview, &QPrintPreviewWidget::paintRequested, this, &TPrintForm::PaintPage);
    connect(PrintItem, &QAction::triggered, this, &TPrintForm::PrintItemClick);
    connect(PrintSetupItem, &QAction::triggered, this, &TPrintForm::PrintSetupItemClick);
    connect(AutoItem, &QAction::triggered, this,
            [this] { PrintPreview->setZoomMode(QPrintPreviewWidget::FitInView); });
    const std::pair<QAction*, double> zooms[] = {
        {P50Item, 0.5}, {P100Item, 1}, {P150Item, 1.5}, {P200Item, 2}};
    // The factor is captured by value because zooms is gone when the constructor returns. Setting
    // a factor ends the fitted mode, which AUTO brings back.
    for (const auto& [item, factor] : zooms)
        connect(item, &QAction::triggered, this, [this, factor] { PrintPreview->setZoomFactor(factor); });
    connect(CloseItem, &QAction::triggered, this, &QDialog::reject);
}

void TPrintForm::Execute(AnnotationView& view, const ConfigSettings& settings) {
    FormShow(view, settings);
    Ui().ExecDialog(*this);
    // The view and settings belong to the caller. With the pointers cleared, a later paint request
    // ends at the first test of PaintPage.
    view_ = nullptr;
    settings_ = nullptr;
}

void TPrintForm::FormShow(AnnotationView& view, const ConfigSettings& settings) {
    view_ = &view;
    settings_ = &settings;
    if (view.CurPage < 0 || view.CurPage >= static_cast<int>(view.Pages.size())) return;
    const tgPage& page = view.Pages[size_t(view.CurPage)];
    const bool portrait = page.PaperDirection != 0;
    ApplyPaper(Printer, page.PaperSize);
    Printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    Printer.setCopyCount(1);
    // Puts the origin at the paper's corner rather than at the printable area, which the
    // coordinates in PaintPage count from.
    Printer.setFullPage(true);
    // Must come before SetPreviewPaper, which divides by it.
    UnitMm = PrintUnitMm;
    // Read back from the printer after the paper was applied, since a printer without a matching
    // sheet keeps its own.
    GetPaperSizes();
    SetPreviewPaper(page.PaperSize, portrait);
    PrintScale = page.DrawScale;
    PrintPreview->setZoomMode(QPrintPreviewWidget::FitInView);
    // Comes last, because the repaint uses the scale, unit and clip set above.
    PrintPreview->updatePreview();
}

void TPrintForm::SetPreviewPaper(int code, bool portrait) {
    QString caption = Program::LangText(0x0757);
    ClipLeft = ClipTop = 0;
    if (code >= 0 && code <= 4) {
        caption += QStringLiteral("A%1").arg(code);
        // The paper as it lies: the short side across for portrait.
        const double shortSide = std::trunc(PaperShortMm[code] / UnitMm),
                     longSide = std::trunc(PaperLongMm[code] / UnitMm);
        // Sides are counted in whole units of UnitMm: 210 mm at 0.5 mm a unit would be 420.
        // Landscape swaps the two.
        ClipRight = portrait ? shortSide : longSide;
        ClipBottom = portrait ? longSide : shortSide;
    }
    caption += Program::LangText(portrait ? 0x0758 : 0x0759);
    setWindowTitle(caption);
    // Taken from the clip's bottom edge, so it follows the orientation and must be set after it.
    BaseY = ClipBottom;
}

void TPrintForm::GetPaperSizes() {
    StatusPanels[0]->setText(Printer.printerName());
    // Cleared first, so that the note on an unnamed paper size does not stay when a standard size
    // follows.
    StatusPanels[3]->clear();
    const QPageSize size = Printer.pageLayout().pageSize();
    if (size.isValid() && size.id() != QPageSize::Custom) {
        StatusPanels[1]->setText(size.name());
    } else {
        StatusPanels[1]->setText(Program::LangText(0x075A));
        StatusPanels[3]->setText(Program::LangText(0x075B));
    }
    StatusPanels[2]->setText(
        Program::LangText(Printer.pageLayout().orientation() == QPageLayout::Landscape ? 0x075C : 0x075D));
}

bool TPrintForm::PaintPage(QPrinter* printer) {
    if (!view_ || !settings_) return false;
    QPainter painter;
    if (!painter.begin(printer)) return false;
    // Bars PrintItemClick from starting a print inside a running one. It is set only after begin
    // has succeeded, so the early returns need not reset it.
    painting_ = true;
    // Tenths of a millimetre from the paper's corner, whatever the device's resolution.
    const double scale = printer->resolution() / 254.0;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterCanvas canvas(painter);
    PrintPainter page(*view_, *settings_, canvas, ScreenDotsPerInch());
    page.UnitMm = UnitMm;
    page.PrintScale = PrintScale;
    page.BaseY = BaseY;
    page.ClipLeft = ClipLeft, page.ClipTop = ClipTop, page.ClipRight = ClipRight,
    page.ClipBottom = ClipBottom;
    PrintPage(page, *view_);
    painting_ = false;
    // Called by hand for its result, which decides whether PrintItemClick reports success; the
    // destructor would end the painting silently.
    return painter.end();
}

QString TPrintForm::DrawingPath() const {
    return view_ ? QString::fromStdString(view_->Caption.string()) : QString();
}

void TPrintForm::TakeDefaultFile() {
    if (!view_ || Printer.outputFormat() != QPrinter::PdfFormat) return;
    const QString current = Printer.outputFileName();
    // Only an empty name or the default set here earlier is replaced. After a.lv1, the drawing
    // b.lv1 thus gets its own b.pdf, while a name the user picked stays.
    if (!current.isEmpty() && current != defaultFile_) return;
    defaultFile_ = DefaultPrintFile(DrawingPath());
    Printer.setOutputFileName(defaultFile_);
}

bool TPrintForm::MayWriteOutput() {
    if (Printer.outputFormat() != QPrinter::PdfFormat) return true;
    const QString file = Printer.outputFileName();
    // The order matters: a file just picked in the setup dialog needs no second question, then a
    // new or confirmed file passes, and a refusal opens the setup dialog for another choice.
    // Cancelling that too gives false, and nothing is written.
    return file == chosenFile_ || MayReplacePrintFile(file) || PrintSetupItemClick();
}

void TPrintForm::PrintItemClick() {
    if (!painting_ && view_) {
        TakeDefaultFile();
        if (MayWriteOutput()) {
            Printer.setDocName(PrintJobTitle(DrawingPath()));
            // Asked only now, because MayWriteOutput may have run the setup dialog and changed the
            // printer or the file.
            const bool toFile = Printer.outputFormat() == QPrinter::PdfFormat;
            const QString target = toFile ? Printer.outputFileName() : Printer.printerName();
            if (!PaintPage(&Printer))
                ReportPrintFailed(target);
            else if (toFile)
                ReportPdfPrinted(target);
        }
    }
    // The setup dialog's question covered this print only.
    chosenFile_.clear();
    accept();
}

bool TPrintForm::PrintSetupItemClick() {
    // The dialog offers a file named after the document when the printer has none.
    if (view_) Printer.setDocName(QFileInfo(DrawingPath()).fileName());
    // Run before the dialog opens, so that it starts from the default file.
    TakeDefaultFile();
    QPrintDialog dialog(&Printer, this);
    if (Ui().ExecDialog(dialog) != QDialog::Accepted) return false;
    // Remembered for MayWriteOutput; empty for a real printer, which writes no file.
    chosenFile_ = Printer.outputFormat() == QPrinter::PdfFormat ? Printer.outputFileName() : QString();
    // The dialog may have changed printer, paper or orientation, so the status bar is filled
    // again.
    GetPaperSizes();
    return true;
}

void TPrintForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F6 || event->key() == Qt::Key_F7) {
        // Both keys close the form as Escape does through CloseItem, without printing.
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
