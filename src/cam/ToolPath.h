#pragma once
#include "cam/program/ToolPath.h"
