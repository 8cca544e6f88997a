#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// A one-line edit with its caption above it.
class TLabeledEdit : public QWidget {
public:
    explicit TLabeledEdit(QWidget* parent = nullptr);

    QLabel* EditLabel = nullptr;
    QLineEdit* Edit = nullptr;

    QString text() const { return Edit->text(); }
    void setText(const QString& text) { Edit->setText(text); }
};
