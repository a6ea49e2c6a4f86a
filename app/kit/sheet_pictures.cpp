// The picture policy of the sheets: a dialog's pictures are read as it
// opens, a page's wait for its first draw, but those it holds only while it
// is shown; what is read ahead while the user waits for nothing (see
// sheet_pictures.h).
#include "app/kit/sheet_pictures.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_internal.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "message_numbers.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "ready_ahead.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using sheet_internal::Loaded;

bool ShownOnly(const SheetDef& def, int i) { return i < 32 && (def.shownPictures >> i & 1u); }

// The picture stores whose shown-only pictures are held now.
std::mutex g_heldLock;
std::vector<const Bitmap*> g_heldStores;
void ForgetListsOfOldTables();

// Holds (shown) or gives back the page's shown-only pictures, once each way.
void HoldShownPictures(const SheetDef& def, bool shown) {
    {
        std::lock_guard<std::mutex> lock(g_heldLock);
        ForgetListsOfOldTables();
        const auto at = std::find(g_heldStores.begin(), g_heldStores.end(), def.pictures);
        if (shown == (at != g_heldStores.end())) return;
        if (shown)
            g_heldStores.push_back(def.pictures);
        else
            g_heldStores.erase(at);
    }
    for (int i = 0; i < def.pictureCount; i++) {
        if (!ShownOnly(def, i)) continue;
        const SheetPicture& key = def.pictureKeys[i];
        if (shown) {
            HoldResBitmap(key.section, key.name, &def.pictures[i]);
        } else {
            ReleaseResBitmap(key.section, key.name);
            def.pictures[i] = Bitmap{};
        }
    }
}

// The pages whose pictures wait for their first draw (under g_heldLock),
// each with the next of its pictures that the read ahead looks at.
struct Undrawn {
    const SheetDef* def;
    int next;
};
std::vector<Undrawn> g_undrawn;

unsigned g_listsTables;

// What the lists hold belongs to the tables it was noted from: tables loaded
// anew (a GUI ended and started again) hold none of it. Under g_heldLock.
void ForgetListsOfOldTables() {
    const unsigned tables = ResourceTablesGeneration();
    if (tables == g_listsTables) return;
    g_listsTables = tables;
    g_heldStores.clear();
    g_undrawn.clear();
}

// Takes the page's store off the waiting list: true when it was on it.
bool TakeUndrawn(const SheetDef& def) {
    std::lock_guard<std::mutex> lock(g_heldLock);
    ForgetListsOfOldTables();
    const auto at = std::find_if(g_undrawn.begin(), g_undrawn.end(),
                                 [&def](const Undrawn& u) { return u.def->pictures == def.pictures; });
    if (at == g_undrawn.end()) return false;
    g_undrawn.erase(at);
    return true;
}

// Reads the sheet's pictures, or with `peek` only their sizes, for the rows
// (the pixels at the first draw, DecodeAtFirstDraw); true when some wait
// for their pixels.
bool ReadPictures(const SheetDef& def, bool peek) {
    bool waiting = false;
    for (int i = 0; i < def.pictureCount; i++) {
        if (ShownOnly(def, i)) {
            // Read ahead once and given back: the resource store keeps a
            // given back picture's runs (tiles and frames are mostly runs), so
            // the first show expands them in a fraction of a decode, as later
            // shows do, instead of decoding the file while the user waits.
            gui_sheet_read_ahead(def.pictureKeys[i]);
            continue;
        }
        def.pictures[i] = Bitmap{};
        if (peek) {
            PeekResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &def.pictures[i]);
            waiting = waiting || !def.pictures[i].bmBits;
        } else {
            GetResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &def.pictures[i]);
        }
    }
    return waiting;
}

bool ReadAheadUndrawn(int budgetUs);

void PeekPictures(const SheetDef& def) {
    const bool waiting = ReadPictures(def, true);
    TakeUndrawn(def);
    if (!waiting) return;
    {
        std::lock_guard<std::mutex> lock(g_heldLock);
        ForgetListsOfOldTables();
        g_undrawn.push_back(Undrawn{&def, 0});
    }
    // The toolkit's read ahead after a build decodes them a piece at a time.
    ReadAheadSteps(ReadAheadUndrawn);
}

// Reads the next waiting picture of the first page on the waiting list into
// its record; false when none waits. Under g_heldLock, so that the page's
// first draw (which takes it off the list first) finds the record whole.
bool ReadAheadUndrawnLocked() {
    while (!g_undrawn.empty()) {
        Undrawn& u = g_undrawn.front();
        const SheetDef& def = *u.def;
        while (u.next < def.pictureCount) {
            const int i = u.next++;
            if (ShownOnly(def, i) || def.pictures[i].bmBits) continue;
            Bitmap read{};
            GetResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &read);
            def.pictures[i] = read;
            return true;
        }
        // Every picture read: its first draw has nothing left to do.
        g_undrawn.erase(g_undrawn.begin());
    }
    return false;
}

// One waiting picture read into its record; false when none waits.
bool ReadAheadUndrawn(int) {
    std::lock_guard<std::mutex> lock(g_heldLock);
    ForgetListsOfOldTables();
    return ReadAheadUndrawnLocked();
}

// The pixels of the pictures PeekPictures put off, into their records (which
// the rows' controls point at), once.
void DecodeAtFirstDraw(const SheetDef& def) {
    if (!TakeUndrawn(def)) return;
    for (int i = 0; i < def.pictureCount; i++) {
        if (ShownOnly(def, i) || def.pictures[i].bmBits) continue;
        Bitmap read{};
        GetResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &read);
        def.pictures[i] = read;
    }
}

}  // namespace

void gui_sheet_pictures_ready(const SheetDef& def) { DecodeAtFirstDraw(def); }

void gui_sheet_read_ahead(const SheetPicture& picture) { ReadAheadPicture(picture.section, picture.name); }

void gui_sheet_read_ahead_call(void (*read)()) { ReadAheadCall(read); }

bool gui_sheet_picture_found(const Bitmap* picture) { return Loaded(picture); }

void gui_sheet_load_pictures(const SheetDef& def) {
    if (def.kind == SHEET_PAGE)
        PeekPictures(def);
    else
        ReadPictures(def, false);
}

void sheet_internal::PicturesOnMessage(const SheetDef& def, HWND sheet, UINT message, LPARAM lParam) {
    // Before the page's own steps, which may draw them; only for a page on
    // screen (one put in front inside a hidden window draws nothing yet).
    if (def.kind == SHEET_PAGE && (message == MSG_ERASEBKGND || message == MSG_PAINT)) DecodeAtFirstDraw(def);
    if (def.shownPictures && (message == MSG_SHOWPAGE || message == MSG_DESTROY))
        HoldShownPictures(def, message == MSG_SHOWPAGE && lParam == PAGE_SHOWN && mg_IsWindowVisible(sheet));
}

void sheet_internal::PicturesEnd(const SheetDef& def) {
    if (def.kind == SHEET_PAGE) TakeUndrawn(def);
}
