/*
 * Binds the numeric codes of the drafting commands to the functions that run their steps.
 * Functions are only handed over here, none is called, so registration draws nothing and needs no
 * engine. When a command runs, its function gets the engine and an event; the line and curve
 * functions find their place again through Step(form). Their prompts reuse the code's digits in
 * hexadecimal: 2040 asks with 0x2041 to 0x2043.
 */
#include "create/CreateCommands.h"

#include "create/CircleCommands.h"
#include "create/CurveCommands.h"
#include "create/DimCommands.h"
#include "create/EllipseCommands.h"
#include "create/LineCommands.h"
#include "create/NoteCommands.h"
#include "create/PointCommands.h"
#include "create/SymbolCommands.h"
#include "engine/CommandTable.h"

// Has to run before the table is asked for one of these codes. Each code stands once in the list,
// so no call here replaces the entry of another; a new command needs a code of its own.
void RegisterCreateCommands() {
    SetCommandStep(2000, TwoPointLineCommand);
    SetCommandStep(2010, VertHorzLineCommand);
    SetCommandStep(2020, ContinuousLineCommand);
    SetCommandStep(2030, RectangleCommand);
    // After a line this one goes back to its start point step and keeps the direction, while 2050
    // to 2070 restart and ask for a line again.
    SetCommandStep(2040, AngleLineCommand);
    SetCommandStep(2050, RelativeAngleLineCommand);
    // 2060 and 2070 run the same steps and differ only in the turn added to the picked line's
    // direction: none here, a quarter turn for the next.
    SetCommandStep(2060, ParallelLineCommand);
    SetCommandStep(2070, PerpendicularLineCommand);
    SetCommandStep(2080, TangentLineCommand);
    // Draws the bisector of two picked lines, starting at their crossing; the clicks choose the
    // halves it runs between.
    SetCommandStep(2090, MidLineCommand);
    SetCommandStep(2100, CenterLineCommand);
    SetCommandStep(2120, EndpointMoveCommand);

    // One function serves both codes. It closes the curve only when the running command is 2140,
    // so any other code bound to it would draw an open one.
    SetCommandStep(2130, CurveCommand);
    SetCommandStep(2140, CurveCommand);
    SetCommandStep(2150, CurveEditCommand);
    // The typed number of pieces loses its sign and fraction: -7.9 gives 7 lines per span.
    SetCommandStep(2160, CurveExplodeCommand);
    SetCommandStep(3060, EllipseCommand);
    SetCommandStep(3070, EllipseRotateCommand);
    SetCommandStep(3080, EllipseExplodeCommand);

    SetCommandStep(1000, PointCommand);
    SetCommandStep(1010, RelativePointCommand);
    SetCommandStep(1020, IntersectionPointCommand);
    SetCommandStep(1030, DefinedPointCommand);
    SetCommandStep(1040, DivisionPointCommand);
    SetCommandStep(1050, PointHighlightCommand);
    SetCommandStep(1060, PointDeleteCommand);
    SetCommandStep(3000, CircleCommand);
    SetCommandStep(3010, TangentCircleCommand);
    SetCommandStep(3020, ThreeTangentCircleCommand);
    SetCommandStep(3030, ThreePointCircleCommand);
    SetCommandStep(3040, TwoPointArcCommand);
    SetCommandStep(3050, ThreePointArcCommand);
    SetCommandStep(3090, ArcToCircleCommand);
    SetCommandStep(3100, CircleToArcCommand);
    SetCommandStep(3110, CenterMoveCommand);
    SetCommandStep(3120, RadiusChangeCommand);

    SetCommandStep(4000, SymbolPlaceCommand);
    SetCommandStep(4010, SymbolMoveCommand);
    SetCommandStep(4020, SymbolScaleCommand);
    SetCommandStep(4030, SymbolRotateCommand);
    SetCommandStep(4040, SymbolFlipCommand);
    SetCommandStep(4050, SymbolCoordQuoteCommand);
    SetCommandStep(4060, SymbolReplaceCommand);
    SetCommandStep(4070, SymbolExplodeCommand);
    SetCommandStep(4080, SymbolSaveCommand);

    SetCommandStep(5000, HorizontalDimCommand);
    SetCommandStep(5010, VerticalDimCommand);
    SetCommandStep(5020, DistanceDimCommand);
    SetCommandStep(5030, ChamferDimCommand);
    SetCommandStep(5040, DiameterDimCommand);
    SetCommandStep(5050, DiameterDimCommand);
    SetCommandStep(5060, RadiusDimCommand);
    SetCommandStep(5070, RadiusLeaderShortenCommand);
    SetCommandStep(5080, RadiusDimCommand);
    SetCommandStep(5090, LeaderRadiusDimCommand);
    SetCommandStep(5100, AngleDimCommand);
    SetCommandStep(5110, ArcLengthDimCommand);
    // The origin outlasts each dimension, because the steps go back to the measured point and not
    // to the start.
    SetCommandStep(5120, CoordinateDimCommand);

    SetCommandStep(5150, DimMoveCommand);
    SetCommandStep(5160, DimAlignCommand);
    SetCommandStep(5170, DimCenterAllCommand);
    SetCommandStep(5180, DimExtLineEraseCommand);
    SetCommandStep(5190, DimEditCommand);

    SetCommandStep(6000, NoteCommand);
    SetCommandStep(6010, LeaderNoteCommand);
    SetCommandStep(6020, ArrowCommand);
    SetCommandStep(6030, TwoLineArrowCommand);
    SetCommandStep(6040, ThreeLineArrowCommand);
    SetCommandStep(6050, BalloonCommand);
    SetCommandStep(6060, BalloonSizeCommand);
    SetCommandStep(6070, NoteTextChangeCommand);
    SetCommandStep(6080, NoteSizeCommand);
    SetCommandStep(6090, NoteAngleCommand);
    SetCommandStep(6100, NoteMoveCommand);
    SetCommandStep(6120, ArrowChangeCommand);
    SetCommandStep(6130, AllTextSizeCommand);
    SetCommandStep(6150, FontChangeCommand);
}
