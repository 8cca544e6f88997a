#pragma once

// How new dimensions are made, as the main window's dimension and text tool bars set it. The main window
// keeps it up to date; the dimension commands read it through the engine's command state.
struct DimensionState {
    double Factor = 1.0;  // every measured value is multiplied by it before it is written
    int Rounding = 2;     // decimals of value texts, 0 to 4; any other value gives empty texts
    bool Centred = false; // texts of new linear and angle dimensions are centred on their line
    int ArrowItem = 1;    // arrow menu index 0 to 7 of new dimensions and arrowed notes
    bool Slanted = false; // new dimension and note texts are slanted
};
