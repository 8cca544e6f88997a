#pragma once
#include "cam/path/WrittenPath.h"
