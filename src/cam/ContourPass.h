#pragma once
#include "cam/program/ContourPass.h"
