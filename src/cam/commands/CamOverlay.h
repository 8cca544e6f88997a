#pragma once

class CommandEngine;

// The CAM tab's part of every full redraw: each listed stage's rapid link from where the previous one
// ended (the machining origin for the first) and its path; the numbered holes while the manual-hole
// command runs; the tool bands of the mouse mill's points while it runs; the automatic-hole area.
void DrawCamOverlay(CommandEngine& form);
