// The memory functions the platform layer gives SDL (sdl_memory.cpp): the C
// library's, but for blocks the size of a full-screen picture, which are
// mapped on their own and backed by huge pages where the system has them.
#pragma once

#include <cstddef>

namespace platform::sdl_memory {

void* Malloc(size_t size);
void* Calloc(size_t count, size_t size);
void* Realloc(void* p, size_t size);
void Free(void* p);
// True for a block mapped on its own rather than taken from the C library.
bool Mapped(const void* p);

}  // namespace platform::sdl_memory
