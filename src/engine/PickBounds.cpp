#include "core/ConfigSettings.h"
#include "display/SymbolFile.h"
#include "engine/PickView.h"
#include "platform/Codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Boxes are measured with the same coordinates as the items; the margin covers the rounding in which
// the two may differ, so that a skipped entity is never one the exact distance would have taken.
constexpr double BoundsMargin = 1e-9;

} // namespace

void PickView::TextBoxCorners(double x, double y, double angle, double h, size_t bytes,
                              std::array<tgPoint, 4>& c) const {
    constexpr double QuarterTurn = 1.5707963267948966;
    const auto [height, width] = TextBoxSize(h, bytes);
    c[0] = {x, y};
    c[1] = {x + height * std::cos(angle + QuarterTurn), y + height * std::sin(angle + QuarterTurn)};
    c[2] = {c[1].X + width * std::cos(angle), c[1].Y + width * std::sin(angle)};
    c[3] = {x + width * std::cos(angle), y + width * std::sin(angle)};
}

std::pair<double, double> PickView::TextBoxSize(double h, size_t bytes) const {
    const double height = PageDimScale() * h;
    // Half the height per byte: a double-byte character is as wide as it is high.
    return {height, height * 0.5 * static_cast<double>(bytes)};
}

PickView::ExpansionInputs PickView::CurrentExpansionInputs() const {
    return {PgArrowLen,     PgArrowHalfWidth, PgDotRadius, PgDimOutLen,   PgDimOverLen,   PgDimSpace,
            PgDimTextShift, PgCharPitch,      TextHeight,  TolTextHeight, PageDimScale(), Config().FontFac};
}

void PickView::StartBoundsPass() {
    ++boundsPass_;
    const ExpansionInputs inputs = CurrentExpansionInputs();
    if (inputs != boundsInputs_) {
        // Every expansion depends on the sizes: the boxes measured with others are of no use.
        boundsInputs_ = inputs;
        bounds_.clear();
        boundsSlot_.clear();
    }
}

const PickView::FileStamp& PickView::SymbolStamp(const std::string& name) {
    auto [it, added] = symbolStamps_.try_emplace(name);
    SymbolStampEntry& entry = it->second;
    if (added || entry.Pass != boundsPass_) {
        // Once a pass: a symbol file saved in between gives its symbols new boxes.
        entry.Pass = boundsPass_;
        entry.Stamp = {};
        if (const auto path = FindFileAnyCase(Config().SymbolFolder, Codec::Cp932ToUtf8(name))) {
            std::error_code ec;
            entry.Stamp.Path = path->string();
            entry.Stamp.Time = std::filesystem::last_write_time(*path, ec).time_since_epoch().count();
            entry.Stamp.Size = std::filesystem::file_size(*path, ec);
        } else {
            entry.Stamp.Path = Config().SymbolFolder;
        }
    }
    return entry.Stamp;
}

bool PickView::SameExpansion(const ExpandedBounds& b, const tgDrawBase& e) {
    if (b.Kind != e.Kind || std::memcmp(b.Geom, e.Geom, sizeof b.Geom) != 0) return false;
    if (b.Text1 != GetText(e.Text1) || b.Text2 != GetText(e.Text2) || b.Text3 != GetText(e.Text3))
        return false;
    return e.Kind != ekSymbol || b.Stamp == SymbolStamp(b.Text1);
}

bool PickView::ExpansionFarFrom(int index, double px, double py, double tol) {
    if (index >= static_cast<int>(boundsSlot_.size()) || boundsSlot_[index] < 0) return false;
    const ExpandedBounds& b = bounds_[boundsSlot_[index]];
    if (b.Unbounded || !SameExpansion(b, Entities[index])) return false;
    if (b.Empty) return true; // nothing to measure: never a candidate
    const double dx = std::max({b.MinX - px, 0.0, px - b.MaxX});
    const double dy = std::max({b.MinY - py, 0.0, py - b.MaxY});
    return std::hypot(dx, dy) >= tol * (1 + BoundsMargin);
}

void PickView::RememberExpansion(int index) {
    const tgDrawBase& e = Entities[index];
    if (index >= static_cast<int>(boundsSlot_.size())) boundsSlot_.resize(EntityCount, -1);
    if (boundsSlot_[index] < 0) {
        boundsSlot_[index] = static_cast<int32_t>(bounds_.size());
        bounds_.emplace_back();
    }
    ExpandedBounds& b = bounds_[boundsSlot_[index]];
    b.Kind = e.Kind;
    std::memcpy(b.Geom, e.Geom, sizeof b.Geom);
    b.Text1 = GetText(e.Text1);
    b.Text2 = GetText(e.Text2);
    b.Text3 = GetText(e.Text3);
    if (e.Kind == ekSymbol) b.Stamp = SymbolStamp(b.Text1);

    b.Empty = true;
    b.Unbounded = false;
    auto take = [&](double x, double y) {
        if (b.Empty) {
            b.MinX = b.MaxX = x;
            b.MinY = b.MaxY = y;
            b.Empty = false;
        } else {
            b.MinX = std::min(b.MinX, x);
            b.MaxX = std::max(b.MaxX, x);
            b.MinY = std::min(b.MinY, y);
            b.MaxY = std::max(b.MaxY, y);
        }
    };
    for (int i = 0; i < DrawBufCount; ++i) {
        const tgDrawBuf& item = DrawBuf[i];
        const auto& p = item.P;
        switch (item.Kind) {
        case dbLine:
            take(p[0], p[1]);
            take(p[2], p[3]);
            break;
        case dbCircle:
        case dbArc:
        case dbDot:
        case dbFilledDot: {
            const double r = std::fabs(p[2]);
            take(p[0] - r, p[1] - r);
            take(p[0] + r, p[1] + r);
            break;
        }
        case dbTriangle:
        case dbFilledTriangle:
            for (int k = 0; k < 6; k += 2) take(p[k], p[k + 1]);
            break;
        case dbText:
            if (!item.Text.empty()) {
                std::array<tgPoint, 4> c;
                TextBoxCorners(p[0], p[1], p[2], p[3], item.Text.size(), c);
                for (const tgPoint& q : c) take(q.X, q.Y);
            }
            break;
        default:
            break;
        }
    }
    // A box that is no number would skip nothing safely: such an entity is measured every time.
    if (!b.Empty &&
        !(std::isfinite(b.MinX) && std::isfinite(b.MaxX) && std::isfinite(b.MinY) && std::isfinite(b.MaxY)))
        b.Unbounded = true;
}
