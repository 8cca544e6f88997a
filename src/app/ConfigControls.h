#pragma once
#include "app/config/ConfigControls.h"
