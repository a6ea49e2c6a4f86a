// Small string and file helpers of the toolkit.
#include "mg_string.h"

#include <cctype>
#include <cstdint>
#include <cstring>

char* strnchr(const char* s, size_t n, int c) {
    if (!s) return nullptr;
    for (size_t i = 0; i < n; i++) {
        // Compared before any check for a terminator: the scan covers exactly n bytes, so s must
        // have n readable ones, and a c of 0 can be found.
        if (s[i] == static_cast<char>(c)) return const_cast<char*>(s + i);
    }
    return nullptr;
}

// Finds the first run of c within length bytes, returning its index and storing its size in
// *count. For "a--b-" with length 5 and '-', it returns 1 and stores 2. With no match or a null s
// it returns length and stores 0.
int substrlen(const char* s, int length, int c, int* count) {
    int run = 0;
    int index = length;
    if (s) {
        for (int i = 0; i < length; i++) {
            if (s[i] == static_cast<char>(c)) {
                index = i;
                while (i < length && s[i] == static_cast<char>(c)) {
                    run++;
                    i++;
                }
                break;
            }
        }
    }
    if (count) *count = run;
    return index;
}

char* strtrimall(char* s) {
    if (!s) return nullptr;
    size_t start = 0;
    while (s[start] && isspace(static_cast<unsigned char>(s[start]))) start++;
    size_t end = strlen(s);
    while (end > start && isspace(static_cast<unsigned char>(s[end - 1]))) end--;
    // The ranges overlap when leading space is cut, hence memmove. The caller's pointer stays
    // valid; an all-blank string becomes empty.
    memmove(s, s + start, end - start);
    s[end - start] = '\0';
    return s;
}

int MgStrNCaseCmp(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; i++) {
        int ca = toupper(static_cast<unsigned char>(a[i]));
        int cb = toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return cb - ca;
        // Both strings end here, so MgStrCaseCmp can pass SIZE_MAX without reading past the
        // terminators.
        if (ca == 0) break;
    }
    return 0;
}

int MgStrCaseCmp(const char* a, const char* b) { return MgStrNCaseCmp(a, b, SIZE_MAX); }

const char* StrAfterLast(const char* s, const char* sub) {
    if (!s || !sub || !*sub) return nullptr;
    const char* found = nullptr;
    // Stepping one byte also finds overlapping matches: "aa" in "aaa" is last found at 1.
    for (const char* p = strstr(s, sub); p; p = strstr(p + 1, sub)) found = p;
    return found ? found + strlen(sub) : nullptr;
}

size_t ReadFileInBlocks(size_t bytes, FILE* fp, void* buffer, size_t itemSize) {
    if (!fp || !buffer || itemSize == 0) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < bytes) {
        size_t piece = bytes - done < 1024 ? bytes - done : 1024;
        size_t got = fread(out + done, 1, piece, fp);
        done += got;
        // A short read means end of file or an error. Bytes of an incomplete last item stay in
        // buffer but drop out of the returned count.
        if (got < piece) break;
    }
    return done / itemSize;
}

void Ping(void) {
    fputc(7, stdout);
    fflush(stdout);
}
