/*
 * Builds symbol files in memory and gives the tests a temporary folder to keep them in.
 * SymbolBytes appends one record per call behind the header and returns itself, so that calls can
 * be chained up to the final bytes. SymbolFixture writes such bytes to disk, places symbols that
 * refer to them by name, and passes typed names and chosen paths to the command under test.
 */
#pragma once

#include "create/CommandFixture.h"
#include "create/DraftingFrame.h"
#include "display/ShapeRecordBytes.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <string>

namespace symbol_test {

using namespace test_support;

// Symbol file bytes as the registration writes them.
class SymbolBytes : public ShapeRecordBytes {
public:
    SymbolBytes() : ShapeRecordBytes("LORVEX SYM1") {}

    SymbolBytes& Line(double x1, double y1, double x2, double y2, uint8_t color = 5) {
        AddRecord(1, color, 0, 1, {x1, y1, x2, y2, 0});
        return *this;
    }
    SymbolBytes& Circle(double cx, double cy, double r, uint8_t color = 5) {
        // A circle is stored like an arc, from 0 to a full turn. Its line type 2 and width 3
        // differ from the 0 and 1 of the other shapes, so a test can tell that they were carried
        // over.
        AddRecord(2, color, 2, 3, {cx, cy, r, 0, 6.283185307179586});
        return *this;
    }
    SymbolBytes& Arc(double cx, double cy, double r, double start, double end) {
        AddRecord(3, 5, 0, 1, {cx, cy, r, start, end});
        return *this;
    }
    SymbolBytes& Text(double x, double y, double angle, double size, const std::string& text,
                      const std::string& font, uint8_t slant) {
        // The lengths go into the record itself and the strings follow it, so both must come from
        // the same arguments.
        AddRecord(32, 6, 0, 0, {x, y, angle, size, 0}, int16_t(text.size()), int16_t(font.size()), slant);
        AddStrings(text, font);
        return *this;
    }
};

// The drafting fixture with a symbol folder of its own.
class SymbolFixture : public CommandFixture {
protected:
    // Members are built before this body runs, so the folder exists by now.
    SymbolFixture() { settings.SymbolFolder = folder.path().toStdString(); }

    std::filesystem::path InFolder(const std::string& name) const {
        return std::filesystem::path(settings.SymbolFolder) / name;
    }
    void WriteSymbol(const std::string& name, const std::string& bytes) { WriteAll(InFolder(name), bytes); }
    int Symbol(double x, double y, double angle, double scale, const std::string& name) {
        return form.AddSymbol(x, y, angle, scale, name, true);
    }
    // Returned by value: call it again after a command to see the change.
    SymbolGeom SymbolOf(int index) const { return form.Entities[index].Geometry<SymbolGeom>(); }
    std::string NameOf(int index) const { return form.GetText(form.Entities[index].Text1); }
    // A typed text in the input box.
    void Type(const std::string& text) {
        // The text has to be in place before the event that makes the command read it.
        form.InputText = text;
        form.CommandEvent(evInput);
    }
    // A file chosen with the browse button beside the input box.
    void Browse(const std::string& path) {
        form.InputText = path;
        form.CommandEvent(evFile);
    }

    QTemporaryDir folder;
};

} // namespace symbol_test
