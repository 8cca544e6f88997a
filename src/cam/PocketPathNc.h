#pragma once
#include "cam/program/PocketPathNc.h"
