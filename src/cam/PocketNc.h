#pragma once
#include "cam/program/PocketNc.h"
