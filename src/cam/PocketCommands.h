#pragma once
#include "cam/commands/PocketCommands.h"
