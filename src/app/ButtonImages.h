#pragma once
#include "app/glyphs/ButtonImages.h"
