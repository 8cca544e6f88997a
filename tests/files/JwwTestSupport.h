#pragma once
#include "files/jww/JwwTestSupport.h"
