#pragma once
#include "cam/commands/HoleCommands.h"
