#pragma once
#include "cam/commands/CamCommands.h"
