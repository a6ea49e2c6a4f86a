// giflib's user read and write functions over a byte vector in memory, for
// the image tests and benchmarks.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Write function: UserData is the std::vector<uint8_t> the file goes to.
inline int GifWriteToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Read function: UserData is a GifReader over the file's bytes.
struct GifReader {
    const std::vector<uint8_t>* data;
    size_t pos;
};
inline int GifReadFromVector(GifFileType* gif, GifByteType* buf, int length) {
    auto* r = static_cast<GifReader*>(gif->UserData);
    const size_t n = std::min((size_t)length, r->data->size() - r->pos);
    memcpy(buf, r->data->data() + r->pos, n);
    r->pos += n;
    return (int)n;
}
