// How the simulated getters answer, private to the back end: the reply is
// prepared whole and copied over the caller's record, never through null.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>

template <class T>
void ScReply(T* out, const T& reply) {
    static_assert(std::is_trivially_copyable<T>::value, "records are plain bytes");
    if (out) std::memcpy(out, &reply, sizeof(T));
}

// A zero-filled reply of size bytes.
inline void ScReplyZeros(void* out, size_t size) {
    if (out) std::memset(out, 0, size);
}

template <class T>
void ScReplyZeros(T* out) {
    ScReplyZeros(out, sizeof(T));
}

// A text copied into a fixed field: bounded and always terminated.
inline void ScCopyText(char* field, size_t size, const char* text) {
    std::snprintf(field, size, "%s", text);
}
