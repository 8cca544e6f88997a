/*
 * Keeps one list of guarded pointers that does not own the forms. A destroyed form's entry turns
 * null and is skipped when read.
 */
#include "app/FormList.h"

#include <QPointer>
#include <vector>

namespace {

std::vector<QPointer<QWidget>>& Forms() {
    static std::vector<QPointer<QWidget>> forms;
    return forms;
}

} // namespace

void RegisterForm(QWidget* form) {
    // Dead entries are dropped at each registration.
    std::erase_if(Forms(), [](const QPointer<QWidget>& f) { return f.isNull(); });
    Forms().emplace_back(form);
}

QList<QWidget*> ApplicationForms() {
    QList<QWidget*> forms;
    for (const QPointer<QWidget>& f : Forms())
        if (f) forms.append(f.data());
    return forms;
}
