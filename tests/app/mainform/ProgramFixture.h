#pragma once
#include "app/ProgramFixture.h"
