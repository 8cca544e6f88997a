/*
 * Turns a drawing file into the open document and reports in message boxes what went wrong. The
 * three entry points at the end only fix the format; each passes through a stage that loads the
 * bytes from disk and one that decodes them into a content object apart from the document. The
 * content is moved into the document only once decoding has succeeded, names have been adapted and
 * the text about gaps is ready, so a refusal leaves the open drawing alone. The text helpers serve
 * both refusals and files read with gaps.
 */
#include "files/drawing/DrawFileReader.h"

#include "core/OpenFailure.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "platform/BusyCursor.h"
#include "platform/RegularFile.h"
#include "platform/UiService.h"

#include <new>
#include <string>

namespace {

void ShowPlainMessage(const char* text) {
    Ui().MessageBox(QString::fromUtf8(text), Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
}

// Moves the decoded drawing into the document, as a new drawing named after path. Nothing is copied, so
// nothing can fail half-way.
void TakeContent(DrawDocument& doc, DrawFileContent& content, const std::filesystem::path& path) {
    // Comes before the assignments, so that the decoded tables replace whatever the new drawing
    // starts with and not the other way round.
    doc.NewDrawing(path);
    doc.DrawSettings = content.Settings;
    doc.Pages = std::move(content.Pages);
    doc.Curves = std::move(content.Curves);
    doc.Hatches = std::move(content.Hatches);
    // The count has to be taken before the next line moves the vector away.
    doc.TextCount = static_cast<int>(content.Texts.size());
    doc.Texts = std::move(content.Texts);
    doc.TakeEntities(std::move(content.Entities));

    doc.CurPage = 0;
    doc.CurLayer = 0;
    // Needs at least one page; a file without any is refused as NoPage during decoding and does
    // not get this far.
    doc.Pages[0].Visible = 1;
    // Needs pages and entities in place, since it deletes entities whose page or layer is missing.
    doc.CheckPageLayer();
    doc.FillLayerTab();
    // Reset last, so that deletions by the check above leave neither a modified mark nor an undo
    // step.
    doc.Modified = false;
    doc.ClearUndo();
}

QString ReadErrorHead(DrawFileFormat format) {
    return QString::fromLatin1(Traits(format).Tag) + QStringLiteral(" Read Erroe...\n");
}

// What is wrong in the file, and the byte where its record begins.
QString ProblemDetail(const DrawFileProblem& problem) {
    QString detail;
    switch (problem.fault) {
    case DrawFileProblem::Truncated:
        detail = QStringLiteral("ファイルが途中で終わっています");
        break;
    case DrawFileProblem::NoPage:
        detail = QStringLiteral("ページがありません");
        break;
    case DrawFileProblem::PageWithoutLayer:
        detail = QStringLiteral("レイヤのないページがあります");
        break;
    case DrawFileProblem::TextLength:
        detail = QStringLiteral("文字列の長さ %1 は範囲外です").arg(problem.value);
        break;
    case DrawFileProblem::CurveCount:
        detail = QStringLiteral("曲線の点の数 %1 は範囲外です").arg(problem.value);
        break;
    case DrawFileProblem::HatchCount:
        detail = QStringLiteral("ハッチングの線分の数 %1 は範囲外です").arg(problem.value);
        break;
    case DrawFileProblem::UnknownKind:
        detail = QStringLiteral("要素の種類 %1 は読み込めません").arg(problem.value);
        break;
    case DrawFileProblem::NotFinite:
        detail = QStringLiteral("無限大か非数の値があります");
        break;
    // DrawFileProblemText and ReadDrawingBytes handle these before asking for a detail. Naming
    // them instead of using a default lets a compiler warn when a new fault has no text.
    case DrawFileProblem::WrongMagic:
    case DrawFileProblem::NotDrawing:
    case DrawFileProblem::None:
        break;
    }
    return detail + QStringLiteral("（ファイルの先頭から %1 バイトの位置）。").arg(problem.offset);
}

// What is wrong in a refused file, and that nothing of it was read.
QString RefusalDetail(const DrawFileProblem& problem) {
    return ProblemDetail(problem) + QStringLiteral("\nファイルは読み込まれませんでした。");
}

// What reading passed over, with the number of entities it kept and, where the file broke, that nothing
// after the break was read.
QString DrawFileGapsText(DrawFileFormat format, const DrawFileGaps& gaps, size_t kept) {
    QString text = ReadErrorHead(format);
    // Only the first skipped record is described, the others are just counted. With Skipped 2, a
    // Break and 40 entities kept, the text gives that record, the number 2, the break, the number
    // 40 and the remark that nothing later was read.
    if (gaps.Skipped > 0)
        text += ProblemDetail(gaps.FirstSkipped) +
                QStringLiteral("\n読み込めない要素 %1 個を飛ばしました。\n").arg(gaps.Skipped);
    if (gaps.Break) text += ProblemDetail(gaps.Break) + QStringLiteral("\n");
    // Counts the decoded entities, including those that the page and layer check may delete
    // afterwards.
    text += QStringLiteral("要素 %1 個を読み込みました。").arg(kept);
    if (gaps.Break) text += QStringLiteral("それより後は読み込んでいません。");
    return text;
}

} // namespace

QString DrawFileProblemText(DrawFileFormat format, const DrawFileProblem& problem) {
    switch (problem.fault) {
    case DrawFileProblem::None:
        return {};
    case DrawFileProblem::WrongMagic:
        return QStringLiteral("バージョンが違います。");
    case DrawFileProblem::NotDrawing:
        return Program::LangText(format == DrawFileFormat::Lv1 ? 0x031E : 0x031F);
    default:
        return ReadErrorHead(format) + RefusalDetail(problem);
    }
}

bool ReadDrawingBytes(DrawDocument& doc, const ConfigSettings& settings, std::span<const uint8_t> bytes,
                      DrawFileFormat format, const std::filesystem::path& path) {
    BusyCursor busy;
    try {
        DrawFileContent content;
        const DrawFileProblem problem = DecodeDrawing(bytes, format, settings, content);
        if (problem) {
            // Restored before the box opens, so that the user does not answer it under a busy
            // cursor.
            busy.Restore();
            if (problem.fault == DrawFileProblem::WrongMagic ||
                problem.fault == DrawFileProblem::NotDrawing) {
                ShowOpError(OpenFailureText(path, DrawFileProblemText(format, problem)));
            } else {
                Ui().Beep();
                // Put together from the parts because the path goes between the head and the
                // detail, which DrawFileProblemText has no place for.
                Ui().MessageBox(ReadErrorHead(format) + QString::fromStdString(path.string()) + u'\n' +
                                    RefusalDetail(problem),
                                Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
            }
            return false;
        }
        AdoptForeignNames(content, format);
        QString gaps;
        // Built before TakeContent, which moves the entities out and would spoil the count. The
        // box itself waits until the document is complete.
        if (content.Gaps) gaps = DrawFileGapsText(format, content.Gaps, content.Entities.size());
        TakeContent(doc, content, path);
        if (!gaps.isEmpty()) {
            busy.Restore();
            Ui().MessageBox(gaps, Program::MsgCaption, MsgButtons::Ok, MsgIcon::Error);
        }
    } catch (const std::bad_alloc&) {
        busy.Restore();
        ShowPlainMessage("Memories are insufficient.");
        return false;
    }
    // A file read with gaps counts as a success too; only the message tells the user of them.
    return true;
}

bool ReadDrawingFile(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path,
                     DrawFileFormat format) {
    // Must outlive the ReadDrawingBytes call, which gets only a span over these bytes.
    FileBytes bytes;
    std::error_code reason;
    bool loaded = false;
    // Loading happens outside the try block of ReadDrawingBytes, so running out of memory for the
    // file itself is caught here.
    try {
        loaded = ReadRegularFile(path, bytes, &reason);
    } catch (const std::bad_alloc&) {
        ShowPlainMessage("Memories are insufficient.");
        return false;
    }
    if (!loaded) {
        ShowOpError(OpenFailureText(path, reason));
        return false;
    }
    return ReadDrawingBytes(doc, settings, bytes, format, path);
}

bool ReadLv1File(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path) {
    return ReadDrawingFile(doc, settings, path, DrawFileFormat::Lv1);
}

bool ReadQx7File(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path) {
    return ReadDrawingFile(doc, settings, path, DrawFileFormat::Qx7);
}

bool ReadQx8File(DrawDocument& doc, const ConfigSettings& settings, const std::filesystem::path& path) {
    return ReadDrawingFile(doc, settings, path, DrawFileFormat::Qx8);
}
