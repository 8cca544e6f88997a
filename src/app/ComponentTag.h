#pragma once

#include <QObject>
#include <QVariant>

// The integer every component carries for its owner: the command code of a command button, the
// value of a menu item, the state of a switch button. 0 until set.
inline int Tag(const QObject* component) {
    return component->property("Tag").toInt();
}
inline void SetTag(QObject* component, int tag) {
    component->setProperty("Tag", tag);
}
