#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

// A panel that docks an existing form into itself: the form loses its window frame, becomes a child
// of the panel filling its inside, and gets its frame and parent back when it is undocked. Forms are
// found among ApplicationForms(). Destroying the panel undocks the form, which lives on.
class TFormPanel : public QFrame {
    Q_OBJECT
public:
    explicit TFormPanel(QWidget* parent = nullptr);
    ~TFormPanel() override;

    // The docked form's object name, or the name last set when none is docked. Setting it docks the
    // last registered form of that name; an empty or unknown name leaves the panel empty.
    QString FormName() const;
    void SetFormName(const QString& name);
    // The same by the form's caption (window title).
    QString FormCaption() const;
    void SetFormCaption(const QString& caption);

    QWidget* DockedForm() const { return form_.data(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Dock(QWidget* form);
    void Undock();
    void FitForm();

    QPointer<QWidget> form_;
    QString name_;
    QString caption_;
    // The look of the docked form before docking, given back when it is undocked.
    QPointer<QWidget> savedParent_;
    Qt::WindowFlags savedFlags_;
};
