#pragma once
#include "cam/commands/CamCommandSteps.h"
