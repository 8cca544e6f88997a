#pragma once
#include "cam/commands/OpenPathCommands.h"
