#include "trace/Trace.h"

TTraceDlg* TraceDlg = nullptr;

TTraceDlg::TTraceDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("画像のトレース"));
}
