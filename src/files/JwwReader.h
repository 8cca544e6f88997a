#pragma once
#include "files/jww/JwwReader.h"
