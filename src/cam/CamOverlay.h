#pragma once
#include "cam/commands/CamOverlay.h"
