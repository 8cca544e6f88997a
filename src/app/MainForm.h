#pragma once
#include "app/mainform/MainForm.h"
