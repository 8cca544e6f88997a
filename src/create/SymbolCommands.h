#pragma once

#include "engine/CommandEngine.h"

// The symbol commands: placing symbols from symbol files, changing placed symbols, turning one back
// into plain entities, and registering a window of the drawing as a symbol file.
void SymbolPlaceCommand(CommandEngine& form, int event);
void SymbolMoveCommand(CommandEngine& form, int event);
void SymbolScaleCommand(CommandEngine& form, int event);
void SymbolRotateCommand(CommandEngine& form, int event);
void SymbolFlipCommand(CommandEngine& form, int event);
void SymbolCoordQuoteCommand(CommandEngine& form, int event);
void SymbolReplaceCommand(CommandEngine& form, int event);
void SymbolExplodeCommand(CommandEngine& form, int event);
void SymbolSaveCommand(CommandEngine& form, int event);
