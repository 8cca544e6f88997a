#pragma once
#include "app/mainform/StartUp.h"
