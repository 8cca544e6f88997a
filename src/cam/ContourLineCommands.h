#pragma once
#include "cam/commands/ContourLineCommands.h"
