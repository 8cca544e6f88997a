#pragma once
#include "files/FileTestSupport.h"
