#pragma once

#include <QDialog>
#include <QPrinter>
#include <QSizeF>
#include <vector>

class AnnotationView;
class ConfigSettings;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPrintPreviewWidget;
class QStatusBar;

// The printer paper that stands for page paper `code` (A0 .. A4) among the sizes a printer offers, in
// tenths of a millimetre (short side first): the first within 9 tenths on both sides; -1 for none.
int MatchingPaper(const std::vector<QSizeF>& offeredTenths, int code);

// "Lorvex( part.lv1 )": the print job's title for the drawing at path.
QString PrintJobTitle(const QString& path);

// Where a print to a PDF file goes unless another file was chosen: the drawing's name with ".pdf", in the
// drawing's folder, or in the home folder when that one cannot be written.
QString DefaultPrintFile(const QString& drawingPath);

// Whether a print may write the PDF file: true when there is no such file or the user agrees to replace
// it, asked as Save As asks.
bool MayReplacePrintFile(const QString& file);

// Says that a print went into the PDF file.
void ReportPdfPrinted(const QString& file);
// Says that a print to target, a PDF file or a printer, could not be made, and why where that is known.
void ReportPrintFailed(const QString& target, const QString& reason = QString());

// The print preview window: the current page of the drawing as it will come out of the printer, from
// which it is printed, the printer set up and the preview zoomed. Every showing prepares the printer
// for the page's paper and orientation and paints the page anew.
class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    QPrinter Printer{QPrinter::HighResolution};
    QPrintPreviewWidget* PrintPreview = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanels[4] = {}; // printer, paper, orientation, error
    QMenuBar* MainMenu1 = nullptr;
    QAction* PrintItem = nullptr;
    QAction* PrintSetupItem = nullptr;
    QMenu* ViewItem = nullptr;
    QAction *AutoItem = nullptr, *P50Item = nullptr, *P100Item = nullptr, *P150Item = nullptr,
            *P200Item = nullptr;
    QAction* CloseItem = nullptr;

    // What the page is painted with, set at every showing: millimetres per unit, paper millimetres per
    // drawing unit, the paper height (where the page origin lies) and the paper, in units.
    double UnitMm = 0.1;
    double PrintScale = 1;
    double BaseY = 0;
    double ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0;

    // Shows the window modally on the view's current page.
    void Execute(AnnotationView& view, const ConfigSettings& settings);
    // Prepares printer and preview for the view's current page and paints it.
    void FormShow(AnnotationView& view, const ConfigSettings& settings);
    // The caption, paper size and orientation of the page's paper code.
    void SetPreviewPaper(int code, bool portrait);
    // The status bar from the printer as it is set now.
    void GetPaperSizes();
    // Paints the page onto printer in tenths of a millimetre from the paper's top-left corner; false
    // when the printer could not start or finish the job.
    bool PaintPage(QPrinter* printer);

    // Prints the page and closes the window. A PDF file that is there already is replaced only when the
    // user says so, for this print: by confirming it in the setup dialog since the last print, or by
    // answering the question Yes; No opens the setup dialog for another file. Where a PDF file was
    // written is said.
    void PrintItemClick();
    // The printer setup dialog; true when the user confirmed it.
    bool PrintSetupItemClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString DrawingPath() const;
    // A print to a PDF file without a file of its own goes to the drawing's default file.
    void TakeDefaultFile();
    // Whether the print may go to the printer's output: a PDF file that exists is replaced only when it
    // was confirmed in the setup dialog since the last print, or the user agrees, or picks another
    // output in the dialog.
    bool MayWriteOutput();

    AnnotationView* view_ = nullptr;
    const ConfigSettings* settings_ = nullptr;
    bool painting_ = false;
    QString defaultFile_; // the default file last given to the printer, followed while not replaced
    QString
        chosenFile_; // the PDF file confirmed in the setup dialog, whose own question covers the next print
};

extern TPrintForm* PrintForm;
