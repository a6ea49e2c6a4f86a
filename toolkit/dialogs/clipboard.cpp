// Named clipboards. Only creation and shut-down exist so far; the exported
// copy and paste operations grow here.
#include "clipboard.h"

#include <cstdlib>
#include <cstring>

sem_t g_ClipBoardSem;

static ClipBoardSlot s_ClipBoards[CLIPBOARD_SLOTS];

// Names match on their first 15 characters; an empty name matches a free slot.
static bool NameMatches(const ClipBoardSlot& slot, const char* name) {
    return strncmp(slot.name, name, CLIPBOARD_NAME_LEN - 1) == 0;
}

int AllocClipBoardSlot(const char* name, uint32_t size) {
    if (!name) return 1;
    ClipBoardSlot* free_slot = nullptr;
    for (ClipBoardSlot& slot : s_ClipBoards) {
        if (NameMatches(slot, name)) return 1;
        if (!free_slot && slot.name[0] == '\0') free_slot = &slot;
    }
    if (!free_slot) return 2;
    // At least one byte so that a zero-sized clipboard still has a buffer to free.
    free_slot->buffer = static_cast<unsigned char*>(malloc(size ? size : 1));
    if (!free_slot->buffer) return 2;
    strncpy(free_slot->name, name, CLIPBOARD_NAME_LEN - 1);
    free_slot->name[CLIPBOARD_NAME_LEN - 1] = '\0';
    free_slot->capacity = size;
    free_slot->length = 0;
    return 0;
}

void TerminateClipBoards(void) {
    for (ClipBoardSlot& slot : s_ClipBoards) {
        if (slot.name[0] != '\0') free(slot.buffer);
        slot = ClipBoardSlot{};
    }
    sem_destroy(&g_ClipBoardSem);
}
