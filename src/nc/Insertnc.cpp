/*
 * Builds the dialog for typed NC code and hands the text out as lines. The constructor lays out
 * the editor and the two buttons, OK goes through a character check before the dialog is accepted,
 * and CodeLines reads the editor afresh on each call.
 */
#include "nc/Insertnc.h"

#include "core/Program.h"
#include "core/UnheldCharacters.h"
#include "nc/NcEditorLook.h"
#include "platform/Codec.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

TInsertNcForm* InsertNcForm = nullptr;

TInsertNcForm::TInsertNcForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("挿入文"));
    resize(314, 172);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);

    CodeEdit = new QsciScintilla(this);
    CodeEdit->setObjectName("CodeEdit");
    SetNcEditorLook(*CodeEdit, QStringLiteral("0000"), QColor(0xA6, 0xCA, 0xF0)); // sky blue
    // A click gives the editor the focus, the Tab key does not.
    CodeEdit->setFocusPolicy(Qt::ClickFocus);
    column->addWidget(CodeEdit, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName("Button2");
    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName("Button1");
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    column->addLayout(buttons);
    connect(Button2, &QPushButton::clicked, this, &TInsertNcForm::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    // Replaces the fixed title above with the one for the chosen language.
    FormCreate();
}

void TInsertNcForm::FormCreate() {
    setWindowTitle(Program::LangText(0xB160));
}

void TInsertNcForm::Button2Click() {
    // The code goes into the stage as CP932, where a character it lacks would become "?".
    if (RefuseCharacters(0x0054, Codec::Unconvertible(CodeEdit->text()))) return;
    accept();
}

QStringList TInsertNcForm::CodeLines() const {
    QString text = CodeEdit->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Splitting an empty text would give one empty line.
    if (text.isEmpty()) return {};
    // "G0\r\nG1\r\n" thus gives two lines, not three; only one closing break is removed.
    if (text.endsWith(u'\n')) text.chop(1);
    return text.split(u'\n');
}
