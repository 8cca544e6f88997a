#pragma once

class CommandEngine;

// The measuring commands of the Calc tool bar. None changes the drawing except the centroid's point,
// the contour repair and the duplicate deletion.

// 9000: the stored data of a picked element in an information box.
void ElementAnalysisCommand(CommandEngine& form, int event);
// 9010: the distance between two points or elements, or the angle between two crossing lines.
void DistanceAnalysisCommand(CommandEngine& form, int event);
// 9020, 9030, 9040: the length, the enclosed area and the centroid of a picked contour; the centroid
// also gets a point.
void PerimeterCommand(CommandEngine& form, int event);
void AreaCommand(CommandEngine& form, int event);
void CentroidCommand(CommandEngine& form, int event);
// 9050: closes the small gaps and overlaps between the elements of a contour chained with a typed
// tolerance.
void ContourRepairCommand(CommandEngine& form, int event);
// 9060: after a yes, deletes the elements of the current layer that repeat another or lie within it.
void DuplicateDeleteCommand(CommandEngine& form, int event);
