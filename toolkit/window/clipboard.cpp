// Named clipboards: four process-wide byte buffers of fixed capacity, each
// exported operation serialised by g_ClipBoardSem.
#include "clipboard.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Callers reach the clipboards by name: a slot is claimed with its buffer, filled and read within
// that buffer's capacity, then wiped for reuse. The locked entry points hold this semaphore for
// the whole body, while the NoLock functions and AllocClipBoardSlot rely on the caller holding it.
// It must be initialised before the first locked call.
sem_t g_ClipBoardSem;

// An empty name marks a free slot, so zeroed static storage starts with all of them free.
static ClipBoardSlot s_ClipBoards[CLIPBOARD_SLOTS];

namespace {

// Names match on their first 15 characters; an empty name matches a free slot.
bool NameMatches(const ClipBoardSlot& slot, const char* name) {
    return strncmp(slot.name, name, CLIPBOARD_NAME_LEN - 1) == 0;
}

// The slot stays valid only while the semaphore is held, since DestroyClipBoard frees its buffer.
ClipBoardSlot* FindSlot(const char* name) {
    if (!name) return nullptr;
    for (ClipBoardSlot& slot : s_ClipBoards)
        if (NameMatches(slot, name)) return &slot;
    return nullptr;
}

// The semaphore is not recursive: no body below takes it again.
class ClipBoardLock {
public:
    ClipBoardLock() {
        // A signal can interrupt the wait. Going on without the semaphore would let the destructor
        // post one too many and admit two threads at once.
        while (sem_wait(&g_ClipBoardSem) != 0 && errno == EINTR) {
        }
    }
    ~ClipBoardLock() { sem_post(&g_ClipBoardSem); }
    ClipBoardLock(const ClipBoardLock&) = delete;
    ClipBoardLock& operator=(const ClipBoardLock&) = delete;
};

}  // namespace

int AllocClipBoardSlot(const char* name, uint32_t size) {
    if (!name) return 1;
    ClipBoardSlot* free_slot = nullptr;
    for (ClipBoardSlot& slot : s_ClipBoards) {
        // The scan goes on past a free slot because a match may sit behind it. "settings-backup2"
        // is refused while "settings-backup1" exists: their first 15 characters agree.
        if (NameMatches(slot, name)) return 1;
        if (!free_slot && slot.name[0] == '\0') free_slot = &slot;
    }
    if (!free_slot) return 2;
    // At least one byte so that a zero-sized clipboard still has a buffer to free.
    free_slot->buffer = static_cast<unsigned char*>(malloc(size ? size : 1));
    // The name is written only after this check, so a failed allocation leaves the slot free.
    if (!free_slot->buffer) return 2;
    strncpy(free_slot->name, name, CLIPBOARD_NAME_LEN - 1);
    free_slot->name[CLIPBOARD_NAME_LEN - 1] = '\0';
    free_slot->capacity = size;
    free_slot->length = 0;
    return 0;
}

uint32_t GetClipBoardDataLenNoLock(const char* name) {
    const ClipBoardSlot* slot = FindSlot(name);
    return slot ? slot->length : 0;
}

// Returns the bytes copied, at most size; 0 means an unknown name as well as an empty clipboard.
int GetClipBoardDataNoLock(const char* name, void* buffer, uint32_t size) {
    if (!buffer || size == 0) return -1;
    const ClipBoardSlot* slot = FindSlot(name);
    if (!slot) return 0;
    const uint32_t n = size < slot->length ? size : slot->length;
    if (n) memcpy(buffer, slot->buffer, n);
    return static_cast<int>(n);
}

int CreateClipBoard(const char* name, uint32_t size) {
    if (size == 0) return -1;
    ClipBoardLock lock;
    return AllocClipBoardSlot(name, size);
}

int DestroyClipBoard(const char* name) {
    if (!name) return 1;
    ClipBoardLock lock;
    // The whole name must agree here, unlike every other operation.
    for (ClipBoardSlot& slot : s_ClipBoards) {
        if (strcmp(slot.name, name) != 0) continue;
        free(slot.buffer);
        // Clearing the name frees the slot for reuse and drops the dangling buffer pointer.
        slot = ClipBoardSlot{};
        return 0;
    }
    return 1;
}

int SetClipBoardData(const char* name, const void* data, uint32_t length, int operation) {
    ClipBoardLock lock;
    ClipBoardSlot* slot = FindSlot(name);
    if (!slot) return 1;
    if (operation == CLIPBOARD_APPEND) {
        // Length never exceeds capacity, so this cannot wrap. With capacity 10 and length 8,
        // appending 5 bytes stores 2 and still returns 0.
        uint32_t n = slot->capacity - slot->length;
        if (length < n) n = length;
        if (!data) n = 0;  // nothing to append from
        if (n) memcpy(slot->buffer + slot->length, data, n);
        slot->length += n;
    } else {
        const uint32_t n = length < slot->capacity ? length : slot->capacity;
        slot->length = n;
        if (data && n) memcpy(slot->buffer, data, n);
    }
    return 0;
}

uint32_t GetClipBoardDataLen(const char* name) {
    ClipBoardLock lock;
    return GetClipBoardDataLenNoLock(name);
}

int GetClipBoardData(const char* name, void* buffer, uint32_t size) {
    if (!buffer || size == 0) return -1;
    ClipBoardLock lock;
    return GetClipBoardDataNoLock(name, buffer, size);
}

int GetClipBoardByte(const char* name, int index, unsigned char* byte) {
    if (!byte) return -1;
    ClipBoardLock lock;
    const ClipBoardSlot* slot = FindSlot(name);
    if (!slot) return 1;
    // The sign is tested before the cast, and the bound is the stored length, not the capacity.
    if (index < 0 || static_cast<uint32_t>(index) >= slot->length) return 2;
    *byte = slot->buffer[index];
    return 0;
}

// Takes no lock, so no other thread may still be using the clipboards.
void TerminateClipBoards(void) {
    for (ClipBoardSlot& slot : s_ClipBoards) {
        if (slot.name[0] != '\0') free(slot.buffer);
        slot = ClipBoardSlot{};
    }
    sem_destroy(&g_ClipBoardSem);
}
