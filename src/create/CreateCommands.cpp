#include "create/CreateCommands.h"

#include "create/CircleCommands.h"
#include "create/DimCommands.h"
#include "create/LineCommands.h"
#include "create/PointCommands.h"
#include "engine/CommandTable.h"

void RegisterCreateCommands() {
    SetCommandStep(2000, TwoPointLineCommand);
    SetCommandStep(2010, VertHorzLineCommand);
    SetCommandStep(2020, ContinuousLineCommand);
    SetCommandStep(2030, RectangleCommand);
    SetCommandStep(2040, AngleLineCommand);
    SetCommandStep(2050, RelativeAngleLineCommand);
    SetCommandStep(2060, ParallelLineCommand);
    SetCommandStep(2070, PerpendicularLineCommand);
    SetCommandStep(2080, TangentLineCommand);
    SetCommandStep(2090, MidLineCommand);
    SetCommandStep(2100, CenterLineCommand);
    SetCommandStep(2120, EndpointMoveCommand);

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
    SetCommandStep(5120, CoordinateDimCommand);
}
