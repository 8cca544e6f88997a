#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// What a font is, as the filters of the font-name combo box see it (ordinals 0..8).
enum TFontNameFilter : int {
    fnfDevice,
    fnfVector,
    fnfRaster,
    fnfTrueType,
    fnfPrinter,
    fnfSymbolFont,
    fnfJapanese,
    fnfFixedPitch,
    fnfLyingFont,
};
using TFontNameFilters = uint16_t;
constexpr TFontNameFilters FontFilter(TFontNameFilter f) {
    return TFontNameFilters(1u << f);
}
// Every kind and trait but the vertical-writing ("@") faces.
constexpr TFontNameFilters DefaultCollectFilters = 0xFF;

enum TFontIconPriority { fipTrueType, fipPrinter };

// The attribute word of an installed font: the font type in bits 0..2, traits above it, and the
// character set in bits 16..23.
namespace FontAttr {
constexpr uint32_t Raster = 0x1;
constexpr uint32_t Device = 0x2;
constexpr uint32_t TrueType = 0x4;
constexpr uint32_t Vector = 0x200;
constexpr uint32_t FixedPitch = 0x400;
constexpr uint32_t PrinterOnly = 0x800; // known only from the printer
constexpr uint32_t OnPrinter = 0x80000000u;
constexpr uint32_t CharsetShift = 16;
constexpr uint32_t SymbolCharset = 2;
constexpr uint32_t ShiftJisCharset = 128;
} // namespace FontAttr

struct FontEntry {
    QString name;
    uint32_t attributes = 0;
};

// The filters a font answers to.
TFontNameFilters FontFilterAttributes(const FontEntry& entry);
// Whether a font (not named in a visible or invisible list) goes into a list with these filters: all
// of its traits collected, at least one of its kinds collected, every exclusive filter met. Printer
// fonts count as such only when the screen does not know them.
bool FontPassesFilters(const FontEntry& entry, TFontNameFilters collect, TFontNameFilters exclusive);
// The exclusive filters after an assignment of `requested`: of the font kinds at most one may be
// required, the lowest of those newly added.
TFontNameFilters AdjustExclusiveFilters(TFontNameFilters previous, TFontNameFilters requested);

enum class FontIcon { None, TrueType, Device };
FontIcon FontIconOf(uint32_t attributes, TFontNameFilters collect, TFontIconPriority priority);

// The installed fonts, sorted by name without regard to case, built once at first use. The Windows
// Japanese faces that have a stand-in family are among them (FontNames.h).
const std::vector<FontEntry>& MasterFontList();
// Tests replace the installed fonts with a list of their own; nullopt brings the real ones back.
void SetMasterFontListForTest(std::optional<std::vector<FontEntry>> fonts);

// A combo box listing the installed fonts that pass its filters, each with an icon of its kind.
class TFontNameComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFontNameComboBox(QWidget* parent = nullptr);

    TFontNameFilters CollectFilters() const { return collect_; }
    void SetCollectFilters(TFontNameFilters filters);
    TFontNameFilters ExclusiveFilters() const { return exclusive_; }
    void SetExclusiveFilters(TFontNameFilters filters);
    // Names listed whatever the filters say, and names never listed. A name goes into one list only:
    // assigning one list takes its names out of the other.
    const QStringList& VisibleFontNames() const { return visibleNames_; }
    void SetVisibleFontNames(const QStringList& names);
    const QStringList& InvisibleFontNames() const { return invisibleNames_; }
    void SetInvisibleFontNames(const QStringList& names);

    // The selected font's name; empty when nothing is selected.
    QString ReadValue() const;
    // Selects the font of that name (ignoring case), or the first one when it is not listed, and
    // signals Changed when the selection moves.
    void WriteValue(const QString& name);

    bool IconVisible() const { return iconVisible_; }
    void SetIconVisible(bool visible);
    // Each name is drawn in its own font.
    bool TextFontFace() const { return textFontFace_; }
    void SetTextFontFace(bool on);
    TFontIconPriority IconPriority() const { return iconPriority_; }
    void SetIconPriority(TFontIconPriority priority);
    // A control whose font family follows the selection.
    QWidget* ChangeControl() const { return changeControl_.data(); }
    void SetChangeControl(QWidget* control);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

signals:
    void Changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class ItemDelegate;
    void Refill();
    void DoChange();

    TFontNameFilters collect_ = DefaultCollectFilters;
    TFontNameFilters exclusive_ = 0;
    QStringList visibleNames_;
    QStringList invisibleNames_;
    bool iconVisible_ = true;
    bool textFontFace_ = false;
    TFontIconPriority iconPriority_ = fipTrueType;
    QPointer<QWidget> changeControl_;
    int itemHeight_ = 16;
};
