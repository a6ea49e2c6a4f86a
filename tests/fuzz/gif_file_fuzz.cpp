// libFuzzer target: arbitrary bytes through the "gif" reader.
#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return image_fuzz::LoadBothWays(data, size, "gif");
}
