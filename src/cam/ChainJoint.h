#pragma once
#include "cam/path/ChainJoint.h"
