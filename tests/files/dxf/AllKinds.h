#pragma once
#include "files/AllKinds.h"
