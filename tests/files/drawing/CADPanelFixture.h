#pragma once
#include "files/panel/CADPanelFixture.h"
