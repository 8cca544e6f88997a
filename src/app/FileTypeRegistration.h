#pragma once
#include "app/config/FileTypeRegistration.h"
