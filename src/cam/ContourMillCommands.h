#pragma once
#include "cam/commands/ContourMillCommands.h"
