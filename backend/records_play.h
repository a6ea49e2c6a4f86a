// The request to start playing that instant playback, the playback engine
// and the small player hand to the back end. The back end only checks that
// it is there; its fields are filled by the playing sheets.
#pragma once

#include <cstdint>

struct PlayStartRequest {
    uint8_t data[94472];
};
static_assert(sizeof(PlayStartRequest) == 94472, "a play request is 94,472 bytes");
