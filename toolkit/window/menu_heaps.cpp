// The menu heaps: menu bars, menu items and tracking records, each from a
// block-data heap, and the registry of live records.
#include <mutex>
#include <unordered_set>

#include "heap.h"
#include "toolkit/window/menu_internal.h"

namespace {

// Hands out menu bars, menu items and tracking records from three block heaps and keeps a set of
// the addresses of live bars and items. LiveMenuNodeType looks a handle up in that set before it
// reads the record, so a stale handle is answered without touching its memory. Tracking records
// come from their heap but are not entered in the set. The mark bitmap is made by InitMenuHeaps
// and dropped, with the heaps and the set, by TerminateMenuHeaps.
BlockDataHeap g_MenuBarHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(MenuBarRecord), 64);
BlockDataHeap g_MenuItemHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(MenuItem), 512);
BlockDataHeap g_TrackMenuHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(TrackMenuRecord), 16);

std::mutex g_LiveLock;
std::unordered_set<const void*>& LiveRecords() {
    static auto* set = new std::unordered_set<const void*>;  // lives as long as the process
    return *set;
}

Bitmap MenuMarkBitmap;

template <class T>
T* AllocRegistered(BlockDataHeap* heap) {
    auto* rec = static_cast<T*>(BlockDataAlloc(heap));
    if (!rec) return nullptr;
    // The insertion can throw when memory runs out. The block then goes back to its heap, so
    // callers see null as the only kind of failure.
    try {
        std::lock_guard<std::mutex> guard(g_LiveLock);
        LiveRecords().insert(rec);
    } catch (...) {
        BlockDataFree(heap, rec);
        return nullptr;
    }
    return rec;
}

void Unregister(const void* rec) {
    std::lock_guard<std::mutex> guard(g_LiveLock);
    LiveRecords().erase(rec);
}

}  // namespace

int InitMenuHeaps(void) {
    // A bitmap that already has bits is kept, so a repeated call does not create a second one.
    if (!MenuMarkBitmap.bmBits && !InitBitmap(HDC_SCREEN, 16, 12, 0, nullptr, &MenuMarkBitmap)) return 0;
    MenuMarkBitmap.bmType = BMP_TYPE_COLORKEY;
    return 1;
}

void TerminateMenuHeaps(void) {
    DestroyBlockDataHeap(&g_MenuBarHeap);
    DestroyBlockDataHeap(&g_MenuItemHeap);
    DestroyBlockDataHeap(&g_TrackMenuHeap);
    // The heaps stay usable for a later start-up: their arrays come back on first use.
    pthread_mutex_init(&g_MenuBarHeap.lock, nullptr);
    pthread_mutex_init(&g_MenuItemHeap.lock, nullptr);
    pthread_mutex_init(&g_TrackMenuHeap.lock, nullptr);
    {
        std::lock_guard<std::mutex> guard(g_LiveLock);
        LiveRecords().clear();
    }
    UnloadBitmap(&MenuMarkBitmap);
    // Clears bmBits, which makes the next InitMenuHeaps create the bitmap again.
    MenuMarkBitmap = Bitmap{};
}

Bitmap* MenuMarkBitmapRecord(void) { return MenuMarkBitmap.bmBits ? &MenuMarkBitmap : nullptr; }

MenuItem* AllocMenuItemRecord(void) {
    MenuItem* item = AllocRegistered<MenuItem>(&g_MenuItemHeap);
    if (item) item->marker = MENU_MARKER;
    return item;
}

MenuBarRecord* AllocMenuBarRecord(void) {
    MenuBarRecord* bar = AllocRegistered<MenuBarRecord>(&g_MenuBarHeap);
    if (bar) {
        bar->marker = MENU_MARKER;
        bar->nodeType = MENU_NODE_BAR;
        bar->hoverIndex = -1;
    }
    return bar;
}

TrackMenuRecord* AllocTrackMenuRecord(void) {
    auto* rec = static_cast<TrackMenuRecord*>(BlockDataAlloc(&g_TrackMenuHeap));
    if (rec) rec->layerSlot = -1;
    return rec;
}

void FreeMenuItemNode(MenuItem* item) {
    if (!item) return;
    // Must come before the block is freed: otherwise another thread could be given the same
    // address and register it, and this call would erase the new entry.
    Unregister(item);
    item->marker = MENU_MARKER_FREED;
    BlockDataFree(&g_MenuItemHeap, item);
}

void FreeMenuBarRecord(MenuBarRecord* bar) {
    if (!bar) return;
    Unregister(bar);
    bar->marker = MENU_MARKER_FREED;
    BlockDataFree(&g_MenuBarHeap, bar);
}

void FreeTrackMenuRecord(TrackMenuRecord* rec) { BlockDataFree(&g_TrackMenuHeap, rec); }

int LiveMenuNodeType(HMENU menu) {
    if (!menu) return 0;
    std::lock_guard<std::mutex> guard(g_LiveLock);
    if (!LiveRecords().count(reinterpret_cast<const void*>(menu))) return 0;
    // Bars are read through MenuItem too, so marker and nodeType must sit at the same offsets in
    // both record types. The lock is held during the read, which keeps the record from being
    // unregistered meanwhile.
    const auto* item = reinterpret_cast<const MenuItem*>(menu);
    return item->marker == MENU_MARKER ? item->nodeType : 0;
}
