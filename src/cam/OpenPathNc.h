#pragma once
#include "cam/program/OpenPathNc.h"
