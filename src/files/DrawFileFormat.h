#pragma once
#include "files/drawing/DrawFileFormat.h"
