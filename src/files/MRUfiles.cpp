/*
 * Keeps a list of recent file names and mirrors it as items in a menu. Add, loading and those
 * setters that alter what is shown end in RebuildMenu, which throws the old items away and makes
 * new ones. Each item carries its entry's index as data, so a click runs through ItemClick and
 * Click to OnClick with the name at that index. The indexes hold only while menu and list agree,
 * so code that changes entries_ must rebuild afterwards.
 */
#include "files/MRUfiles.h"

#include "platform/Codec.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// Folds only A to Z, by adding 32 ('A' 65 becomes 'a' 97). Other letters must match exactly.
bool SameTextAscii(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        auto lower = [](QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Positions count from 1: prefix "File" and position 3 give "File3".
std::string KeyOf(const QString& prefix, int position) {
    return (prefix + QString::number(position)).toStdString();
}

} // namespace

TMRUFiles::TMRUFiles(QObject* owner) : QObject(owner) {}

// The items are children of the menu, which may outlive this list, so they are taken out here.
TMRUFiles::~TMRUFiles() {
    ClearMenu();
}

void TMRUFiles::Add(const QString& name) {
    // A list that may hold nothing keeps nothing.
    if (name.isEmpty() || maxEntries_ == 0) return;
    // The old place is given up before the list is trimmed, so adding a name that a full list
    // already holds pushes no other entry out.
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (SameTextAscii(entries_[i], name)) {
            entries_.removeAt(i);
            break;
        }
    }
    while (entries_.size() >= maxEntries_) entries_.removeAt(maxEntries_ - 1);
    entries_.prepend(name);
    RebuildMenu();
}

void TMRUFiles::LoadFromIni(const std::filesystem::path& iniFile, std::string_view section) {
    const IniFile ini(iniFile);
    entries_.clear();
    for (int i = 1; i <= maxEntries_; ++i) {
        const std::string value = ini.ReadString(section, KeyOf(prefix_, i), "");
        if (value.empty()) break;
        const QString entry = Codec::ToQString(value);
        // A skipped duplicate still uses up its position, so the list can end shorter than
        // maxEntries_.
        if (!entries_.contains(entry, Qt::CaseInsensitive)) entries_.append(entry);
    }
    RebuildMenu();
}

bool TMRUFiles::SaveToIni(const std::filesystem::path& iniFile, std::string_view section) const {
    IniFile ini(iniFile);
    ini.BeginBatch();
    SaveToIni(ini, section);
    return ini.CommitBatch();
}

void TMRUFiles::SaveToIni(IniFile& ini, std::string_view section) const {
    // Without this, a list that has become shorter would leave the old higher-numbered keys
    // behind, and the next load would read them.
    ini.EraseSection(section);
    // The file keeps CP932: a name it cannot hold whole would come back as another name, which opens
    // nothing, so it is left out and the others move up.
    int position = 0;
    for (const QString& entry : entries_)
        if (Codec::HoldsWhole(entry))
            ini.WriteString(section, KeyOf(prefix_, ++position), Codec::FromQString(entry));
}

void TMRUFiles::SetMenuItem(QMenu* menu, QAction* anchor) {
    if (menu == menu_ && anchor == anchor_) return;
    // Must come before menu_ changes, because ClearMenu removes the items from the menu that menu_
    // names.
    ClearMenu();
    menu_ = menu;
    anchor_ = anchor;
    RebuildMenu();
}

void TMRUFiles::SetMaxEntries(uint8_t value) {
    if (value == maxEntries_) return;
    maxEntries_ = value;
    // A higher limit changes nothing that is shown. A limit of 0 empties the list, and the rebuild
    // then takes the separator out as well.
    if (entries_.size() <= maxEntries_) return;
    entries_.resize(maxEntries_);
    RebuildMenu();
}

void TMRUFiles::SetFullPath(bool value) {
    if (value == fullPath_) return;
    fullPath_ = value;
    RebuildMenu();
}

void TMRUFiles::SetNumbered(bool value) {
    if (value == numbered_) return;
    numbered_ = value;
    RebuildMenu();
}

void TMRUFiles::SetHint(const QString& value) {
    if (value == hint_) return;
    hint_ = value;
    RebuildMenu();
}

void TMRUFiles::Click(int index) {
    if (!OnClick || index < 0 || index >= entries_.size()) return;
    // A copy: the handler may change the list (opening the file adds it again).
    const QString fileName = entries_[index];
    OnClick(this, fileName);
}

void TMRUFiles::DoMenuItem(int index, QAction* item) {
    if (OnMenuItem) OnMenuItem(this, index, item);
}

void TMRUFiles::ItemClick(QAction* item) {
    Click(item->data().toInt());
}

void TMRUFiles::ClearMenu() {
    // An item is null here when something else, such as its menu, has already deleted it.
    for (const QPointer<QAction>& item : items_) {
        if (!item) continue;
        if (menu_) menu_->removeAction(item);
        // Later, not now: the item may be the one whose click is running.
        item->deleteLater();
    }
    items_.clear();
}

void TMRUFiles::RebuildMenu() {
    if (!menu_ || !anchor_) return;
    ClearMenu();
    if (entries_.isEmpty()) return;

    // Looked up after ClearMenu, so the neighbour found is never one of this list's old items.
    // With the anchor last or not in the menu, next is null and insertAction appends at the end.
    const QList<QAction*> actions = menu_->actions();
    const qsizetype anchorAt = actions.indexOf(anchor_.data());
    QAction* next = (anchorAt >= 0 && anchorAt + 1 < actions.size()) ? actions[anchorAt + 1] : nullptr;

    // Built from the last entry up, each item going in directly after the separator, so the menu
    // reads: anchor, separator, most recent, ...
    auto* separator = new QAction(menu_);
    separator->setSeparator(true);
    menu_->insertAction(next, separator);
    items_.emplace_back(separator);
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        const QString& entry = entries_[i];
        QString text = fullPath_ ? entry : QFileInfo(entry).fileName();
        text.replace(u'&', QStringLiteral("&&")); // shown as itself, no accelerator
        QString caption = text;
        // Index 0 gives "&1 " before the name; from index 10 on, two spaces stand in place of the
        // number. The name is joined on after arg has run, so a "%1" in it stays as it is.
        if (numbered_)
            caption = i < 10 ? QStringLiteral("&%1 ").arg(i + 1) + text : QStringLiteral("  ") + text;
        auto* item = new QAction(caption, menu_);
        QString hint = hint_;
        // Only the first "%s" is filled in, by position, so a "%s" within the path is not replaced
        // in turn.
        if (const qsizetype at = hint.indexOf(QStringLiteral("%s")); at >= 0) hint.replace(at, 2, entry);
        item->setStatusTip(hint);
        item->setToolTip(hint);
        DoMenuItem(static_cast<int>(i), item);
        // Set after the OnMenuItem handler has run, so the index that ItemClick needs wins over
        // data the handler stored.
        item->setData(static_cast<int>(i));
        connect(item, &QAction::triggered, this, [this, item] { ItemClick(item); });
        // With entries A, B, C, C goes in before next, B before C and A before B. Only the
        // separator is in items_ when the first entry is inserted.
        menu_->insertAction(items_.size() == 1 ? next : items_.back().data(), item);
        items_.emplace_back(item);
    }
}
