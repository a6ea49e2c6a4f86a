// Small string and file helpers of the toolkit.
#pragma once

#include <cstddef>
#include <cstdio>

// The first occurrence of c among the first n bytes, or null.
char* strnchr(const char* s, size_t n, int c);
// Index of the first c within length (length when none); count receives the
// number of consecutive c from there.
int substrlen(const char* s, int length, int c, int* count);
// Removes leading and trailing white space in place; null for null.
char* strtrimall(char* s);

// Used inside the toolkit.
// Case-insensitive compares (characters upper-cased): second minus first at
// the first difference, 0 when equal. Named apart from the C library's.
int MgStrCaseCmp(const char* a, const char* b);
int MgStrNCaseCmp(const char* a, const char* b, size_t n);
// The text after the last occurrence of sub in s, or null when sub is absent.
const char* StrAfterLast(const char* s, const char* sub);
// Reads up to bytes bytes in 1024-byte pieces; the number of whole items of
// itemSize bytes read.
size_t ReadFileInBlocks(size_t bytes, FILE* fp, void* buffer, size_t itemSize);
// Rings the bell: byte 7 to standard output.
void Ping(void);
