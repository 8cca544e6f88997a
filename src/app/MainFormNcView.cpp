/*
 * Links the NC editor, the view tabs and the NC form. The form fetches values through hooks when
 * it needs them, while each change in the editor pushes the whole text to it.
 */
#include "app/MainForm.h"
#include "app/NumericEdit.h"
#include "app/TabControl.h"
#include "nc/Ncview.h"
#include "platform/Codec.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

void TMainForm::ConnectNcView() {
    NcForm->Hooks.RetractHeight = [this] { return EditIZ->Value(); };
    NcForm->Hooks.ProgramExtension = [this] { return ExtEdit->text(); };
    NcForm->Hooks.ShowNextBlock = [this](int line) {
        SynEdit->setFocus();
        SynEdit->setCursorPosition(line - 1, 0);
    };
    connect(SynEdit, &QsciScintilla::textChanged, this,
            [this] { NcForm->SetProgramText(Codec::FromQString(SynEdit->text())); });
    connect(HomeButton, &QToolButton::clicked, this, [] {
        NcForm->ResetView();
        NcForm->RedrawAll();
    });
    connect(ViewTab->TabBar(), &QTabBar::currentChanged, this, [this](int index) {
        if (NcForm->ViewTabChange(index)) return;
        // The form refused the tab, so the old one is selected again; unblocked, that would call
        // ViewTabChange a second time.
        const QSignalBlocker quiet(ViewTab->TabBar());
        ViewTab->TabBar()->setCurrentIndex(NcForm->ViewTabIndex);
    });
}
