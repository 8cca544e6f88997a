#pragma once
#include "app/config/Config.h"
