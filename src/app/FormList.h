#pragma once

#include <QList>
#include <QWidget>

// The application's forms in the order of their creation. The form-docking panel finds forms here by
// name or caption, whether they are windows of their own or docked into a panel; a form that has been
// destroyed drops out by itself.
void RegisterForm(QWidget* form);
QList<QWidget*> ApplicationForms();
