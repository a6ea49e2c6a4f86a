// Accelerator tables and their translation of key messages.
//
// A table is used by the thread of its window's message loop and is not
// locked; the heaps lock themselves.
#include "accelerator.h"

#include <mutex>
#include <unordered_set>

#include "heap.h"
#include "message_numbers.h"

namespace {

BlockDataHeap g_AccelTableHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(AccelTable), 64);
BlockDataHeap g_AccelItemHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(AccelItem), 512);

// Tables alive, so a stale handle is refused without reading freed memory.
std::mutex g_LiveLock;
// Built on first use and never deleted, so it outlasts static destructors. Callers hold
// g_LiveLock.
std::unordered_set<const void*>& LiveTables() {
    static auto* set = new std::unordered_set<const void*>;
    return *set;
}

// Looks the handle up by its address alone; marker is read only once the table is known to be
// alive. Null and stale handles give nullptr.
AccelTable* TableOf(HACCEL table) {
    if (!table) return nullptr;
    std::lock_guard<std::mutex> guard(g_LiveLock);
    if (!LiveTables().count(reinterpret_cast<const void*>(table))) return nullptr;
    auto* t = reinterpret_cast<AccelTable*>(table);
    return t->marker == ACCEL_MARKER ? t : nullptr;
}

// linkOut receives the pointer that leads to the entry, t->first or an earlier entry's next, so
// DeleteAccelerators can unlink the first entry like any other.
AccelItem* FindEntry(AccelTable* t, int key, uint32_t state, AccelItem*** linkOut) {
    for (AccelItem** link = &t->first; *link; link = &(*link)->next) {
        if ((*link)->key == key && AccelModifiersMatch((*link)->mask, state)) {
            if (linkOut) *linkOut = link;
            return *link;
        }
    }
    return nullptr;
}

}  // namespace

// Compares three two-bit pairs. A mask pair of 3 accepts either bit or both; other values must be
// equal. Mask 3 matches state 2 but not 0, and mask 1 does not match state 3.
bool AccelModifiersMatch(uint32_t mask, uint32_t state) {
    for (int shift = 0; shift <= 4; shift += 2) {
        const uint32_t m = (mask >> shift) & 3, s = (state >> shift) & 3;
        if (m == 3 ? s == 0 : m != s) return false;
    }
    return true;
}

// The heaps are set up by their static initialisers, so this step cannot fail.
int InitAcceleratorHeaps(void) { return 1; }

void TerminateAcceleratorHeaps(void) {
    DestroyBlockDataHeap(&g_AccelTableHeap);
    DestroyBlockDataHeap(&g_AccelItemHeap);
    // InitAcceleratorHeaps does nothing, so the locks are made ready here for a later InitGUI.
    pthread_mutex_init(&g_AccelTableHeap.lock, nullptr);
    pthread_mutex_init(&g_AccelItemHeap.lock, nullptr);
    std::lock_guard<std::mutex> guard(g_LiveLock);
    LiveTables().clear();
}

HACCEL mg_CreateAcceleratorTable(HWND hwnd) {
    auto* t = static_cast<AccelTable*>(BlockDataAlloc(&g_AccelTableHeap));
    if (!t) return 0;
    try {
        std::lock_guard<std::mutex> guard(g_LiveLock);
        LiveTables().insert(t);
    } catch (...) {
        // The insertion can throw for lack of memory; the block then goes back and the caller sees
        // 0.
        BlockDataFree(&g_AccelTableHeap, t);
        return 0;
    }
    t->marker = ACCEL_MARKER;
    t->hwnd = hwnd;
    return reinterpret_cast<HACCEL>(t);
}

int mg_DestroyAcceleratorTable(HACCEL table) {
    AccelTable* t = TableOf(table);
    if (!t) return ACCEL_ERR_NOTTABLE;
    for (AccelItem* e = t->first; e;) {
        AccelItem* next = e->next;
        BlockDataFree(&g_AccelItemHeap, e);
        e = next;
    }
    {
        // Leaves the live set before the block is freed, so TableOf already refuses the handle
        // when the heap can hand the block out again.
        std::lock_guard<std::mutex> guard(g_LiveLock);
        LiveTables().erase(t);
    }
    t->marker = 0;
    t->first = nullptr;
    BlockDataFree(&g_AccelTableHeap, t);
    return 0;
}

int AddAccelerators(HACCEL table, int key, uint32_t mask, WPARAM wParam, LPARAM lParam) {
    AccelTable* t = TableOf(table);
    if (!t) return ACCEL_ERR_NOTTABLE;
    // The new mask is tested as if it were a key state: with mask 3 stored, mask 1 for the same
    // key counts as present.
    if (FindEntry(t, key, mask, nullptr)) return ACCEL_ERR_PRESENT;
    auto* e = static_cast<AccelItem*>(BlockDataAlloc(&g_AccelItemHeap));
    if (!e) return ACCEL_ERR_NOMEM;
    *e = AccelItem{key, mask, wParam, lParam, t->first};
    t->first = e;
    return 0;
}

int DeleteAccelerators(HACCEL table, int key, uint32_t mask) {
    AccelTable* t = TableOf(table);
    if (!t) return ACCEL_ERR_NOTTABLE;
    AccelItem** link = nullptr;
    AccelItem* e = FindEntry(t, key, mask, &link);
    if (!e) return ACCEL_ERR_NONE;
    *link = e->next;
    BlockDataFree(&g_AccelItemHeap, e);
    return 0;
}

// Gives a whole copy for the same window or 0; a partly filled copy is destroyed.
HACCEL mg_CopyAcceleratorTable(HACCEL table) {
    AccelTable* t = TableOf(table);
    if (!t) return 0;
    HACCEL copy = mg_CreateAcceleratorTable(t->hwnd);
    if (!copy) return 0;
    for (AccelItem* e = t->first; e; e = e->next) {
        if (AddAccelerators(copy, e->key, e->mask, e->wParam, e->lParam) != 0) {
            mg_DestroyAcceleratorTable(copy);
            return 0;
        }
    }
    return copy;
}

// Sends the matching entry's command to the table's window and returns what the send returns. A
// null or stale table counts as no match.
int mg_TranslateAccelerator(HACCEL table, const MessageRecord* msg) {
    AccelTable* t = TableOf(table);
    if (!t || !msg) return ACCEL_ERR_NONE;
    if (msg->hwnd != t->hwnd) return ACCEL_ERR_OTHERWINDOW;
    int key;
    UINT command;
    switch (msg->message) {
        case MSG_KEYDOWN:
        case MSG_MENUKEYDOWN:
            // Key-down codes match only entries whose key was added with ACCEL_KEYDOWN_BIT.
            // Characters are cut to one byte below, so 0x141 is looked up as 0x41.
            key = static_cast<int>(msg->wParam | ACCEL_KEYDOWN_BIT);
            command = msg->message == MSG_KEYDOWN ? MSG_COMMAND : MSG_SYSCOMMAND;
            break;
        case MSG_KEYCHAR:
        case MSG_SYSCHAR:
            key = static_cast<int>(msg->wParam & 0xFF);
            command = msg->message == MSG_KEYCHAR ? MSG_COMMAND : MSG_SYSCOMMAND;
            break;
        default:
            return ACCEL_ERR_NONE;
    }
    AccelItem* e = FindEntry(t, key, static_cast<uint32_t>(msg->lParam), nullptr);
    if (!e) return ACCEL_ERR_NONE;
    return mg_SendNotifyMessage(t->hwnd, command, e->wParam, e->lParam);
}
