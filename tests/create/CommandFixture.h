#pragma once

#include "core/ConfigSettings.h"
#include "core/LanguageTable.h"
#include "create/CreateCommands.h"
#include "display/PreviewKinds.h"
#include "edit/EditCommands.h"
#include "engine/CommandEngine.h"
#include "platform/KeyState.h"
#include "support/ScriptedUi.h"

#include <QImage>
#include <QString>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

// A command engine without a window: its hooks record the prompts and the repeat button a command
// shows.
class CommandTestEngine : public CommandEngine {
public:
    using CommandEngine::CommandEngine;

    std::vector<int> prompts; // message ids, in the order shown
    bool repeatShown = false;
    QString repeatCaption;
    int inputMode = 0;    // the typed-input box's list: 1 the quick texts
    std::string inputBox; // the text last put into the typed-input box to be edited
    // What the attribute pick handed to the main window: line type, width and colour; note sizes.
    std::vector<std::array<int, 3>> currentAttributes;
    std::vector<double> noteSizes;

    void SetCurrentAttributes(int lineType, int lineWidth, int color) override {
        currentAttributes.push_back({lineType, lineWidth, color});
    }
    void SetNoteSize(double size) override { noteSizes.push_back(size); }
    void SetInputMode(int mode) override { inputMode = mode; }
    void EditInInputBox(const std::string& text) override { inputBox = text; }

protected:
    void ShowPromptPane(const QString& hint, const QString& /*text*/) override {
        prompts.push_back(hint.mid(1).toInt(nullptr, 16));
    }
    void ShowRepeatButton(bool enabled, const QString& caption) override {
        repeatShown = enabled;
        repeatCaption = caption;
    }
};

// Drives any drafting command by events, as the drawing view and the typed-input box send them, and
// records what it does: prompts, beeps, error boxes, entities, undo records, rubber bands and candidate
// marks. The texts come from the shipped language file.
//
// The view is 802 x 602 pixels, one world unit a pixel, the world origin in its middle (y up). The
// current attributes are colour 3, line type 0, width 2.
class CommandFixture : public testing::Test {
protected:
    CommandFixture() {
        RegisterCreateCommands();
        RegisterEditCommands();
        LangTable().LoadFromFile(std::filesystem::path(LORVEX_SOURCE_DIR) / "data" / "lang" / "Japanese.txt");
        settings.ShowPaperSize = false;
        settings.AutoSaveCount = 1 << 30; // no backups of the test drawing
        attributes.CurColor = 3;
        attributes.CurLineWidth = 2;
        form.NewDrawing("/drawings/Part.lv1");
        form.FormResize(802, 602);
        form.ViewScale = 0.28;
        form.ViewOffsetX = form.ViewOffsetY = 0;
        form.Refresh(false);
    }
    ~CommandFixture() override {
        KeyState::SetKeyStateForTest(std::nullopt);
        // Every prompt a command showed has its text.
        for (int id : form.prompts) EXPECT_FALSE(Text(id).isEmpty()) << std::hex << "prompt " << id;
        LangTable().SetLines({});
    }

    // --- the drawing before the command ---
    int Line(double x1, double y1, double x2, double y2) {
        return form.AddLine(1, 0, 1, x1, y1, x2, y2, true);
    }
    int Circle(double cx, double cy, double r) { return form.AddCircle(1, 0, 1, cx, cy, r, true); }
    int Arc(double cx, double cy, double r, double start, double end) {
        return form.AddArc(1, 0, 1, cx, cy, r, start, end, true);
    }
    int Point(double x, double y) { return form.AddPoint(1, x, y, true); }
    int Ellipse(double cx, double cy, double axis1, double axis2) {
        return form.AddEllipse(1, 0, 1, cx, cy, 0, axis1, axis2, 0, 6.283185307179586, true);
    }

    // Takes away what earlier cases of a table drew: erasing an element also erases what lies under it.
    void ClearDrawing() {
        for (int i = 0; i < form.EntityCount; ++i) form.Entities[i].Deleted = 1;
        form.Refresh(false);
    }

    // --- events ---
    // The command's tool button: the command starts at step 0.
    void Start(int code) { form.StartCommand(code); }
    // The pointer moves: the input point follows it and so does the rubber band.
    void Move(double x, double y) {
        form.InputX = x;
        form.InputY = y;
        form.UpdatePreview(pfErase | pfDraw);
    }
    // A click on a snap point, on empty space (free or grid point), or on an element. A point click
    // leaves no element under the pointer.
    void Snap(double x, double y) { PointAt(evSnap, x, y); }
    void Click(double x, double y) { PointAt(evPoint, x, y); }
    void Pick(int index, double x, double y) {
        form.PickIndex = index;
        Send(evPick, x, y);
    }
    // A typed coordinate pair, and a typed number (the input point stays where the pointer is).
    void Pair(double x, double y) { Send(evInput, x, y); }
    void Value(double v) {
        form.InputValue = v;
        form.CommandEvent(evInput);
    }
    // A text typed into the input box (CP932).
    void Typed(const std::string& text) {
        form.InputText = text;
        form.CommandEvent(evInput);
    }
    // The End and Backspace keys, and Escape, which starts the command again.
    void End() { form.CommandEvent(evEnd); }
    void Back() { form.CommandEvent(evBack); }
    void Escape() { form.CommandEvent(evStart); }
    // Shift held for the events that follow (or released).
    static void Shift(bool down) {
        KeyState::SetKeyStateForTest(down ? Qt::KeyboardModifiers(Qt::ShiftModifier)
                                          : Qt::KeyboardModifiers());
    }

    // --- what the command did ---
    int Step() const { return command.CommandStep; }
    int LastPrompt() const { return form.prompts.empty() ? -1 : form.prompts.back(); }
    static QString Text(int id) { return LangTable().Text(id); }
    int Beeps() const { return ui.beeps; }
    // The texts of the error boxes shown, in order.
    std::vector<QString> Errors() const {
        std::vector<QString> texts;
        for (const auto& box : ui.boxes)
            if (box.caption == QStringLiteral("オペレーションエラー")) texts.push_back(box.text);
        return texts;
    }
    // The live lines of the drawing from index `from` on, in index order.
    std::vector<LineGeom> Lines(int from = 0) const {
        std::vector<LineGeom> lines;
        for (int i = from; i < form.EntityCount; ++i)
            if (!form.Entities[i].Deleted && form.Entities[i].Kind == ekLine)
                lines.push_back(form.Entities[i].Geometry<LineGeom>());
        return lines;
    }
    struct UndoRecord {
        int Group, Op, Index;
        bool operator==(const UndoRecord&) const = default;
    };
    std::vector<UndoRecord> UndoRecords() const {
        std::vector<UndoRecord> records;
        for (int i = 0; i < form.UndoCount; ++i)
            records.push_back({form.UndoList[i].Group, form.UndoList[i].Op, form.UndoList[i].Index});
        return records;
    }
    // Closed undo groups.
    int UndoGroups() const { return form.UndoGroup; }
    int Preview() const { return form.PreviewKind; }
    int MarkCount() const { return form.XorMarkCount; }
    // Whether the view shows exactly what a full redraw shows: no band, mark or erased entity left
    // behind. Redraws the view.
    testing::AssertionResult ScreenIsClean() {
        const QImage before = form.ScreenImage().copy();
        form.Refresh(false);
        const QImage& after = form.ScreenImage();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    return testing::AssertionFailure()
                           << "pixel " << x << ", " << y << " is " << Hex(before.pixel(x, y)) << ", redrawn "
                           << Hex(after.pixel(x, y));
        return testing::AssertionSuccess();
    }

    ScriptedUi ui;
    CurrentAttributes attributes;
    CommandState command;
    ConfigSettings settings;
    CommandTestEngine form{attributes, command, settings};

private:
    static std::string Hex(QRgb rgb) { return QString::number(rgb, 16).toStdString(); }
    void PointAt(int event, double x, double y) {
        form.PickIndex = CommandEngine::PickNone;
        Send(event, x, y);
    }
    void Send(int event, double x, double y) {
        form.InputX = x;
        form.InputY = y;
        form.CommandEvent(event);
    }
};

// Geometry compared within a millionth.
inline void ExpectLine(const LineGeom& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(l.X1, x1, 1e-6);
    EXPECT_NEAR(l.Y1, y1, 1e-6);
    EXPECT_NEAR(l.X2, x2, 1e-6);
    EXPECT_NEAR(l.Y2, y2, 1e-6);
}

} // namespace test_support
