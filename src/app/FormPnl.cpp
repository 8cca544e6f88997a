/*
 * Moves an existing form into the panel and back by changing its parent. Setting a name or caption
 * looks the form up, undocks the current one and then docks the one found. Undocking must come
 * first, because there is only one saved parent and one set of flags. A form destroyed while
 * docked reads as none.
 */
#include "app/FormPnl.h"

#include "app/FormList.h"

namespace {

// There is no early exit, so the form registered last wins among equals.
template <class Match> QWidget* LastForm(Match match) {
    QWidget* found = nullptr;
    for (QWidget* form : ApplicationForms())
        if (match(form)) found = form;
    return found;
}

} // namespace

TFormPanel::TFormPanel(QWidget* parent) : QFrame(parent) {}

TFormPanel::~TFormPanel() {
    // Without this the docked form, as a child of the panel, would be destroyed along with it.
    Undock();
}

QString TFormPanel::FormName() const {
    return form_ ? form_->objectName() : name_;
}

QString TFormPanel::FormCaption() const {
    return form_ ? form_->windowTitle() : caption_;
}

void TFormPanel::SetFormName(const QString& name) {
    QWidget* form = name.isEmpty() ? nullptr : LastForm([&](QWidget* f) { return f->objectName() == name; });
    Undock();
    name_ = name;
    if (!name.isEmpty()) caption_.clear();
    if (!form) {
        caption_.clear();
        return;
    }
    Dock(form);
}

void TFormPanel::SetFormCaption(const QString& caption) {
    QWidget* form =
        caption.isEmpty() ? nullptr : LastForm([&](QWidget* f) { return f->windowTitle() == caption; });
    Undock();
    caption_ = caption;
    if (!form) {
        caption_.clear();
        return;
    }
    Dock(form);
}

void TFormPanel::Dock(QWidget* form) {
    if (form->parentWidget() == this) {
        // Docked here already by another route: keep what was saved at the first docking.
        form_ = form;
    } else {
        savedParent_ = form->parentWidget();
        savedFlags_ = form->windowFlags();
        form_ = form;
        // Changing the parent hides a widget, hence the show() below.
        form->setParent(this, Qt::Widget);
    }
    FitForm();
    form->show();
}

void TFormPanel::Undock() {
    if (!form_) return;
    QWidget* form = form_.data();
    form_.clear();
    form->hide();
    // If the old parent is gone by now, the pointer is null and the form becomes a window of its
    // own, still hidden.
    form->setParent(savedParent_, savedFlags_);
    savedParent_.clear();
}

void TFormPanel::FitForm() {
    if (!form_) return;
    // A 200 by 100 panel with a frame of 2 gives the form 196 by 96 at (2, 2).
    const int b = frameWidth();
    form_->setGeometry(b, b, width() - 2 * b, height() - 2 * b);
}

void TFormPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    FitForm();
}
