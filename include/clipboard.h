// Named clipboards: at most four process-wide byte buffers of fixed capacity.
#pragma once

#include <semaphore.h>

#include <cstdint>

#define CLIPBOARD_SLOTS 4
#define CLIPBOARD_NAME_LEN 16

struct ClipBoardSlot {
    char name[CLIPBOARD_NAME_LEN];  // empty: a free slot
    unsigned char* buffer;
    uint32_t capacity;
    uint32_t length;
};

// Serialises every clipboard operation; made with value 1 at start-up.
extern sem_t g_ClipBoardSem;

// Creates a clipboard without taking g_ClipBoardSem (start-up, or a caller
// holding it): 0 created, 1 the name is taken, 2 no memory or no free slot.
int AllocClipBoardSlot(const char* name, uint32_t size);
// The operation of SetClipBoardData that appends; any other value replaces.
#define CLIPBOARD_APPEND 1

// Each of these takes g_ClipBoardSem for its whole body. Results: 0 success,
// 1 no clipboard of that name (on creation: the name is taken), 2 no room
// (no memory, no free slot, a byte index outside the data), -1 bad arguments.
// Data are raw bytes: no terminator is stored, added or counted.
int CreateClipBoard(const char* name, uint32_t size);  // -1 for size 0
// Compares the whole name (a name longer than 15 characters never matches).
int DestroyClipBoard(const char* name);
// Stores at most the capacity (appending: what is left of it); 0 also when cut.
int SetClipBoardData(const char* name, const void* data, uint32_t length, int operation);
uint32_t GetClipBoardDataLen(const char* name);  // 0 for an unknown name
// The bytes copied (at most size); -1 for a null buffer or size 0, 0 for an
// unknown name.
int GetClipBoardData(const char* name, void* buffer, uint32_t size);
// 0 and the byte; 1 unknown name; 2 index outside the data; -1 null pointer.
int GetClipBoardByte(const char* name, int index, unsigned char* byte);

// The same readers for a caller that holds g_ClipBoardSem itself.
uint32_t GetClipBoardDataLenNoLock(const char* name);
int GetClipBoardDataNoLock(const char* name, void* buffer, uint32_t size);

// Shut-down: frees the buffer of every slot in use and destroys g_ClipBoardSem.
void TerminateClipBoards(void);
