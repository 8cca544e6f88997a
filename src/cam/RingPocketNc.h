#pragma once
#include "cam/program/RingPocketNc.h"
