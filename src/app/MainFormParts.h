#pragma once
#include "app/mainform/MainFormParts.h"
