#pragma once

#include <string>

// The symbol name in use, shared by placement, coordinate quote and replace for the program run.
extern std::string SymbolNameInUse;
