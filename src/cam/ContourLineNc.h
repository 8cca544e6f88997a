#pragma once
#include "cam/program/ContourLineNc.h"
