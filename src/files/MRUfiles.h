#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

class IniFile;

// The list of recently used files, most recent first. It shows the entries as numbered items in a
// menu, directly after an anchor item, reports a chosen entry through OnClick, and is kept in a
// section of a settings file under the keys Prefix + 1, Prefix + 2, ...
class TMRUFiles : public QObject {
    Q_OBJECT
public:
    using ClickEvent = std::function<void(TMRUFiles* sender, const QString& fileName)>;
    using MenuItemEvent = std::function<void(TMRUFiles* sender, int index, QAction* item)>;

    explicit TMRUFiles(QObject* owner = nullptr);
    ~TMRUFiles() override;

    // Puts name at the top; an equal entry (ASCII letters in any case) moves up instead of doubling.
    // An empty name, or a list that may hold no entry, is left alone.
    void Add(const QString& name);
    // Replaces the list with the section's entries; reading stops at the first empty one.
    void LoadFromIni(const std::filesystem::path& iniFile, std::string_view section);
    // Replaces the section with the list in one write. False when the file could not be written.
    bool SaveToIni(const std::filesystem::path& iniFile, std::string_view section) const;
    // The same into a settings file that is being written. Names the file's CP932 cannot hold whole are
    // left out: read back, they would name another file.
    void SaveToIni(IniFile& ini, std::string_view section) const;

    const QStringList& Entries() const { return entries_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }

    QMenu* Menu() const { return menu_; }
    QAction* MenuItem() const { return anchor_; }
    // The entries go into menu after anchor, which is an item of menu.
    void SetMenuItem(QMenu* menu, QAction* anchor);
    uint8_t MaxEntries() const { return maxEntries_; }
    void SetMaxEntries(uint8_t value);
    bool FullPath() const { return fullPath_; }
    void SetFullPath(bool value);
    bool Numbered() const { return numbered_; }
    void SetNumbered(bool value);
    // Each item's hint; "%s" receives the entry's whole path.
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& value);
    const QString& Prefix() const { return prefix_; }
    void SetPrefix(const QString& value) { prefix_ = value; }

    ClickEvent OnClick;
    MenuItemEvent OnMenuItem;

protected:
    virtual void Click(int index);
    virtual void DoMenuItem(int index, QAction* item);

private:
    void ItemClick(QAction* item);
    void RebuildMenu();
    void ClearMenu();

    QStringList entries_;
    QPointer<QMenu> menu_;
    QPointer<QAction> anchor_;
    std::vector<QPointer<QAction>> items_; // the items this list put into the menu
    uint8_t maxEntries_ = 9;
    bool fullPath_ = true;
    bool numbered_ = true;
    QString hint_ = QStringLiteral("Opens %s");
    QString prefix_ = QStringLiteral("File");
};
