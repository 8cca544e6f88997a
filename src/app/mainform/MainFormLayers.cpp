/*
 * Turns clicks on the layer tabs, their popup menu and the layer buttons into changes of the
 * drawing form's layers. Handlers change DrawForm first and then bring the tab bar into line,
 * mostly through UpdateLayerTab. A press on a tab stores LayerTabPressIndex, which the release
 * reads to decide about the popup menu. Adding, deleting and copying a layer end in
 * AfterLayerChange, while switching, showing and renaming leave the undo journal alone.
 */
#include "app/LayerTabImage.h"
#include "app/TabControl.h"
#include "app/glyphs/ButtonImages.h"
#include "app/mainform/MainForm.h"
#include "core/InputQueryNear.h"
#include "core/Program.h"
#include "engine/DrawForm.h"
#include "platform/Codec.h"
#include "platform/UiService.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <cstdlib>
#include <utility>

namespace {

// After a change of the layers: redrawn, the journal emptied (its records name layers by number) and
// the running command restarted.
void AfterLayerChange(TDrawForm& form) {
    form.UpdateLayerTab();
    form.Refresh(false);
    form.ClearUndo();
    form.CommandEvent(evStart);
    form.Modified = true;
}

} // namespace

void TMainForm::ConnectLayerHandlers() {
    connect(LayerTab->TabBar(), &QTabBar::tabMoved, this, &TMainForm::LayerTabTabOrderChange);
    connect(LayerAddItem, &QAction::triggered, this, &TMainForm::LayerAddItemClick);
    connect(LayerDelItem, &QAction::triggered, this, &TMainForm::LayerDelItemClick);
    connect(LayerCopyItem, &QAction::triggered, this, &TMainForm::LayerCopyItemClick);
    connect(LayerRenItem, &QAction::triggered, this, &TMainForm::LayerRenItemClick);
    connect(LayerAllShowlButton, &QToolButton::clicked, this, &TMainForm::LayerAllShowlButtonClick);
    connect(LayerAllNotShowButton, &QToolButton::clicked, this, &TMainForm::LayerAllNotShowButtonClick);
    connect(LayerNextShowButton, &QToolButton::clicked, this, &TMainForm::LayerNextShowButtonClick);
    connect(BackLayerColorButton, &QToolButton::clicked, this, &TMainForm::BackLayerColorButtonClick);
    connect(CrossCursorButton, &QToolButton::clicked, this, &TMainForm::CrossCursorButtonClick);
}

void TMainForm::LayerTabMouseDown(Qt::MouseButton button, QPoint pos) {
    TDrawForm& form = *DrawForm;
    QTabBar* tabs = LayerTab->TabBar();
    // Stored before the early return, so the release can tell a press beside the tabs (-1) or on
    // the current tab from one on another layer.
    LayerTabPressIndex = tabs->tabAt(pos);
    const int layer = LayerTabPressIndex;
    if (layer < 0 || layer == form.CurLayer) return;
    LayerTabPrevLayer = form.CurLayer;
    if (button != Qt::LeftButton) {
        // Another button shows or hides that layer; the current layer stays.
        if (const tgLayer* changed =
                form.SetLayerVisible(layer, form.Pages[form.CurPage].Layers[layer].Visible == 0))
            SetLayerTabImage(tabs, layer, changed->Visible != 0 ? 1 : 0);
    } else {
        // While LayerNextShowButton is up, the layer being left is hidden; while it is down, that
        // layer stays visible. This has to run before CurLayer changes, because CurLayer names the
        // layer to hide.
        if (!LayerNextShowButton->isChecked()) form.SetLayerVisible(form.CurLayer, false);
        form.CurLayer = layer;
        form.SetLayerVisible(layer, true);
    }
    form.Refresh(true);
}

void TMainForm::LayerTabMouseUp(Qt::MouseButton button, QPoint globalPos) {
    // A right press on another layer's tab has already toggled that layer, so the menu opens just
    // for the current tab or the empty part of the bar.
    if (button == Qt::RightButton && (LayerTabPressIndex < 0 || LayerTabPressIndex == DrawForm->CurLayer)) {
        LayerPopupMenu->popup(globalPos);
        return;
    }
    // The marks follow the layers: the one left hidden by the press, the current one shown.
    DrawForm->UpdateLayerTab();
}

void TMainForm::LayerTabTabOrderChange(int from, int to) {
    // The tab bar reports a drag as the neighbours giving way one place at a time. The layer that
    // moves is the dragged, current one: the swap is the same, but it stays current and shown.
    if (std::abs(from - to) == 1 && LayerTab->TabBar()->currentIndex() == from) std::swap(from, to);
    // Example: layer 2 is dragged one place to the right. The bar reports 3 to 2 while its current
    // index is already 3, so the swap makes this MoveLayer(2, 3).
    DrawForm->MoveLayer(from, to);
}

void TMainForm::LayerAddItemClick() {
    TDrawForm& form = *DrawForm;
    // The suggested number is the count before the new layer is added: a drawing with 3 layers
    // offers "Layer3".
    std::string name = "Layer" + std::to_string(form.LayerCount());
    if (!InputQueryNear(Codec::FromQString(Program::MsgCaption),
                        Codec::FromQString(Program::LangText(0x0401)), name))
        return;
    form.CurLayer = form.AddLayer(name);
    AfterLayerChange(form);
}

void TMainForm::LayerDelItemClick() {
    TDrawForm& form = *DrawForm;
    // The drawing keeps at least one layer, so CurLayer has something to refer to.
    if (form.LayerCount() <= 1) {
        Ui().MessageBox(Program::LangText(0x0402), Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (Ui().MessageBox(Program::LangText(0x0403), Program::MsgCaption, MsgButtons::OkCancel,
                        MsgIcon::Question) != MsgResult::Ok)
        return;
    // When the form declines the deletion, the tabs, the journal and the running command all stay
    // as they were.
    if (!form.DeleteLayer(form.CurLayer)) return;
    QTabBar* tabs = LayerTab->TabBar();
    tabs->removeTab(tabs->currentIndex());
    // The tab bar chooses a new current tab by itself when one is removed, so the form's CurLayer
    // is imposed on it to keep both on the same layer.
    tabs->setCurrentIndex(form.CurLayer);
    AfterLayerChange(form);
}

void TMainForm::LayerCopyItemClick() {
    if (Ui().MessageBox(Program::LangText(0x0404), QStringLiteral(" System Message"), MsgButtons::OkCancel,
                        MsgIcon::Question) != MsgResult::Ok)
        return;
    DrawForm->CopyLayer();
    AfterLayerChange(*DrawForm);
}

void TMainForm::LayerRenItemClick() {
    TDrawForm& form = *DrawForm;
    tgLayer& layer = form.Pages[form.CurPage].Layers[form.CurLayer];
    std::string name = layer.Name;
    if (!InputQueryNear(Codec::FromQString(Program::MsgCaption),
                        Codec::FromQString(Program::LangText(0x0405)), name))
        return;
    layer.Name = name;
    LayerTab->TabBar()->setTabText(form.CurLayer, Codec::ToQString(name));
    // A new name leaves the layer numbers as they were, so unlike the other menu commands this one
    // needs no emptied journal and no restarted command.
    form.Modified = true;
}

void TMainForm::LayerAllShowlButtonClick() {
    TDrawForm& form = *DrawForm;
    for (int layer = 0; layer < form.LayerCount(); ++layer) form.SetLayerVisible(layer, true);
    form.Refresh(false);
    form.UpdateLayerTab();
    if (QWidget* view = DrawingView()) view->setFocus();
}

void TMainForm::LayerAllNotShowButtonClick() {
    TDrawForm& form = *DrawForm;
    for (int layer = 0; layer < form.LayerCount(); ++layer) form.SetLayerVisible(layer, false);
    // The loop hides the current layer too; it is shown again before the redraw, so the layer
    // being drawn on stays visible.
    form.SetLayerVisible(form.CurLayer, true);
    form.Refresh(false);
    form.UpdateLayerTab();
    if (QWidget* view = DrawingView()) view->setFocus();
}

void TMainForm::LayerNextShowButtonClick() {
    // Only the picture changes here. The button's state takes effect at the next press on a tab,
    // in LayerTabMouseDown.
    LayerNextShowButton->setIcon(ButtonImages::LayerNextShow(LayerNextShowButton->isChecked()));
}

void TMainForm::BackLayerColorButtonClick() {
    DrawForm->Refresh(true);
}

void TMainForm::CrossCursorButtonClick() {
    // Up: the redraw takes the cross-hair away. Down: the next mouse move draws it.
    if (!CrossCursorButton->isChecked()) DrawForm->Refresh(true);
}
