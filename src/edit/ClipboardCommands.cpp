/*
 * Moves entities out to the transfer file and back in as new entities. Cut and copy share one
 * path: a base point is taken, the entities are chosen and written, and a cut then flags those
 * same entities deleted. Paste shows a preview, takes a point, and turns the file's records one by
 * one into entities, stopping at the first it cannot use. Deletions and insertions each run inside
 * a GroupJournal.
 */
#include "edit/ClipboardCommands.h"

#include "core/OpenFailure.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "display/TransferFile.h"
#include "edit/EditFrame.h"
#include "files/drawing/TransferFileWriter.h"
#include "platform/BusyCursor.h"
#include "platform/RegularFile.h"
#include "platform/UiService.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The command resumes whatever WriteWorpFile did, so a declined question or a failed write ends
// here just as a finished copy does.
void CutOrCopy(CommandEngine& form, int event, int promptId, bool cut) {
    if (StartStep(form, event, promptId, PointElements, ifSnap | ifPair)) return;
    if (Step(form) != 1) return RefuseEvent();
    tgPoint base;
    if (!TakePoint(form, event, base)) return;
    WriteWorpFile(form, base, cut);
    form.ResumeCommand();
}

// The entities to write; nothing when the user declined.
std::optional<std::vector<int>> EntitiesToWrite(const CommandEngine& form) {
    // With five entities on the page and layer, two of them with Trap set, those two are returned
    // unasked. When there are none at all the question still comes, and a yes gives an empty list,
    // which is not the same as nullopt: WriteTransferFile is still called.
    std::vector<int> all, trapped;
    for (int i = 0; i < form.EntityCount; ++i) {
        const tgDrawBase& e = form.Entities[i];
        if (!OnCurrentLayer(form, e) || !IsEntityKind(e.Kind)) continue;
        all.push_back(i);
        if (e.Trap) trapped.push_back(i);
    }
    if (!trapped.empty()) return trapped;
    if (Ui().MessageBox(Program::LangText(0x0A50), Program::MsgCaption, MsgButtons::YesNo,
                        MsgIcon::Question) != MsgResult::Yes)
        return std::nullopt;
    return all;
}

// A record's attributes as a stored entity takes them; codes outside their tables fall back as the
// drawing files' do.
void StampRecord(CommandEngine& form, tgDrawBase& e, const TransferRecord& rec) {
    // Only the low byte counts: 0x0107 gives colour 7, while 0x0020 gives 32, which is above 15
    // and becomes the current line colour.
    const int color = rec.Color & 0xFF;
    e.Kind = static_cast<uint8_t>(rec.Kind);
    e.Color = static_cast<uint8_t>(color <= 15 ? color : form.LineColor());
    e.LineType =
        static_cast<uint8_t>(rec.LineType >= ltSolid && rec.LineType <= ltConstruction ? rec.LineType : 0);
    e.LineWidth = static_cast<uint8_t>(rec.Width >= 0 && rec.Width <= lwThick ? rec.Width : lwThin);
    e.Page = static_cast<int16_t>(form.CurPage);
    e.Layer = static_cast<int16_t>(form.CurLayer);
    e.InView = 1;
}

// The record's geometry at `at`, with a new point block or segment list of its own.
void PlaceGeometry(CommandEngine& form, tgDrawBase& e, const TransferRecord& rec, tgPoint at) {
    std::memcpy(e.Geom, rec.Geom, sizeof e.Geom);
    // An element at (12, 5) written with base (10, 5) is held as (2, 0); pasted at (100, 50) it
    // lands at (102, 50).
    MoveGeomPositions(e, at.X, at.Y);
    if (rec.Kind == ekCurve) {
        // Points beyond the record's own stay zero. The loop has no bound of its own and relies on
        // Insertable having refused longer curves.
        tgP100 block{};
        for (size_t i = 0; i < rec.Points.size(); ++i)
            block[i] = {rec.Points[i].X + at.X, rec.Points[i].Y + at.Y};
        auto g = e.Geometry<CurveGeom>();
        form.Curves.push_back(block);
        // The index copied with rec.Geom means nothing in this drawing, so it is replaced by that
        // of the block just appended: with three blocks present, the new one is 3.
        g.Block = static_cast<int32_t>(form.Curves.size() - 1);
        e.SetGeometry(g);
    } else if (rec.Kind == ekHatch) {
        tgP2Array segments;
        for (const tgP2& s : rec.Segments)
            segments.push_back({s.X1 + at.X, s.Y1 + at.Y, s.X2 + at.X, s.Y2 + at.Y});
        auto g = e.Geometry<HatchGeom>();
        form.Hatches.push_back(std::move(segments));
        g.List = static_cast<int32_t>(form.Hatches.size() - 1);
        e.SetGeometry(g);
    }
}

// Neither a kind the reader cannot size, nor a curve longer than a point block, nor numbers that are
// infinite or no number can be inserted; what follows such a record cannot be trusted.
bool Insertable(const TransferRecord& rec) {
    return IsEntityKind(rec.Kind) && rec.Points.size() <= static_cast<size_t>(CurveBlockPoints) &&
           FiniteNumbers(rec);
}

// Inserts every record of the file at `at`; false, with why, when the file cannot be opened.
bool PasteFile(CommandEngine& form, tgPoint at, std::error_code& reason) {
    // Opened before the journal, so a file that cannot be opened leaves the drawing and its undo
    // steps alone.
    const FileHandle file = OpenRegularFile(TransferFilePath(), &reason);
    if (!file) return false;
    BusyCursor busy;
    GroupJournal journal(form, uoGroupAdd);
    TransferRecord rec;
    while (ReadTransferRecord(file.get(), rec) == TransferRead::Record) {
        if (!Insertable(rec)) {
            busy.Restore();
            Ui().MessageBox(QStringLiteral("ClipBord Read Erroe..."), Program::MsgCaption, MsgButtons::Ok,
                            MsgIcon::Error);
            break;
        }
        const int index = form.NewEntity();
        // Records already inserted stay, and the Close below still makes them one group; the same
        // holds after an unusable record.
        if (index < 0) break; // NewEntity has said so
        tgDrawBase e;
        StampRecord(form, e, rec);
        PlaceGeometry(form, e, rec, at);
        e.Text1 = form.AddText(rec.Text[0]);
        e.Text2 = form.AddText(rec.Text[1]);
        e.Text3 = form.AddText(rec.Text[2]);
        form.Entities[index] = e;
        form.DrawEntity(index, e.Color);
        journal.Add(index);
    }
    journal.Close();
    return true;
}

} // namespace

void WriteWorpFile(CommandEngine& form, tgPoint base, bool cut) {
    const std::optional<std::vector<int>> entities = EntitiesToWrite(form);
    // A cut deletes only after the write has succeeded, so a failure never costs the user the
    // elements.
    if (!entities || !WriteTransferFile(form, TransferFilePath(), *entities, base) || !cut) return;
    GroupJournal journal(form, uoGroupDelete);
    for (const int i : *entities) {
        journal.Add(i);
        form.Entities[i].Trap = 0;
        // Entities are flagged, not removed, which keeps the remaining indices in the list valid.
        form.Entities[i].Deleted = 1;
        form.DrawEntity(i, pcScreen);
    }
    journal.Close();
}

void ClipCutCommand(CommandEngine& form, int event) {
    CutOrCopy(form, event, 0x0A30, true);
}

void ClipCopyCommand(CommandEngine& form, int event) {
    CutOrCopy(form, event, 0x0A40, false);
}

void ClipPasteCommand(CommandEngine& form, int event) {
    if (event == evStart) {
        AskFor(form, 0x0A60, PointElements, ifSnap | ifPair);
        form.PreviewPaste(form.InputX, form.InputY, pfStart | pfDraw);
        Step(form) = 1;
        return;
    }
    if (Step(form) != 1) return RefuseEvent();
    tgPoint at;
    if (!TakePoint(form, event, at)) return;
    // Until a point is accepted the preview keeps running; it ends before the real entities are
    // drawn.
    form.EndPreview();
    std::error_code reason;
    if (!PasteFile(form, at, reason))
        return ShowOpError(Program::LangText(0x0A61) + u'\n' +
                           QString::fromStdString(TransferFilePath().string()) + u'\n' +
                           ReadFailureReason(reason));
    form.ResumeCommand();
}
