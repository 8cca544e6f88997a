#pragma once

// What the current command step accepts. The step sets both with SetInputFlags.

// Bits of InputFlags: the inputs the step takes.
enum TInputFlags : int {
    ifSnap = 0x1,  // a point, offered by snapping to the elements under the pointer
    ifFree = 0x2,  // a free point: a click gives its exact position
    ifBase = 0x4,  // BaseX, BaseY hold the step's base point
    ifValue = 0x8, // a typed number
    ifPair = 0x10, // a typed coordinate pair
    ifText = 0x20, // a typed text
    ifYesNo = 0x40,
    ifOpenFile = 0x80, // the browse button opens a symbol file
    ifSaveFile = 0x100,
};

// Bits of PickMask: the entity kinds the pointer may pick, and two click rules.
enum TPickMask : int {
    pmPoint = 0x1,
    pmLine = 0x2,
    pmCircle = 0x4,
    pmArc = 0x8,
    pmSymbol = 0x10,
    pmEllipse = 0x20,
    pmCurve = 0x40,
    pmHatch = 0x80,
    pmDim = 0x100,         // kinds 16 to 24
    pmNote = 0x200,        // kinds 32 to 38
    pmEmptyClick = 0x1000, // a click on no element gives a point
    pmCancelSnap = 0x2000, // while the snap master switch is down, a grid point instead of snapping
    pmCurLayer = 0x8000,   // only entities of the current page and layer
};
