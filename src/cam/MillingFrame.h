#pragma once
#include "cam/program/MillingFrame.h"
