/*
 * Builds a find dialog or, with replace set, a replace dialog, entirely in the constructor, and
 * hands back what the user entered through small getters. Widgets that one variant lacks stay
 * null, so shared code tests those pointers before use. Button clicks leave as the Find and
 * Replace signals; the receiver then reads texts and options back from the dialog, which does no
 * searching itself.
 */
#include "platform/FindReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindReplaceDialog::TFindReplaceDialog(bool replace, QWidget* parent) : QDialog(parent) {
    setObjectName(replace ? "ReplaceDialog" : "FindDialog");
    setWindowTitle(replace ? QStringLiteral("置換") : QStringLiteral("検索"));
    setModal(false);

    auto* fields = new QGridLayout;
    // Mutable, because the row counter lives on between calls: label and edit share one row, and
    // row moves on only once the edit is placed.
    auto labelledEdit = [this, fields, row = 0](const char* name, const QString& caption) mutable {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row++, 1);
        return edit;
    };
    FindEdit = labelledEdit("FindEdit", QStringLiteral("検索する文字列(&N):"));
    if (replace) ReplaceEdit = labelledEdit("ReplaceEdit", QStringLiteral("置換後の文字列(&P):"));
    WholeWordCheck = new QCheckBox(QStringLiteral("単語単位で探す(&W)"), this);
    MatchCaseCheck = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"), this);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(WholeWordCheck);
    checks->addWidget(MatchCaseCheck);
    options->addLayout(checks);
    DownRadio = new QRadioButton(QStringLiteral("下へ(&D)"), this);
    DownRadio->setChecked(true);
    if (!replace) {
        auto* direction = new QGroupBox(QStringLiteral("方向"), this);
        auto* directions = new QHBoxLayout(direction);
        UpRadio = new QRadioButton(QStringLiteral("上へ(&U)"), direction);
        directions->addWidget(UpRadio);
        // Radio buttons exclude one another only among siblings, so DownRadio leaves the dialog
        // for the group box that holds UpRadio.
        DownRadio->setParent(direction);
        directions->addWidget(DownRadio);
        options->addWidget(direction);
    } else {
        // Hidden but still checked, so Down() stays true in the replace dialog, where UpRadio is
        // null.
        DownRadio->hide();
    }
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);

    auto* buttons = new QVBoxLayout;
    FindNextButton = new QPushButton(QStringLiteral("次を検索(&F)"), this);
    FindNextButton->setDefault(true);
    buttons->addWidget(FindNextButton);
    connect(FindNextButton, &QPushButton::clicked, this, &TFindReplaceDialog::Find);
    if (replace) {
        ReplaceButton = new QPushButton(QStringLiteral("置換して次に(&R)"), this);
        ReplaceAllButton = new QPushButton(QStringLiteral("すべて置換(&A)"), this);
        buttons->addWidget(ReplaceButton);
        buttons->addWidget(ReplaceAllButton);
        connect(ReplaceButton, &QPushButton::clicked, this, [this] {
            // Set before the signal goes out, because a directly connected slot may call
            // ReplaceAll() while emit is still running.
            replaceAll_ = false;
            emit Replace();
        });
        connect(ReplaceAllButton, &QPushButton::clicked, this, [this] {
            replaceAll_ = true;
            emit Replace();
        });
    }
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    // Find Next waits for a text to find.
    auto enable = [this] {
        const bool any = !FindEdit->text().isEmpty();
        // The two replace buttons are null in the find dialog.
        for (QPushButton* button : {FindNextButton, ReplaceButton, ReplaceAllButton})
            if (button) button->setEnabled(any);
    };
    connect(FindEdit, &QLineEdit::textChanged, this, enable);
    // No textChanged has come yet for the empty edit, so the first state is set by hand, once the
    // buttons exist; a button created later would stay enabled.
    enable();

    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 1);
    row->addLayout(buttons);
}

QString TFindReplaceDialog::FindText() const {
    return FindEdit->text();
}

QString TFindReplaceDialog::ReplaceText() const {
    // Without a replace edit, as in the find dialog, the answer is an empty string.
    return ReplaceEdit ? ReplaceEdit->text() : QString();
}

bool TFindReplaceDialog::Down() const {
    return DownRadio->isChecked();
}

bool TFindReplaceDialog::MatchCase() const {
    return MatchCaseCheck->isChecked();
}

bool TFindReplaceDialog::WholeWord() const {
    return WholeWordCheck->isChecked();
}
