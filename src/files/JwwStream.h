#pragma once
#include "files/jww/JwwStream.h"
