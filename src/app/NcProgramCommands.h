#pragma once
#include "app/mainform/NcProgramCommands.h"
