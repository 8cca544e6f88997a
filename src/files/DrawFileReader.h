#pragma once
#include "files/drawing/DrawFileReader.h"
