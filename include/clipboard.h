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
// Shut-down: frees the buffer of every slot in use and destroys g_ClipBoardSem.
void TerminateClipBoards(void);
