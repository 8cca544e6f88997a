/*
 * Defines the one machining origin that the commands and overlay share.
 */
#include "cam/MachOrigin.h"

tgPoint MachOrigin;
