#pragma once

class CommandEngine;

// Writes the drilling stage of the hole list into the last stage, the holes in list order: with the
// CAM tab's canned cycle one cycle block at the first hole and the further holes by their position,
// ended by G80; without one ("G81E") the Z moves written out at every hole. The rapid moves between
// the holes and a tool circle at each are stored with the stage. StageName is set and the tool stands
// at the last hole. The list holds at least one hole.
void MakeDrillNc(CommandEngine& form);
