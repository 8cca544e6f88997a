#include "tool/commands/Command.h"
#include "tool/Tool.h"
#include "tool/extra/Extra.h"
#include "tool/path/Path.h"
