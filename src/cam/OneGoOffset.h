#pragma once
#include "cam/path/OneGoOffset.h"
