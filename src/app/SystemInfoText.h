#pragma once
#include "app/mainform/SystemInfoText.h"
