#pragma once
#include "cam/program/DrillNc.h"
