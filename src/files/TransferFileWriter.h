#pragma once
#include "files/drawing/TransferFileWriter.h"
