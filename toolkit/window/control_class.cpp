// The control-class registry: 26 buckets by upper-cased first letter, each
// a list in registration order. Changed on the desktop thread only (and by
// InitControlClasses before that thread runs); read by any thread that makes
// a control, under the registry's lock. The use counts are changed
// atomically by the threads that link and unlink controls.
//
// Registration and removal compare names exactly; look-up ignores case, so
// two names that differ only after the first letter register as two classes
// and look-up finds the older one. The registry names no control: the
// controls' own table (toolkit/controls/control_classes.cpp) fills it.
#include "control_class.h"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>

#include "window_attributes.h"

namespace {

constexpr int kBuckets = 26;
ControlClassInfo* g_ClassBuckets[kBuckets];
std::shared_mutex g_ClassLock;  // the buckets and the records' fields (not their use counts)

// The normalised name (cut to 15 characters, first letter upper case) and
// its bucket; false for a null name or one that does not start with a letter.
bool Normalise(const char* name, char (&out)[MAX_CLASSNAME_LEN + 1], int* bucket) {
    if (!name || !isalpha(static_cast<unsigned char>(name[0]))) return false;
    strncpy(out, name, MAX_CLASSNAME_LEN);
    out[MAX_CLASSNAME_LEN] = '\0';
    out[0] = static_cast<char>(toupper(static_cast<unsigned char>(out[0])));
    *bucket = out[0] - 'A';
    return *bucket >= 0 && *bucket < kBuckets;
}

// Bumped (under the lock, written) whenever a class comes or goes.
uint64_t g_ClassGeneration = 1;

// The thread's last look-ups: a window fills itself with controls of a few
// classes, mostly asked by the same name pointers, so an answer is taken
// again for the same pointer while no class came or went and the name
// there still matches it.
struct LastFinds {
    const char* name[4] = {};
    ControlClassInfo* found[4] = {};
    uint64_t generation = 0;
    unsigned next = 0;  // the entry replaced next
};
thread_local LastFinds t_lastFinds;

ControlClassInfo* FindUncached(const char* name) {
    char key[MAX_CLASSNAME_LEN + 1];
    int bucket;
    if (!Normalise(name, key, &bucket)) return nullptr;
    for (ControlClassInfo* c = g_ClassBuckets[bucket]; c; c = c->next) {
        if (strcasecmp(c->name, key) == 0) return c;
    }
    return nullptr;
}

// Under the lock, shared or not. A name that matches a class found before,
// case aside, has the key that found it (a class name is at most the key's
// length), so the first class with that key is still that one.
ControlClassInfo* Find(const char* name) {
    if (!name) return nullptr;
    LastFinds& last = t_lastFinds;
    if (last.generation != g_ClassGeneration) last = LastFinds{{}, {}, g_ClassGeneration, 0};
    for (int i = 0; i < 4; i++) {
        if (last.name[i] == name && strcasecmp(last.found[i]->name, name) == 0) return last.found[i];
    }
    ControlClassInfo* c = FindUncached(name);
    if (c) {
        const unsigned i = last.next++ % 4;
        last.name[i] = name;
        last.found[i] = c;
    }
    return c;
}

}  // namespace

int AddNewControlClass(const WindowClassInfo* info) {
    if (!info) return -8;
    std::unique_lock<std::shared_mutex> lock(g_ClassLock);
    char key[MAX_CLASSNAME_LEN + 1];
    int bucket;
    if (!Normalise(info->spClassName, key, &bucket)) return -8;
    if (strlen(info->spClassName) > MAX_CLASSNAME_LEN) return -9;
    ControlClassInfo** link = &g_ClassBuckets[bucket];
    for (; *link; link = &(*link)->next) {
        if (strcmp((*link)->name, key) == 0) return -8;
    }
    auto* c = static_cast<ControlClassInfo*>(calloc(1, sizeof(ControlClassInfo)));
    if (!c) return -10;
    memcpy(c->name, key, sizeof key);
    c->dwStyle = info->dwStyle;
    c->dwExStyle = info->dwExStyle;
    c->hCursor = info->hCursor;
    c->iBkColor = info->iBkColor;
    c->ControlProc = info->WinProc;
    c->dwAddData = info->dwAddData;
    *link = c;
    g_ClassGeneration++;
    return 0;
}

int DeleteControlClass(const char* className) {
    std::unique_lock<std::shared_mutex> lock(g_ClassLock);
    char key[MAX_CLASSNAME_LEN + 1];
    int bucket;
    if (!Normalise(className, key, &bucket)) return -8;
    for (ControlClassInfo** link = &g_ClassBuckets[bucket]; *link; link = &(*link)->next) {
        ControlClassInfo* c = *link;
        if (strcmp(c->name, key) != 0) continue;
        if (__atomic_load_n(&c->nUseCount, __ATOMIC_RELAXED) != 0) return -8;  // counted by creating threads
        *link = c->next;
        free(c);
        g_ClassGeneration++;
        return 0;
    }
    return -8;
}

ControlClassInfo* GetControlClassInfo(const char* className) {
    std::shared_lock<std::shared_mutex> lock(g_ClassLock);
    return Find(className);
}

ControlClassInfo* ReadControlClass(const char* className, ControlClassInfo* fields) {
    std::shared_lock<std::shared_mutex> lock(g_ClassLock);
    ControlClassInfo* c = Find(className);
    if (!c || !fields) return c;
    fields->dwStyle = c->dwStyle;
    fields->dwExStyle = c->dwExStyle;
    fields->hCursor = c->hCursor;
    fields->iBkColor = c->iBkColor;
    fields->ControlProc = c->ControlProc;
    fields->dwAddData = c->dwAddData;
    return c;
}

int ControlClassDataOp(WindowClassInfo* info, int mode) {
    std::unique_lock<std::shared_mutex> lock(g_ClassLock);
    ControlClassInfo* c = info ? Find(info->spClassName) : nullptr;
    if (!c) return -8;
    DWORD mask = info->opMask;
    if (mode == 1) {
        if (mask & CLASS_MASK_STYLE) {
            info->dwStyle = c->dwStyle;
            info->dwExStyle = c->dwExStyle;
        }
        if (mask & CLASS_MASK_CURSOR) info->hCursor = c->hCursor;
        if (mask & CLASS_MASK_BKCOLOR) info->iBkColor = c->iBkColor;
        if (mask & CLASS_MASK_PROC) info->WinProc = c->ControlProc;
        if (mask & CLASS_MASK_ADDDATA) info->dwAddData = c->dwAddData;
    } else {
        if (mask & CLASS_MASK_STYLE) {
            c->dwStyle = info->dwStyle;
            c->dwExStyle = info->dwExStyle;
        }
        if (mask & CLASS_MASK_CURSOR) c->hCursor = info->hCursor;
        if (mask & CLASS_MASK_BKCOLOR) c->iBkColor = info->iBkColor;
        if (mask & CLASS_MASK_PROC) c->ControlProc = info->WinProc;
        if (mask & CLASS_MASK_ADDDATA) c->dwAddData = info->dwAddData;
    }
    return 0;
}

BOOL SetWindowExStyle(HWND hwnd, DWORD exStyle) {
    if (!IsMainWindow(hwnd) && !IsControl(hwnd)) return FALSE;
    ExcludeWindowExStyle(hwnd, ~exStyle);
    IncludeWindowExStyle(hwnd, exStyle);
    return TRUE;
}

void TerminateControlClasses(void) {
    std::unique_lock<std::shared_mutex> lock(g_ClassLock);
    g_ClassGeneration++;
    for (ControlClassInfo*& head : g_ClassBuckets) {
        while (head) {
            ControlClassInfo* next = head->next;
            free(head);
            head = next;
        }
    }
}
