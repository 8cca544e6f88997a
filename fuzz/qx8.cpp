/*
 * Passes the fuzzer's bytes unchanged to the drawing reader harness as Qx8.
 */
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzDrawingReader(data, size, DrawFileFormat::Qx8);
}
