#pragma once
#include "app/mainform/MainFormLanguage.h"
