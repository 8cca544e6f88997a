#pragma once

// The events a command's step function receives (the int `event` of CommandEngine::CommandEvent).
enum TCommandEvent : int {
    evStart = -1, // start or restart the current command at its first step
    evInput = 1,  // a typed number, coordinate pair or text is in InputValue, InputX/InputY or InputText
    evSnap = 2,   // a snapped point is in InputX/InputY
    evPoint = 3,  // a free point (click position or grid point) is in InputX/InputY
    evPick = 4,   // the element under the cursor was picked (PickIndex)
    evYes = 5,
    evNo = 6,
    evEnd = 7,  // end the current input sequence
    evBack = 8, // drop the last collected point
    evFile = 9, // a symbol file was chosen; its name is in InputText
    evContourClosed = 20,
    evContourOpen = 21,
    evParams = 24, // the machining parameters were accepted
    evContourLimit = 9999,
};

// What the current step accepts: the bits of CommandEngine::InputFlags.
enum TInputFlags : int {
    ifSnap = 0x1,       // point input with snapping
    ifFree = 0x2,       // a left click gives its position
    ifBase = 0x4,       // BaseX/BaseY hold a base point
    ifValue = 0x8,      // a number may be typed
    ifPair = 0x10,      // a coordinate pair may be typed
    ifText = 0x20,      // a text may be typed
    ifYesNo = 0x40,     // a yes/no answer is asked
    ifOpenFile = 0x80,  // the browse button opens a symbol file
    ifSaveFile = 0x100, // the browse button saves a symbol file
};

// Which elements the pointer may pick in the current step: the bits of CommandEngine::PickMask.
enum TPickMask : int {
    pmPoint = 0x1,
    pmLine = 0x2,
    pmCircle = 0x4,
    pmArc = 0x8,
    pmSymbol = 0x10,
    pmEllipse = 0x20,
    pmCurve = 0x40,
    pmHatch = 0x80,
    pmDim = 0x100,         // entity kinds 16 to 24
    pmNote = 0x200,        // entity kinds 32 to 38
    pmEmptyClick = 0x1000, // a left click on no element gives evPoint
    pmCancelSnap = 0x2000, // with the snap master switch down the pointer gives a free grid point
    pmCurLayer = 0x8000,   // only elements of the current page and layer are candidates
};

// Command codes (the Tag of each command's tool button): drawing commands 1000 to 9060, CAM commands
// 0xB010 to 0xB150, transient commands -1 to -6, 0 before the first start.
enum TCommandCode : int {
    ccBoxZoom = -1,
    ccClipCut = -2,
    ccClipCopy = -3,
    ccClipPaste = -4,
    ccLocalOrigin = -5,
    ccSpoide = -6,
    ccManualHole = 0xB010,
    ccAutoHole = 0xB020,
    ccAutoHoleArea = 0xB030,
    ccContourMill = 0xB040,
    ccOpenContourMill = 0xB050,
    ccLineCut = 0xB060,
    ccMouseMill = 0xB070,
    ccPocket = 0xB080,
    ccZigzagPocket = 0xB090,
    ccIslandPocket = 0xB100,
    ccContourLine = 0xB110,
    ccPartContourLine = 0xB120,
    ccMachOrigin = 0xB130,
    ccCompContourMill = 0xB140,
    ccCompOpenContourMill = 0xB150,
};
