#pragma once
#include "cam/program/ContourMillNc.h"
