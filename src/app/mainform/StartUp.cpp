/*
 * Fills the command table and manages the life of the program's global forms. One template builds
 * a form, stores it in its global, names it and registers it; its counterpart empties the global
 * and deletes the form. The creation and destruction lists mirror each other, because a later form
 * may hold references to earlier ones, so a new form needs a place in both.
 */
#include "app/mainform/StartUp.h"

#include "app/About.h"
#include "app/FormList.h"
#include "app/config/Config.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "cam/commands/CamCommands.h"
#include "create/CreateCommands.h"
#include "create/DimEdit.h"
#include "edit/EditCommands.h"
#include "engine/DrawForm.h"
#include "files/FileRegistration.h"
#include "nc/Insertnc.h"
#include "nc/Ncview.h"
#include "print/Page.h"
#include "print/Print.h"
#include "trace/Trace.h"
#include "trace/TtText.h"
#include "trace/Vectorfont.h"

#include <utility>

namespace {

// The form's object name is its global's name: forms are docked and found by it.
template <class Form, class... Args> void CreateForm(Form*& global, const char* name, Args&&... args) {
    // The global is assigned only after the constructor returns, so code that the constructor runs
    // must not reach the form through it.
    global = new Form(std::forward<Args>(args)...);
    global->setObjectName(QString::fromLatin1(name));
    RegisterForm(global);
}

// The global is cleared first: what runs while the form goes (focus changes) must not reach it.
template <class Form> void DestroyForm(Form*& global) {
    Form* form = global;
    global = nullptr;
    // Deleting null does nothing, so a form that is already destroyed is passed over.
    delete form;
}

// The dimension edit dialog shows the arrows of the main window's arrow menu.
void GiveArrowImages(TDimEditDlg& dialog) {
    std::array<QIcon, TDimEditDlg::ArrowItems> left, right;
    for (int kind = 0; kind < TDimEditDlg::ArrowItems; ++kind) {
        left[size_t(kind)] = ButtonImages::Arrow(kind);
        right[size_t(kind)] = ButtonImages::RightArrow(kind);
    }
    dialog.SetArrowImages(left, right);
}

} // namespace

void RegisterCommands() {
    RegisterCreateCommands();
    RegisterEditCommands();
    RegisterCamCommands();
    RegisterBackupWriter();
}

void CreateForms(const QStringList& commandLine) {
    CreateForm(MainForm, "MainForm");
    MainForm->CommandLine = commandLine;
    CreateForm(ConfigDlg, "ConfigDlg");
    // The main form fills two parameters here. It and the configuration dialog are passed by
    // reference, so both must exist by now, and DestroyForms keeps them until the drawing form is
    // gone.
    CreateForm(DrawForm, "DrawForm", MainForm->DrawFormControls(), *MainForm, *MainForm, *ConfigDlg);
    CreateForm(DimEditDlg, "DimEditDlg");
    GiveArrowImages(*DimEditDlg);
    CreateForm(TraceDlg, "TraceDlg");
    CreateForm(TtTextDlg, "TtTextDlg");
    CreateForm(VectorFontDlg, "VectorFontDlg");
    CreateForm(PrintForm, "PrintForm");
    CreateForm(PageDlg, "PageDlg");
    CreateForm(NcForm, "NcForm");
    CreateForm(InsertNcForm, "InsertNcForm");
    CreateForm(AboutDlg, "AboutDlg");
}

void DestroyForms() {
    DestroyForm(AboutDlg);
    DestroyForm(InsertNcForm);
    DestroyForm(NcForm);
    DestroyForm(PageDlg);
    DestroyForm(PrintForm);
    DestroyForm(VectorFontDlg);
    DestroyForm(TtTextDlg);
    DestroyForm(TraceDlg);
    DestroyForm(DimEditDlg);
    DestroyForm(DrawForm);
    DestroyForm(ConfigDlg);
    DestroyForm(MainForm);
}
