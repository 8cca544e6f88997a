#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The platform's find dialog and, with `replace`, its replace dialog. Neither is modal: Find reports
// "find next", Replace reports "replace" and "replace all" (ReplaceAll tells them apart). The find
// dialog searches down or up; the replace dialog always down.
class TFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    TFindReplaceDialog(bool replace, QWidget* parent = nullptr);

    QString FindText() const;
    QString ReplaceText() const;
    bool Down() const;
    bool MatchCase() const;
    bool WholeWord() const;
    // True when the last Replace came from the replace-all button.
    bool ReplaceAll() const { return replaceAll_; }

    QLineEdit* FindEdit = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QCheckBox* WholeWordCheck = nullptr;
    QCheckBox* MatchCaseCheck = nullptr;
    QRadioButton* UpRadio = nullptr;
    QRadioButton* DownRadio = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;

signals:
    void Find();
    void Replace();

private:
    bool replaceAll_ = false;
};
