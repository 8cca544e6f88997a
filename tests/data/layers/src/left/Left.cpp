#include "right/Right.h"
