#pragma once
#include "cam/commands/MouseMillCommand.h"
