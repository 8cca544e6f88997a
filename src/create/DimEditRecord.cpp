#include "core/DrawingText.h"
#include "core/Helpers.h"
#include "core/Program.h"
#include "create/DimEdit.h"
#include "create/DimText.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "platform/Codec.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <cmath>
#include <cstddef>
#include <optional>

// How the dialog reads and writes the entity record of each dimension kind.

namespace {

// What of a dimension kind the dialog edits: its text (Text1), its tolerances (Text3 upper, Text2
// lower; a coordinate dimension's "X" and "Y" texts), and the geometry offsets of the bytes of the two
// arrow boxes (-1: the box is disabled).
struct EditedFields {
    bool Text = true;
    bool Tolerances = true;
    int Arrow1 = -1;
    int Arrow2 = -1;
    bool ClearsArrow2 = false; // a leader dimension stores a second arrow it never draws: none
};

std::optional<EditedFields> FieldsOfKind(int kind) {
    switch (kind) {
    case ekLinearDim:
        return EditedFields{true, true, offsetof(LinearDimGeom, Arrow1), offsetof(LinearDimGeom, Arrow2)};
    case ekDiameterDim:
        return EditedFields{true, true, offsetof(DiameterDimGeom, Arrow1), offsetof(DiameterDimGeom, Arrow2)};
    case ekLeaderDim:
        return EditedFields{true, true, offsetof(DiameterDimGeom, Arrow1), -1, true};
    case ekRadiusDim:
        return EditedFields{true, false, offsetof(RadiusDimGeom, Arrow)};
    case ekChamferDim:
        return EditedFields{true, false, offsetof(ChamferDimGeom, Arrow)};
    case ekAngleDim:
        return EditedFields{true, true, offsetof(AngleDimGeom, Arrow1), offsetof(AngleDimGeom, Arrow2)};
    case ekCoordDim:
        return EditedFields{false, true, offsetof(CoordDimGeom, Arrow)};
    case ekLeaderTextDim:
        return EditedFields{};
    default:
        return std::nullopt;
    }
}

// An angle dimension that measures the length of an arc: its text begins with "L" (older drawings
// name it with "弧").
bool IsArcLength(const std::string& text) {
    return text.starts_with('L') || FindCp932(text, "\x8C\xCA") != std::string::npos;
}

// The measured value the dialog shows for reference; none for kinds that measure nothing it can tell.
std::optional<double> MeasuredValue(const tgDrawBase& e, const std::string& text) {
    switch (e.Kind) {
    case ekLinearDim: {
        // The distance between the extension lines.
        const auto g = e.Geometry<LinearDimGeom>();
        return std::fabs(SignedDistToLine(g.X1, g.Y1, g.X1 + std::cos(g.Direction),
                                          g.Y1 + std::sin(g.Direction), g.X2, g.Y2));
    }
    case ekDiameterDim:
        return 2 * e.Geometry<DiameterDimGeom>().R;
    case ekLeaderDim: {
        const double r = e.Geometry<DiameterDimGeom>().R;
        return FindCp932(text, "\x83\xD3") != std::string::npos ? 2 * r : r; // "φ": a diameter
    }
    case ekRadiusDim:
        return e.Geometry<RadiusDimGeom>().R;
    case ekAngleDim: {
        if (IsArcLength(text)) return std::nullopt;
        const auto g = e.Geometry<AngleDimGeom>();
        return RadToDeg(std::fabs(g.End - g.Start));
    }
    default:
        return std::nullopt;
    }
}

// An arrow box shows the item of its byte, or nothing and disabled where the kind has no such arrow.
// The item shown.
int ShowArrow(QComboBox* combo, const tgDrawBase& e, int offset) {
    combo->setEnabled(offset >= 0);
    combo->setCurrentIndex(offset >= 0 ? ArrowItemOfCode(e.Geom[offset]) : -1);
    return combo->currentIndex();
}

// A box the user changed writes the code of its item; one left as it was keeps the byte as it was.
void WriteArrow(tgDrawBase& e, int offset, const QComboBox* combo, int shownItem) {
    if (offset >= 0 && combo->currentIndex() != shownItem)
        e.Geom[offset] = ArrowCodeOfItem(combo->currentIndex());
}

// A text field takes the edited text. Left as it was, it keeps its pool entry; changed, it gets a new
// one, so that the journal's copy of the dimension still names the old text. The empty text names none.
void WriteText(CommandEngine& form, int32_t& field, const QString& edited) {
    const std::string text = Codec::FromQString(edited);
    if (text != form.GetText(field)) field = form.AddText(text);
}

void ShowText(QLineEdit* edit, const CommandEngine& form, int field, bool enabled) {
    edit->setText(enabled ? Codec::ToQString(form.GetText(field)) : QString());
    edit->setEnabled(enabled);
}

} // namespace

void TDimEditDlg::FormShow(CommandEngine& form) {
    form_ = &form;
    EntityIndex = form.PickIndex;
    Entity = form.Entities[EntityIndex];
    DataLabel->setText(Program::LangText(0x601));
    for (QLineEdit* edit : {DimText, HiLimit, LoLimit}) {
        edit->clear();
        edit->setEnabled(true);
    }
    SlantTrack->setValue(0);
    SlantTrack->setEnabled(false);
    SlantLevel->setValue(0);
    SlantLevel->setEnabled(false);
    for (QComboBox* combo : {LeftArrowCombo, RightArrowCombo}) {
        combo->setEnabled(true);
        combo->setCurrentIndex(-1);
    }
    shownLeftItem_ = shownRightItem_ = -1;
    shownSlant_ = 0;

    const std::optional<EditedFields> fields = FieldsOfKind(Entity.Kind);
    if (!fields) return;
    const std::string text = form.GetText(Entity.Text1);
    if (const std::optional<double> value = MeasuredValue(Entity, text))
        DataLabel->setText(Program::LangText(0x601) + QString::asprintf("%.5f", *value));
    ShowText(DimText, form, Entity.Text1, fields->Text);
    ShowText(HiLimit, form, Entity.Text3, fields->Tolerances);
    ShowText(LoLimit, form, Entity.Text2, fields->Tolerances);
    // The text is what is edited most; the coordinate dimension has its texts in the tolerance fields.
    (fields->Text ? DimText : HiLimit)->setFocus();
    shownLeftItem_ = ShowArrow(LeftArrowCombo, Entity, fields->Arrow1);
    shownRightItem_ = ShowArrow(RightArrowCombo, Entity, fields->Arrow2);
    if (Entity.Kind == ekLinearDim) {
        // The spinner turns the other way than the stored angle.
        SlantLevel->setValue(-Entity.Geometry<LinearDimGeom>().Oblique);
        SlantLevel->setEnabled(true);
        SlantTrack->setEnabled(true);
        shownSlant_ = SlantLevel->value();
    }
}

void TDimEditDlg::OkBtnClick() {
    CommandEngine& form = *form_;
    const int index = EntityIndex;
    const std::optional<EditedFields> fields = FieldsOfKind(form.Entities[index].Kind);
    // The dialog stays open with the texts as typed.
    if (fields && RefuseUnconvertible(DimText->text() + HiLimit->text() + LoLimit->text())) return;
    if (fields) {
        form.DrawEntity(index, pcScreen);
        if (form.PushUndo(uoChange, index)) form.EndUndoGroup(); // marks the drawing modified
        tgDrawBase& e = form.Entities[index];
        // A dimension text never becomes empty here.
        if (fields->Text)
            WriteText(form, e.Text1, DimText->text().isEmpty() ? QStringLiteral(" ") : DimText->text());
        if (fields->Tolerances) {
            WriteText(form, e.Text3, HiLimit->text());
            WriteText(form, e.Text2, LoLimit->text());
        }
        WriteArrow(e, fields->Arrow1, LeftArrowCombo, shownLeftItem_);
        WriteArrow(e, fields->Arrow2, RightArrowCombo, shownRightItem_);
        if (fields->ClearsArrow2) e.Geom[offsetof(DiameterDimGeom, Arrow2)] = acNone;
        if (e.Kind == ekLinearDim && SlantLevel->value() != shownSlant_) {
            auto g = e.Geometry<LinearDimGeom>();
            g.Oblique = int8_t(-SlantLevel->value());
            e.SetGeometry(g);
        }
    }
    accept();
}

void TDimEditDlg::Conv60ButtonClick() {
    const tgDrawBase& live = form_->Entities[EntityIndex];
    if (live.Kind != ekAngleDim || IsArcLength(form_->GetText(live.Text1))) {
        RefuseEvent();
        return;
    }
    const auto g = Entity.Geometry<AngleDimGeom>();
    const double degrees = RadToDeg(std::fabs(g.End - g.Start));
    if (DimText->text().contains(QStringLiteral("′"))) {
        // Back to decimal degrees, with the decimals of the rounding setting; angles are not scaled.
        DimensionState unscaled = form_->Command().Dimension;
        unscaled.Factor = 1;
        DimText->setText(Codec::ToQString(DimValueText(unscaled, degrees, false)) + QStringLiteral("ﾟ"));
    } else {
        DimText->setText(Codec::ToQString(DegMinSecText(degrees)));
    }
}
