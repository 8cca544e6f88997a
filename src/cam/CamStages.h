#pragma once
#include "cam/program/CamStages.h"
