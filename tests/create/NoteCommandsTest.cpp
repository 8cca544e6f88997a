/*
 * Drives the note commands: 6000 writes notes, 6070 changes a text, 6080, 6090 and 6150 give size,
 * angle and font to picked notes, and 6130 gives the size to the notes of the page. The commands
 * read their attributes from the text tool bar state set in the fixture's constructor. Texts are
 * stored in CP932 and referred to by index from the entity, with -1 for none, so the tests convert
 * their literals and look texts up through the document. Errors are checked by message, step and
 * undo groups together.
 */
#include "create/CommandFixture.h"

#include "platform/Codec.h"

#include <numbers>
#include <string>

namespace {

using namespace test_support;

using std::numbers::pi;

// The source literals are UTF-8 while the document holds CP932 bytes. Both typed and expected
// texts have to pass through here, or the comparison would fail for Japanese characters.
std::string Cp932(const char* utf8) {
    return Codec::Utf8ToCp932(utf8);
}

std::string Repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// The note commands with the text tool bar as the main window sets it: size 5, the font box on
// "Noto Sans Mono CJK JP", slant off; the settings font is "Noto Sans CJK JP".
class NoteCommands : public CommandFixture {
protected:
    NoteCommands() {
        settings.Font = "Noto Sans CJK JP";
        command.Note.Size = 5;
        command.Note.Font = "Noto Sans Mono CJK JP";
    }

    // The height 3.2 differs from the tool bar's 5, so a note that took the tool bar size can be
    // told from an untouched one.
    int Note(double x, double y, const std::string& text = "A") {
        return form.AddNote(2, x, y, 0, 3.2, text, {}, false, true);
    }
    int Arrow(tgPoint tail, tgPoint tip) { return form.AddArrow(2, 1, tail, tip, acOpen, true); }
    int Balloon(tgPoint centre, tgPoint tip, const std::string& text) {
        return form.AddBalloon(2, 1, centre, tip, 5, text, acOpen, false, true);
    }
    NoteGeom NoteAt(int index) const { return form.Entities[index].Geometry<NoteGeom>(); }
    std::string TextOf(int index) const { return form.GetText(form.Entities[index].Text1); }
    // A note written at (10, 20) with the text as typed.
    void WriteNote(const std::string& text) {
        // Works while the angle question is off. With it on, the command would first wait for a
        // typed angle and refuse the click.
        Start(6000);
        Click(10, 20);
        Typed(text);
    }
};

TEST_F(NoteCommands, ANoteIsWrittenAtAPointWithTheCurrentTextAttributes) {
    Start(6000);
    EXPECT_EQ(LastPrompt(), 0x6003);
    EXPECT_EQ(form.PickMask, 0x3F);
    EXPECT_EQ(form.InputFlags, ifSnap | ifPair);
    Click(10, 20);
    EXPECT_EQ(LastPrompt(), 0x6004);
    EXPECT_EQ(form.PickMask, pmNote);
    EXPECT_EQ(form.InputFlags, ifText);
    EXPECT_EQ(form.inputMode, 1); // the quick texts
    // Set when the text prompt is already up and still taken, so the slant is read when the note
    // is made. It comes from the dimension state, which notes share.
    command.Dimension.Slanted = true;
    Typed(Cp932("穴あけ Φ10"));

    ASSERT_EQ(form.EntityCount, 1);
    const tgDrawBase& e = form.Entities[0];
    EXPECT_EQ(e.Kind, ekNote);
    EXPECT_EQ(e.Color, form.TextColor());
    EXPECT_EQ(TextOf(0), Cp932("穴あけ Φ10"));
    EXPECT_EQ(form.GetText(e.Text2), "Noto Sans Mono CJK JP");
    const NoteGeom g = NoteAt(0);
    EXPECT_EQ(g.X, 10);
    EXPECT_EQ(g.Y, 20);
    EXPECT_EQ(g.Angle, 0);
    EXPECT_EQ(g.Height, 5);
    EXPECT_EQ(g.Italic, 1);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoAdd, 0}}));
    EXPECT_EQ(UndoGroups(), 1);
    // The command waits for the next point, so several notes can be written in a row without
    // starting it again.
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(form.inputMode, 0);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(ScreenIsClean());

    // The font box on the settings font: the note keeps no font of its own.
    command.Note.Font = "Noto Sans CJK JP";
    WriteNote("B");
    EXPECT_EQ(form.Entities[1].Text2, -1);
}

TEST_F(NoteCommands, TextsAreCountedInBytesAndMustBeShorterThan256) {
    // One character that takes two bytes in CP932: 127 of them and an "a" make 255 bytes, which
    // fits, while 128 make 256, which does not.
    const std::string kanji = Cp932("漢");
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {Repeated(kanji, 127) + "a", true},
        {Repeated(kanji, 128), false},
    };
    for (const auto& c : cases) {
        const int before = form.EntityCount;
        ui.boxes.clear();
        WriteNote(c.text);
        EXPECT_EQ(form.EntityCount, before + (c.accepted ? 1 : 0)) << c.text.size() << " bytes";
        if (c.accepted) continue;
        EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6006)}));
        EXPECT_EQ(Step(), 3); // the text is asked for again
    }
    ui.boxes.clear();
    // The last case was refused, so the command still waits for a text here. An empty text gets
    // its own message and leaves the step as well.
    Typed("");
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6005)}));
    EXPECT_EQ(Step(), 3);
    Typed("ok");
    EXPECT_EQ(TextOf(form.EntityCount - 1), "ok");

    // A text of blanks only makes no note, and nothing is recorded.
    const int records = form.UndoCount, notes = form.EntityCount;
    ui.boxes.clear();
    // Two full-width spaces count as blanks. Unlike an empty text, they give no message, and the
    // command goes back to the point question.
    WriteNote(Cp932("　　"));
    EXPECT_EQ(form.EntityCount, notes);
    EXPECT_EQ(form.UndoCount, records);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Step(), 2);
}

TEST_F(NoteCommands, APickedNoteGivesItsTextAndAnArrowNoText) {
    const int arrow = Arrow({0, 0}, {30, 0});
    const int balloon = Balloon({50, 50}, {40, 40}, "12");
    Start(6000);
    Click(10, 20);
    // An arrow carries no text, so picking it gives the same message as typing an empty one.
    Pick(arrow, 10, 0);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6005)}));
    EXPECT_EQ(Step(), 3);
    ui.beeps = 0;
    Click(0, 0); // no text
    EXPECT_EQ(Beeps(), 1);
    Pick(balloon, 50, 50);
    EXPECT_EQ(TextOf(form.EntityCount - 1), "12");
    // The arrow, the balloon and the one new note. The balloon's text was copied into the note and
    // the balloon itself stays.
    EXPECT_EQ(form.EntityCount, 3);
}

TEST_F(NoteCommands, WithTheAngleQuestionTheAngleMustLieWithin360Degrees) {
    settings.TextAnglQuery = true;
    Start(6000);
    EXPECT_EQ(LastPrompt(), 0x6001);
    EXPECT_EQ(form.InputFlags, ifValue);
    EXPECT_TRUE(form.repeatShown);
    EXPECT_EQ(form.repeatCaption, "0");

    const struct {
        double typed;
        bool accepted;
    } angles[] = {{360, false}, {-360, false}, {359.9, true}, {-30, true}};
    for (const auto& a : angles) {
        // A refused angle leaves the command at step 1 and an accepted one ends at the point
        // question, so each round starts afresh.
        Start(6000);
        ui.boxes.clear();
        Value(a.typed);
        EXPECT_FALSE(form.repeatShown);
        if (!a.accepted) {
            EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6002)})) << a.typed;
            EXPECT_EQ(Step(), 1);
            continue;
        }
        EXPECT_EQ(LastPrompt(), 0x6003) << a.typed;
        Click(0, 0);
        Typed("N");
        // The sign is kept: -30 degrees is stored as -pi / 6. The limits themselves are excluded,
        // so 359.9 passes but 360 and -360 do not.
        EXPECT_NEAR(NoteAt(form.EntityCount - 1).Angle, a.typed * pi / 180, 1e-12);
    }
    // The last angle is offered again.
    Start(6000);
    EXPECT_EQ(form.repeatCaption, "-30");
    ui.beeps = 0;
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1); // only a typed angle

    // Without the question notes are horizontal.
    settings.TextAnglQuery = false;
    WriteNote("H");
    EXPECT_EQ(NoteAt(form.EntityCount - 1).Angle, 0);
}

TEST_F(NoteCommands, TheTextOfANoteIsChangedInTheInputBox) {
    const int note = Note(0, 0, Cp932("旧い文字"));
    const int arrow = Arrow({0, 0}, {30, 0});
    Start(6070);
    EXPECT_EQ(LastPrompt(), 0x6071);
    EXPECT_EQ(form.PickMask, pmNote | pmCurLayer);
    // A pick of an entity without text reaches the command and gets a message, not a beep, and the
    // step stays for another pick.
    Pick(arrow, 10, 0);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6072)}));
    EXPECT_EQ(Step(), 1);
    Pick(note, 0, 0);
    EXPECT_EQ(form.inputBox, Cp932("旧い文字"));
    EXPECT_EQ(form.InputText, Cp932("旧い文字"));
    EXPECT_EQ(form.inputMode, 1);
    EXPECT_EQ(LastPrompt(), 0x6073);
    EXPECT_EQ(form.InputFlags, ifText);
    ui.beeps = 0;
    Pick(note, 0, 0);
    EXPECT_EQ(Beeps(), 1);

    ui.boxes.clear();
    Typed("");
    Typed(std::string(256, 'x'));
    // The boxes are not cleared between the two typed texts, so both messages are listed in order:
    // empty first, then too long.
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6074), Text(0x6006)}));
    const int oldText = form.Entities[note].Text1;
    Typed(Cp932("新しい文字"));
    EXPECT_EQ(TextOf(note), Cp932("新しい文字"));
    // The new text gets an index of its own and does not overwrite the old one, so undo can bring
    // the old text back.
    EXPECT_NE(form.Entities[note].Text1, oldText);
    EXPECT_EQ(UndoRecords(), (std::vector<UndoRecord>{{0, uoChange, note}}));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean());
    form.Undo();
    EXPECT_EQ(TextOf(note), Cp932("旧い文字"));
}

TEST_F(NoteCommands, SizeAngleAndFontAreGivenToEachPickedNoteInTurn) {
    const int first = Note(0, 0), second = Note(0, 30);
    const int arrow = Arrow({0, -40}, {30, -40});
    Start(6080);
    EXPECT_EQ(LastPrompt(), 0x6081);
    Pick(first, 0, 0);
    // The wrong pick in the middle gives a message but does not end the command, so the second
    // note is still changed.
    Pick(arrow, 10, -40);
    Pick(second, 0, 30);
    EXPECT_EQ(NoteAt(first).Height, 5);
    EXPECT_EQ(NoteAt(second).Height, 5);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6082)}));
    // One group for each changed note, so they can be undone one at a time. The arrow adds none.
    EXPECT_EQ(UndoGroups(), 2);
    EXPECT_EQ(Step(), 1);

    Start(6090);
    EXPECT_EQ(LastPrompt(), 0x6091);
    EXPECT_EQ(form.repeatCaption, "0");
    ui.boxes.clear();
    Value(360);
    EXPECT_EQ(Errors(), (std::vector<QString>{Text(0x6092)}));
    Value(-45);
    EXPECT_EQ(LastPrompt(), 0x6093);
    Pick(first, 0, 0);
    Pick(arrow, 10, -40);
    EXPECT_EQ(Errors().back(), Text(0x6094));
    // This command drops the sign: the typed -45 is stored as 45 degrees and offered as 45 next
    // time. Command 6000 keeps a negative angle.
    EXPECT_NEAR(NoteAt(first).Angle, pi / 4, 1e-12);
    EXPECT_EQ(NoteAt(second).Angle, 0);
    Start(6090);
    EXPECT_EQ(form.repeatCaption, "45");

    // The font box shows the settings font: its name is stored all the same.
    command.Note.Font = "Noto Sans CJK JP";
    Start(6150);
    EXPECT_EQ(LastPrompt(), 0x6151);
    Pick(first, 0, 0);
    Pick(arrow, 10, -40);
    EXPECT_EQ(Errors().back(), Text(0x6152));
    // Writing a new note in the settings font leaves its font index at -1. Giving the font to an
    // existing note stores the name.
    EXPECT_EQ(form.GetText(form.Entities[first].Text2), "Noto Sans CJK JP");
    EXPECT_EQ(form.Entities[second].Text2, -1);
    EXPECT_TRUE(ScreenIsClean());

    // The undos run backwards through the picks on the first note: the font goes first, then the
    // angle.
    form.Undo();
    EXPECT_EQ(form.Entities[first].Text2, -1);
    form.Undo();
    EXPECT_EQ(NoteAt(first).Angle, 0);
}

TEST_F(NoteCommands, AllNotesOfTheCurrentPageTakeTheSizeWhateverTheirLayer) {
    // Three notes differ in where they lie: layer 0, a hidden layer of the same page, and another
    // page. Just the first two belong to the page that is current when the command runs.
    const int hiddenLayer = form.AddLayer("Hidden");
    const int onLayer0 = Note(0, 0);
    form.CurLayer = hiddenLayer;
    const int onHiddenLayer = Note(20, 0);
    form.SetLayerVisible(hiddenLayer, false);
    const int otherPage = form.AddPage("Other");
    form.CurPage = otherPage;
    form.CurLayer = 0;
    const int onOtherPage = Note(40, 0);
    form.CurPage = 0;
    // Page and layers were switched directly in the document, so the screen is redrawn before the
    // command starts.
    form.Refresh(false);

    Start(6130);
    EXPECT_EQ(LastPrompt(), 0x6131);
    EXPECT_EQ(form.InputFlags, ifYesNo);
    // No leaves the sizes alone, and the command keeps waiting for an answer. The free click after
    // it is refused, and the yes further down still works without a new start.
    form.CommandEvent(evNo);
    EXPECT_EQ(NoteAt(onLayer0).Height, 3.2);
    EXPECT_EQ(Step(), 1);
    Click(0, 0);
    EXPECT_EQ(Beeps(), 1);

    form.CommandEvent(evYes);
    EXPECT_EQ(NoteAt(onLayer0).Height, 5);
    EXPECT_EQ(NoteAt(onHiddenLayer).Height, 5);
    EXPECT_EQ(NoteAt(onOtherPage).Height, 3.2);
    // Both changes share group 0, so a single undo restores the whole page, the hidden note
    // included.
    EXPECT_EQ(UndoRecords(),
              (std::vector<UndoRecord>{{0, uoGroupChange, onLayer0}, {0, uoGroupChange, onHiddenLayer}}));
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(ScreenIsClean()); // the hidden note stays hidden
    form.Undo();
    EXPECT_EQ(NoteAt(onHiddenLayer).Height, 3.2);
}

} // namespace
