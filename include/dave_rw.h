// Data streams: one set of read, write and seek operations over either a
// runtime-library FILE or a block of memory. The image readers and the BMP
// writer work only through these.
#pragma once

#include <cstddef>
#include <cstdio>

#define DAVE_RW_SEEK_SET 0  // from the start
#define DAVE_RW_SEEK_CUR 1  // from the current position
#define DAVE_RW_SEEK_END 2  // from the end

enum : unsigned {
    DAVE_RW_TYPE_UNKNOWN = 0,  // made by DAVE_AllocRW
    DAVE_RW_TYPE_STDIO = 1,
    DAVE_RW_TYPE_MEM = 2,
};

struct DaveRW {
    // New position from the start, or -1.
    long (*seek)(DaveRW* context, long offset, int whence);
    // Whole items moved; a negative size or count moves nothing.
    int (*read)(DaveRW* context, void* ptr, int size, int maxnum);
    int (*write)(DaveRW* context, const void* ptr, int size, int num);
    // Releases the stream (a caller-owned memory record is left alone): 0.
    int (*close)(DaveRW* context);
    // Non-zero at the end.
    int (*eof)(DaveRW* context);

    unsigned type;
    union {
        struct {
            int autoclose;
            FILE* fp;
        } stdio;
        struct {
            unsigned char* base;
            unsigned char* here;
            unsigned char* stop;
        } mem;
        struct {
            void* data1;
        } unknown;
    } hidden;
};

// A stream over the file opened with the fopen mode; it closes the file.
// Null when the file cannot be opened.
DaveRW* DAVE_RWFromFile(const char* file, const char* mode);
// A stream over an open FILE; autoclose: close the FILE with the stream.
DaveRW* DAVE_RWFromFP(FILE* fp, int autoclose);
// A stream over size bytes of memory; null for a null block.
DaveRW* DAVE_RWFromMem(void* mem, size_t size);
// Sets up the caller's record as a memory stream whose close does nothing.
DaveRW* DAVE_InitMemRW(DaveRW* area, void* mem, size_t size);
// An empty record of type DAVE_RW_TYPE_UNKNOWN, or null.
DaveRW* DAVE_AllocRW(void);
void DAVE_FreeRW(DaveRW* area);
// The next byte (0 to 255), or -1 at the end.
int DAVE_RWgetc(DaveRW* context);

