// An image's size read from its first bytes without setting up its reader.
#pragma once

#include <cstddef>
#include <cstdint>

// The width and height in the header at the start of an image file of type
// ext, for the types whose header is read directly (PNG, whose library's
// set-up cost more than the rest of a look at the size, while its reader is
// the built-in one). False when this cannot tell: the caller then asks the
// type's reader.
bool ImageHeaderSize(const unsigned char* bytes, size_t size, const char* ext, uint32_t* width, uint32_t* height);
