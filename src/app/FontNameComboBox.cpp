/*
 * Fills a combo box with font names chosen by filters and by two explicit name lists, and can pass
 * the chosen family on to another widget. MasterFontList supplies the entries, FontPassesFilters
 * picks among them, and Refill rebuilds the items whenever a filter or name list changes. Both
 * user choices and WriteValue end in DoChange, which updates the linked widget and emits Changed.
 * The item delegate reads its settings back from the box, so display options need just a repaint.
 */
#include "app/FontNameComboBox.h"

#include "core/FontNames.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Kinds and traits are judged differently: a font needs at least one collected kind, but every
// trait it has must be collected.
constexpr TFontNameFilters KindFilters =
    FontFilter(fnfDevice) | FontFilter(fnfVector) | FontFilter(fnfRaster) | FontFilter(fnfTrueType);
constexpr TFontNameFilters TraitFilters = FontFilter(fnfPrinter) | FontFilter(fnfSymbolFont) |
                                          FontFilter(fnfJapanese) | FontFilter(fnfFixedPitch) |
                                          FontFilter(fnfLyingFont);

// An empty optional means that no test list is set, which differs from a test list holding no
// fonts.
std::optional<std::vector<FontEntry>>& TestFonts() {
    static std::optional<std::vector<FontEntry>> fonts;
    return fonts;
}

// Families of several foundries come as "Name [foundry]"; the list shows each name once.
QString PlainFamilyName(const QString& family) {
    // Strips only a bracketed part at the end, with the blanks before it: "Courier [abc]" becomes
    // "Courier".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QString name = family;
    name.remove(foundry);
    return name;
}

// Names are compared without regard to case and the first one found wins, so a Japanese face from
// the second source is added only when Qt did not already report that name.
std::vector<FontEntry> InstalledFonts() {
    std::vector<FontEntry> fonts;
    auto known = [&](const QString& name) {
        return std::any_of(fonts.begin(), fonts.end(), [&](const FontEntry& f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        const QString name = PlainFamilyName(family);
        if (known(name)) continue;
        uint32_t attributes =
            QFontDatabase::isSmoothlyScalable(family) ? FontAttr::TrueType : FontAttr::Raster;
        if (QFontDatabase::isFixedPitch(family)) attributes |= FontAttr::FixedPitch;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        // The charset field holds one value, so a family that supports both Japanese and symbols
        // is marked as Japanese.
        if (systems.contains(QFontDatabase::Japanese))
            attributes |= FontAttr::ShiftJisCharset << FontAttr::CharsetShift;
        else if (systems.contains(QFontDatabase::Symbol))
            attributes |= FontAttr::SymbolCharset << FontAttr::CharsetShift;
        fonts.push_back({name, attributes});
    }
    for (const WindowsFontFace& face : InstalledJapaneseFaces()) {
        if (known(face.face)) continue;
        uint32_t attributes = FontAttr::TrueType | FontAttr::ShiftJisCharset << FontAttr::CharsetShift;
        if (face.fixedPitch) attributes |= FontAttr::FixedPitch;
        fonts.push_back({face.face, attributes});
    }
    std::stable_sort(fonts.begin(), fonts.end(), [](const FontEntry& a, const FontEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return fonts;
}

QPixmap IconPixmap(FontIcon icon) {
    QPixmap pixmap(14, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (icon == FontIcon::TrueType) {
        // Two overlapping T's.
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
        p.drawLine(1, 2, 7, 2);
        p.drawLine(4, 2, 4, 10);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(6, 4, 13, 4);
        p.drawLine(9, 4, 9, 11);
    } else {
        // A printer.
        p.setPen(Qt::black);
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(1, 5, 11, 4);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 7, 4);
        p.drawRect(3, 9, 7, 2);
    }
    return pixmap;
}

// The pixmaps are made on the first call, since a QPixmap needs the running GUI application.
// Callers must handle FontIcon::None themselves, as any value but TrueType returns the device
// icon.
const QPixmap& Icon(FontIcon icon) {
    static const QPixmap trueType = IconPixmap(FontIcon::TrueType);
    static const QPixmap device = IconPixmap(FontIcon::Device);
    return icon == FontIcon::TrueType ? trueType : device;
}

bool ContainsName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

TFontNameFilters FontFilterAttributes(const FontEntry& entry) {
    const uint32_t a = entry.attributes;
    // The charset is a whole byte within the attributes, so it is compared as a number below, not
    // tested as a flag.
    const uint32_t charset = (a >> FontAttr::CharsetShift) & 0xFF;
    TFontNameFilters filters = 0;
    if (a & FontAttr::Device) filters |= FontFilter(fnfDevice);
    if (a & FontAttr::Vector) filters |= FontFilter(fnfVector);
    if (a & FontAttr::Raster) filters |= FontFilter(fnfRaster);
    if (a & FontAttr::TrueType) filters |= FontFilter(fnfTrueType);
    if (a & FontAttr::OnPrinter) filters |= FontFilter(fnfPrinter);
    if (charset == FontAttr::SymbolCharset) filters |= FontFilter(fnfSymbolFont);
    if (charset == FontAttr::ShiftJisCharset) filters |= FontFilter(fnfJapanese);
    if (a & FontAttr::FixedPitch) filters |= FontFilter(fnfFixedPitch);
    if (entry.name.startsWith(u'@')) filters |= FontFilter(fnfLyingFont);
    return filters;
}

// Collecting only fnfTrueType, for example, rejects a Japanese TrueType font: its kind is
// collected, but its fnfJapanese trait is not. The exclusive filters then demand that every
// requested bit be present.
bool FontPassesFilters(const FontEntry& entry, TFontNameFilters collect, TFontNameFilters exclusive) {
    TFontNameFilters filters = FontFilterAttributes(entry);
    // A font that is also available off the printer must not be rejected for lacking fnfPrinter in
    // the collected set, so the trait stays only on printer-only fonts.
    if (!(entry.attributes & FontAttr::PrinterOnly)) filters &= ~FontFilter(fnfPrinter);
    const bool traitsCollected = (filters & TraitFilters & ~collect) == 0;
    const bool kindCollected = (filters & KindFilters & collect) != 0;
    const bool exclusiveMet = (filters & exclusive) == exclusive;
    return traitsCollected && kindCollected && exclusiveMet;
}

// Keeps the exclusive kinds from piling up: a newly requested kind replaces those set before,
// while traits pass through. If no kind is new, the request is returned unchanged.
TFontNameFilters AdjustExclusiveFilters(TFontNameFilters previous, TFontNameFilters requested) {
    const TFontNameFilters added = requested & KindFilters & ~previous;
    if (added == 0) return requested;
    // Isolates the lowest set bit, so if several kinds are added at once one remains: binary 0110
    // gives 0010.
    const TFontNameFilters lowest = added & TFontNameFilters(-added);
    return TFontNameFilters((requested & ~KindFilters) | lowest);
}

// An icon appears only if its filter is also collected; the priority matters just for fonts that
// qualify for both.
FontIcon FontIconOf(uint32_t attributes, TFontNameFilters collect, TFontIconPriority priority) {
    const bool trueType = (attributes & FontAttr::TrueType) && (collect & FontFilter(fnfTrueType));
    const bool printer = (attributes & FontAttr::OnPrinter) && (collect & FontFilter(fnfPrinter));
    if (priority == fipTrueType) {
        if (trueType) return FontIcon::TrueType;
        if (printer) return FontIcon::Device;
    } else {
        if (printer) return FontIcon::Device;
        if (trueType) return FontIcon::TrueType;
    }
    return FontIcon::None;
}

// The installed fonts are read once and kept for the life of the program. A reference obtained
// while a test list is set refers into that list, so it must not be kept across
// SetMasterFontListForTest.
const std::vector<FontEntry>& MasterFontList() {
    if (TestFonts()) return *TestFonts();
    static const std::vector<FontEntry> fonts = InstalledFonts();
    return fonts;
}

// Boxes that already exist keep their items until their next Refill.
void SetMasterFontListForTest(std::optional<std::vector<FontEntry>> fonts) {
    TestFonts() = std::move(fonts);
}

// Draws a list item: its kind's icon, then the name, in the name's own font when asked.
class TFontNameComboBox::ItemDelegate : public QStyledItemDelegate {
public:
    explicit ItemDelegate(TFontNameComboBox* box) : QStyledItemDelegate(box), box_(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The extra 20 pixels match the icon column that paint reserves, whether or not icons are
        // shown.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 20, box_->ItemHeight());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        p->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        const QString name = index.data(Qt::DisplayRole).toString();
        int textLeft = option.rect.left() + 2;
        if (box_->IconVisible()) {
            const FontIcon icon =
                FontIconOf(index.data(Qt::UserRole).toUInt(), box_->CollectFilters(), box_->IconPriority());
            if (icon != FontIcon::None) {
                const QPixmap& pixmap = Icon(icon);
                p->drawPixmap(option.rect.left() + 2,
                              option.rect.top() + (option.rect.height() - pixmap.height()) / 2, pixmap);
            }
            // Indents the name even for a font without an icon, so that all names line up.
            textLeft = option.rect.left() + 20;
        }
        QFont font = box_->font();
        if (box_->TextFontFace()) font.setFamily(ScreenFontFamily(name));
        p->setFont(font);
        QPalette::ColorGroup group = box_->isEnabled() ? QPalette::Normal : QPalette::Disabled;
        p->setPen(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textRect(textLeft, option.rect.top(), option.rect.right() - textLeft,
                             option.rect.height());
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    }

private:
    TFontNameComboBox* box_;
};

TFontNameComboBox::TFontNameComboBox(QWidget* parent) : QComboBox(parent) {
    // A view does not take ownership of its delegate; the box frees it as its parent.
    setItemDelegate(new ItemDelegate(this));
    // Qt emits activated only for choices made by the user, which is why WriteValue calls DoChange
    // itself.
    connect(this, &QComboBox::activated, this, [this] { DoChange(); });
    Refill();
}

// Rebuilds the items and then restores the previous name through WriteValue. The visible list is
// checked first, then the invisible one, and the filters decide only for names in neither.
void TFontNameComboBox::Refill() {
    const QString remembered = ReadValue();
    {
        const QSignalBlocker block(this);
        clear();
        for (const FontEntry& entry : MasterFontList()) {
            bool listed;
            if (ContainsName(visibleNames_, entry.name))
                listed = true;
            else if (ContainsName(invisibleNames_, entry.name))
                listed = false;
            else
                listed = FontPassesFilters(entry, collect_, exclusive_);
            if (listed) addItem(entry.name, QVariant::fromValue(entry.attributes));
        }
        // Adding to an empty combo box selects its first item. Clearing that makes WriteValue see
        // a change, so DoChange runs after a refill even if the same name is restored, unless the
        // list is empty.
        setCurrentIndex(-1);
    }
    WriteValue(remembered);
}

void TFontNameComboBox::SetCollectFilters(TFontNameFilters filters) {
    if (filters == collect_) return;
    collect_ = filters;
    Refill();
}

void TFontNameComboBox::SetExclusiveFilters(TFontNameFilters filters) {
    // The adjusted value is what gets compared and stored, so it may differ from the one passed
    // in.
    filters = AdjustExclusiveFilters(exclusive_, filters);
    if (filters == exclusive_) return;
    exclusive_ = filters;
    Refill();
}

void TFontNameComboBox::SetVisibleFontNames(const QStringList& names) {
    if (names == visibleNames_) return;
    visibleNames_ = names;
    // A name belongs to one list at most; the list set last takes it from the other.
    for (const QString& name : names)
        invisibleNames_.removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    Refill();
}

void TFontNameComboBox::SetInvisibleFontNames(const QStringList& names) {
    if (names == invisibleNames_) return;
    invisibleNames_ = names;
    for (const QString& name : names)
        visibleNames_.removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    Refill();
}

QString TFontNameComboBox::ReadValue() const {
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

// Matches without regard to case. An unknown name selects the first item, or none in an empty
// list, and nothing is signalled if the selection stays the same.
void TFontNameComboBox::WriteValue(const QString& name) {
    int index = findText(name, Qt::MatchFixedString);
    if (index < 0) index = count() > 0 ? 0 : -1;
    if (index == currentIndex()) return;
    setCurrentIndex(index);
    DoChange();
}

void TFontNameComboBox::DoChange() {
    if (changeControl_) {
        QFont font = changeControl_->font();
        font.setFamily(ScreenFontFamily(ReadValue()));
        changeControl_->setFont(font);
    }
    emit Changed();
}

void TFontNameComboBox::SetIconVisible(bool visible) {
    iconVisible_ = visible;
    // Only the open list needs repainting, because the size hints do not depend on this setting.
    view()->viewport()->update();
}

void TFontNameComboBox::SetTextFontFace(bool on) {
    textFontFace_ = on;
    view()->viewport()->update();
}

void TFontNameComboBox::SetIconPriority(TFontIconPriority priority) {
    iconPriority_ = priority;
    view()->viewport()->update();
}

// The control is stored before WriteValue so that a resulting DoChange already reaches it. If its
// family is not listed, the first item is selected and that family is given to the control.
void TFontNameComboBox::SetChangeControl(QWidget* control) {
    changeControl_ = control;
    if (control) WriteValue(control->font().family());
}

void TFontNameComboBox::SetItemHeight(int height) {
    if (height == itemHeight_ || height <= 0) return;
    // Must be stored before setFont, whose FontChange event makes changeEvent compare the new font
    // with this height.
    itemHeight_ = height;
    if (itemHeight_ < fontMetrics().height()) {
        QFont smaller = font();
        // The size never goes below 12 pixels. If the font's line is still taller than the item,
        // changeEvent raises the item height to fit, and the nested call leaves the font alone.
        smaller.setPixelSize(std::max(itemHeight_, 12));
        setFont(smaller);
    }
    view()->doItemsLayout();
}

void TFontNameComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    // Leaves 6 pixels of the box's height outside the item: a box 30 high gets items of 24. Boxes
    // of 6 or less keep their old item height.
    if (height() > 6) SetItemHeight(height() - 6);
}

void TFontNameComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // Only ever raises the item height; a smaller font leaves it as it is.
    if (event->type() == QEvent::FontChange && fontMetrics().height() > itemHeight_)
        SetItemHeight(fontMetrics().height());
    // The delegate takes its text colour from the box's enabled state, so the list must be
    // redrawn.
    if (event->type() == QEvent::EnabledChange) view()->viewport()->update();
}
