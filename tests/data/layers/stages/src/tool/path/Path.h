#pragma once
#include "tool/commands/Command.h"
