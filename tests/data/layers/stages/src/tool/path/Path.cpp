#include "Path.h"
#include "tool/Tool.h"
#include "tool/path/Path.h"
