#pragma once
#include "cam/commands/ContourOffsetCommands.h"
