// Data streams over runtime-library files and memory blocks.

#include "dave_rw.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/host_tools.h"

namespace {

// ---- runtime files ---------------------------------------------------------

long StdioSeek(DaveRW* context, long offset, int whence) {
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // whence indexes the table above, so it has to be checked first.
    if (whence < 0 || whence > 2)
        return -1;
    if (fseek(context->hidden.stdio.fp, offset, kWhence[whence]) != 0)
        return -1;
    return ftell(context->hidden.stdio.fp);
}

int StdioRead(DaveRW* context, void* ptr, int size, int maxnum) {
    // A negative count converted to size_t would become a huge request.
    if (size <= 0 || maxnum <= 0)
        return 0;
    return (int)fread(ptr, (size_t)size, (size_t)maxnum, context->hidden.stdio.fp);
}

int StdioWrite(DaveRW* context, const void* ptr, int size, int num) {
    if (size <= 0 || num <= 0)
        return 0;
    return (int)fwrite(ptr, (size_t)size, (size_t)num, context->hidden.stdio.fp);
}

// Frees the record as well, so the context is unusable afterwards. The FILE is closed only if the
// stream was made with autoclose; otherwise its owner closes it.
int StdioClose(DaveRW* context) {
    if (context->hidden.stdio.autoclose)
        fclose(context->hidden.stdio.fp);
    DAVE_FreeRW(context);
    return 0;
}

// Turns true only after a read has run into the end, whereas MemEof is true as soon as the
// position reaches it.
int StdioEof(DaveRW* context) { return feof(context->hidden.stdio.fp); }

// ---- memory ----------------------------------------------------------------

size_t MemLeft(const DaveRW* context) {
    const auto& m = context->hidden.mem;
    return m.here < m.stop ? (size_t)(m.stop - m.here) : 0;
}

// Positions outside the block are clamped, not refused: in a block of 100 bytes, seeking +10 from
// the end gives 100. Only an unknown whence returns -1.
long MemSeek(DaveRW* context, long offset, int whence) {
    auto& m = context->hidden.mem;
    const long long length = (long long)(m.stop - m.base);
    long long from;
    switch (whence) {
    case 0:
        from = 0;
        break;
    case 1:
        from = (long long)(m.here - m.base);
        break;
    case 2:
        from = length;
        break;
    default:
        return -1;
    }
    long long pos;
    // A huge offset added to the current position can overflow; the position then saturates at the
    // end of the block.
    if (__builtin_add_overflow(from, (long long)offset, &pos))
        pos = offset < 0 ? 0 : length;
    if (pos < 0)
        pos = 0;
    if (pos > length)
        pos = length;
    m.here = m.base + pos;
    // Fits a long because SetUpMem limits the block length to LONG_MAX.
    return (long)pos;
}

// How many of num items of size bytes fit in what is left of the memory.
size_t MemWholeItems(DaveRW* context, int size, int num) {
    if (size <= 0 || num <= 0)
        return 0;
    size_t n = (size_t)num;
    const size_t left = MemLeft(context);
    // With 10 bytes left, 3 items of 4 bytes become 2. The last 2 bytes stay unread and MemEof
    // stays 0, so a reading loop has to stop on a count of 0 too.
    if (n * (size_t)size > left)
        n = left / (size_t)size;
    return n;
}

int MemRead(DaveRW* context, void* ptr, int size, int maxnum) {
    const size_t num = MemWholeItems(context, size, maxnum);
    // For a size of 0 or less num is 0, so the conversion of a negative size has no effect.
    const size_t bytes = num * (size_t)size;
    if (bytes > 0)
        memcpy(ptr, context->hidden.mem.here, bytes);
    context->hidden.mem.here += bytes;
    return (int)num;
}

// The block never grows: what does not fit is dropped, and the lower count tells the caller.
int MemWrite(DaveRW* context, const void* ptr, int size, int num) {
    const size_t n = MemWholeItems(context, size, num);
    const size_t bytes = n * (size_t)size;
    if (bytes > 0)
        memcpy(context->hidden.mem.here, ptr, bytes);
    context->hidden.mem.here += bytes;
    return (int)n;
}

int MemEof(DaveRW* context) {
    return context->hidden.mem.here >= context->hidden.mem.stop ? 1 : 0;
}

// Releases the record only; the memory block remains the caller's.
int MemClose(DaveRW* context) {
    DAVE_FreeRW(context);
    return 0;
}

// A record set up by DAVE_InitMemRW belongs to its caller.
int MemCloseNothing(DaveRW*) { return 0; }

// Leaves close unset, because that is where the two users differ: one frees the record, the other
// must not.
void SetUpMem(DaveRW* rw, void* mem, size_t size) {
    rw->seek = MemSeek;
    rw->read = MemRead;
    rw->write = MemWrite;
    rw->eof = MemEof;
    rw->type = DAVE_RW_TYPE_MEM;
    auto* base = static_cast<unsigned char*>(mem);
    // The block may not wrap past the top of the address space; nor may a
    // stream's length exceed what a seek can report.
    uintptr_t room = UINTPTR_MAX - (uintptr_t)base;
    if (room > (uintptr_t)LONG_MAX)
        room = (uintptr_t)LONG_MAX;
    if (size > room)
        size = (size_t)room;
    rw->hidden.mem.base = base;
    rw->hidden.mem.here = base;
    rw->hidden.mem.stop = base + size;
}

}  // namespace

// The area is zeroed, so its function pointers are null until a stream is set up in it.
DaveRW* DAVE_AllocRW(void) {
    auto* area = static_cast<DaveRW*>(calloc(1, sizeof(DaveRW)));
    if (area)
        area->type = DAVE_RW_TYPE_UNKNOWN;
    return area;
}

void DAVE_FreeRW(DaveRW* area) { free(area); }

// On failure fp is left open and still belongs to the caller, even with autoclose set.
DaveRW* DAVE_RWFromFP(FILE* fp, int autoclose) {
    if (!fp)
        return nullptr;
    DaveRW* rw = DAVE_AllocRW();
    if (!rw)
        return nullptr;
    rw->seek = StdioSeek;
    rw->read = StdioRead;
    rw->write = StdioWrite;
    rw->close = StdioClose;
    rw->eof = StdioEof;
    rw->type = DAVE_RW_TYPE_STDIO;
    rw->hidden.stdio.autoclose = autoclose;
    rw->hidden.stdio.fp = fp;
    return rw;
}

DaveRW* DAVE_RWFromFile(const char* file, const char* mode) {
    if (!file || !mode)
        return nullptr;
    // Plain reads and writes of a file named from outside: a FIFO, device
    // or directory is refused rather than waited on.
    const bool plain = !std::strchr(mode, '+');
    // "r" and "rb" take the first branch, "w" the second; "r+" and "a" go to fopen.
    FILE* fp = plain && mode[0] == 'r'   ? OpenRegularFile(file, false, nullptr)
               : plain && mode[0] == 'w' ? OpenRegularFile(file, true, nullptr)
                                         : std::fopen(file, mode);
    if (!fp)
        return nullptr;
    DaveRW* rw = DAVE_RWFromFP(fp, 1);
    // The stream was not created, so nobody else would close the file.
    if (!rw)
        fclose(fp);
    return rw;
}

DaveRW* DAVE_RWFromMem(void* mem, size_t size) {
    if (!mem)
        return nullptr;
    DaveRW* rw = DAVE_AllocRW();
    if (!rw)
        return nullptr;
    SetUpMem(rw, mem, size);
    rw->close = MemClose;
    return rw;
}

// Uses the caller's record, so closing does nothing. A null block gives a stream of length 0:
// reads and writes return 0 and MemEof is 1 at once.
DaveRW* DAVE_InitMemRW(DaveRW* area, void* mem, size_t size) {
    if (!area)
        return nullptr;
    SetUpMem(area, mem, mem ? size : 0);
    area->close = MemCloseNothing;
    return area;
}

int DAVE_RWgetc(DaveRW* context) {
    // Unsigned, so a byte 0xff comes back as 255 and cannot be confused with the -1 for end or
    // failure.
    unsigned char c;
    return context->read(context, &c, 1, 1) == 1 ? c : -1;
}
