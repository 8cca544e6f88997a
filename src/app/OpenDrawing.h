#pragma once
#include "app/mainform/OpenDrawing.h"
