/*
 * Turns NC program lines into lines on the sink. Each line is parsed into Block, then its G and M
 * words are applied left to right to the modal state, and after them at most one kind of motion
 * follows: the return home, a drilled hole or a move in the current motion mode. Position, pen
 * colour, cycle and mode carry over from block to block, so lines must run in program order, with
 * StartReplay before the first.
 */
#include "nc/NcInterpreter.h"

#include <cmath>

namespace {

// A G or M word's code: its value truncated toward zero; -1 for a value that is no code at all.
int CodeOf(double value) {
    const double code = std::trunc(value);
    // The range test comes before the cast, so a huge number never reaches int; 83.1 counts as 83,
    // and 1000 or more gives -1, which matches no case.
    return code >= 0 && code < 1000 ? static_cast<int>(code) : -1;
}

} // namespace

void NcInterpreter::StartReplay(double retractHeight) {
    RetractHeight = retractHeight;
    SetPosition(0, 0, retractHeight);
    InitialZ = retractHeight;
    CycleOn = false;
    PenColor = FeedColor;
}

void NcInterpreter::RunLine(std::string_view line) {
    WordCount = ParseBlock(PrepareNcLine(line), Block);
    // A line without words must not get through: while a cycle is on, ExecuteBlock drills a hole
    // even when the block has no axis word.
    if (WordCount > 0) ExecuteBlock();
}

void NcInterpreter::RunLines(const NcProgram& program, int end, bool stopAtEnd) {
    for (int line = 0; line < end; ++line) {
        RunLine(program.Line(line));
        if (stopAtEnd && RunState == nsEnd) return;
    }
}

void NcInterpreter::SetPosition(double x, double y, double z) {
    PosX = x;
    PosY = y;
    PosZ = z;
}

void NcInterpreter::ExecuteBlock() {
    bool returnsHome = false, axesTaken = false;
    if (!ExecuteWords(returnsHome, axesTaken)) return;
    // The choice waits until all words are read: G00 X10. inside a cycle has cleared CycleOn by
    // now and becomes a plain rapid move.
    if (returnsHome)
        ReturnHome();
    else if (CycleOn)
        DrillHole();
    else if (!axesTaken && Block.Has(nwI | nwJ | nwX | nwY | nwZ))
        ModalMove();
}

bool NcInterpreter::ExecuteWords(bool& returnsHome, bool& axesTaken) {
    for (int i = 0; i < Block.WordCount; ++i) {
        const tgNcWord& word = Block.Words[i];
        const int code = CodeOf(word.Value);
        if (word.Letter == 'M') {
            if (code == 0) RunState = nsM00;
            if (code == 1) RunState = nsM01;
            if (code == 2 || code == 30) RunState = nsEnd;
            continue;
        }
        if (word.Letter != 'G') continue;
        switch (code) {
        case 0:
            PenColor = NcYellow;
            CycleOn = false;
            MotionMode = 0;
            break;
        case 1:
        case 2:
        case 3:
            PenColor = FeedColor;
            // Nothing is drawn yet, so a G91 further right in the block still makes this move
            // incremental.
            MotionMode = code;
            break;
        case 4: // a dwell: its words are times, not a move
            // Words to its left have already taken effect: G91 G04 X1. leaves incremental mode on
            // but moves nothing.
            return false;
        case 28:
        case 30:
            returnsHome = true;
            break;
        case 43:
            // The axis words of a tool-length block say where the tool stands; they move nothing more.
            LineTo({Block.Has(nwX) ? Block.WordX : PosX, Block.Has(nwY) ? Block.WordY : PosY,
                    Block.Has(nwZ) ? Block.WordZ : PosZ},
                   NcLineStyle::Dotted);
            InitialZ = Block.WordZ;
            axesTaken = true;
            break;
        case 73:
        case 74:
        case 76:
        case 81:
        case 82:
        case 83:
        case 84:
        case 85:
        case 86:
            // Later blocks drill with these values again: after G81 Z-5. R2., a block with X20.
            // alone drills at X 20 from 2 down to -5.
            CycleDepth = Block.WordZ;
            CycleR = Block.WordR;
            CycleOn = true;
            break;
        case 80:
            CycleOn = false;
            break;
        case 90:
            Absolute = true;
            break;
        case 91:
            Absolute = false;
            break;
        case 92:
            // The axis words name the new position; the tool does not move.
            SetPosition(Block.WordX, Block.WordY, Block.WordZ);
            InitialZ = RetractHeight;
            axesTaken = true;
            break;
        default:
            break;
        }
    }
    return true;
}

// Only the way to the intermediate point is drawn; the tool then stands at the home position.
void NcInterpreter::ReturnHome() {
    Absolute = true;
    LineTo({Block.WordX, Block.WordY, RetractHeight}, NcLineStyle::Dotted);
    SetPosition(0, 0, RetractHeight);
}

void NcInterpreter::DrillHole() {
    if (Block.Has(nwR)) CycleR = Block.WordR;
    const double x = Block.Has(nwX) ? Block.WordX : PosX;
    const double y = Block.Has(nwY) ? Block.WordY : PosY;
    // The travel is at the current height, and DrawToolMark goes straight to the sink, so PosZ
    // stays and the next hole is approached at the same height.
    LineTo({x, y, PosZ}, NcLineStyle::Dotted);
    DrawToolMark(x, y);
}

// The rapid part down to the R plane, then the feed part down to the hole's bottom.
void NcInterpreter::DrawToolMark(double x, double y) {
    PenColor = NcYellow;
    sink_.DrawLine3D({x, y, InitialZ}, {x, y, CycleR}, PenColor, NcLineStyle::Dotted);
    PenColor = FeedColor;
    sink_.DrawLine3D({x, y, CycleR}, {x, y, CycleDepth}, PenColor, NcLineStyle::Solid);
}

void NcInterpreter::ModalMove() {
    switch (MotionMode) {
    case 0:
        PenColor = NcYellow;
        RapidMove();
        break;
    case 1:
        PenColor = FeedColor;
        FeedMove();
        break;
    case 2:
        if (Block.Has(nwX | nwY))
            ArcCW();
        else
            CircleCW();
        break;
    case 3:
        if (Block.Has(nwX | nwY))
            ArcCCW();
        else
            CircleCCW();
        break;
    default:
        break;
    }
}

// In incremental mode X-2.5 from 10 gives 7.5; an axis without a word keeps its position in both
// modes.
NcPoint NcInterpreter::LinearTarget() const {
    auto axis = [this](unsigned flag, double word, double current) {
        if (!Block.Has(flag)) return current;
        return Absolute ? word : current + word;
    };
    return {axis(nwX, Block.WordX, PosX), axis(nwY, Block.WordY, PosY), axis(nwZ, Block.WordZ, PosZ)};
}

void NcInterpreter::RapidMove() {
    LineTo(LinearTarget(), NcLineStyle::Dotted);
}

void NcInterpreter::FeedMove() {
    LineTo(LinearTarget(), NcLineStyle::Solid);
}

void NcInterpreter::LineTo(const NcPoint& to, NcLineStyle style) {
    // Drawn first, because Position() is still the start of the line until SetPosition runs.
    sink_.DrawLine3D(Position(), to, PenColor, style);
    SetPosition(to.x, to.y, to.z);
}
