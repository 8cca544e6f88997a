#pragma once
#include "files/drawing/DrawFileWriter.h"
