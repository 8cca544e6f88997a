#pragma once

// The attributes with which commands create entities, chosen in the main window's attribute menus.
// The main window holds them; the drawing document only reads them.
struct CurrentAttributes {
    int CurLineType = 0;  // 0-6
    int CurLineWidth = 1; // 1-3
    int CurColor = -1;    // palette colour 0-15, or -1: each class of entity gets its automatic colour
};
