// Stock bitmaps per output, the numbered system bitmaps and the system icons,
// all named in the configuration.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bitmap_runs.h"
#include "etc_file.h"
#include "gal.h"
#include "outputs.h"
#include "resource.h"
#include "window_attributes.h"
#include "toolkit/window/resource_internal.h"
#include "toolkit/base/startup_cause.h"

const char* const StockBitmapNames[STOCK_BITMAP_NUMBER] = {
    "caption", "corners", "calendar_alarm", "calendar_plan", "calendar_record",
    "calendar_lily_normal", "calendar_lily_filter", "calendar_arrow_ml", "calendar_arrow_mr",
    "calendar_bk_year", "calendar_bk_week", "calendar_bk_day", "calendar_year", "calendar_week",
    "calendar_day", "calendar_today", "calendar_focus", "button", "pushbutton", "pushbutton_hilite",
    "checkbox", "radiobutton", "onoff", "onoffSel", "button_arrow", "onoff3state", "downarrow",
    "date", "updownarrow", "leftrightarrow", "checkmark", "trackbar_hslider",
    "trackbar_hslider_dis", "trackbar_scales_hslider", "trackbar_vbg", "trackbar_vslider",
    "segrate_arrow", "spinbox_horz", "spinbox_vert", "lvfold", "lvunfold", "lvprogress_bk",
    "lvprogress_sel", "framebutton", "framebutton_hilite", "framebutton_disable", "new_flag",
    "file_play", "xelto_menu", "editcorner", "editcorner_dis", "editsearch", "editclear",
    "ipc_upgrade", "ipc_delete", "ipc_edit", "file_lock", "file_unlock", "edit_pwd_vsbl",
    "edit_pwd_invsbl", "edit_circlecorner", "edit_circlecorner_hov", "edit_circlecorner_dis",
    "edit_bk", "edit_bk_dis", "winextra_caption", "trackbar", "trackbarsel", "trackbarsel_dis",
    "trackbar_v", "trackbar_vsel", "trackbar_vsel_dis", "trackbar_scales", "trackbar_timeslider",
    "timebar_bk", "timebar_hour", "timebar_min", "timebar_cut_start", "timebar_cut_end",
    "zoom_bk_normal", "zoom_bk_hover", "zoomin_fg_normal", "zoomin_fg_dis", "zoomout_fg_normal",
    "zoomout_fg_dis", "listv_head", "ed", "time", "spin_updown_arrow", "fold", "unfold",
    "propsheet_h_light", "propsheet_h_dark", "slider_h", "slider_v", "slider_h_hi", "slider_v_hi",
    "slider_h_bk", "slider_v_bk", "combine_close", "combine_close_hov", "combine_sel_close",
    "combine_sel_close_hov", "icon_failed", "icon_help", "icon_warning", "icon_excalmatory",
};

Bitmap SystemBitmap[SYSBMP_NUMBER];
Bitmap SystemAuxBitmap[SYSBMP_NUMBER];
Bitmap SystemBitmap4k[SYSBMP_NUMBER];
HICON LargeSystemIcon[SYSICO_NUMBER];
HICON SmallSystemIcon[SYSICO_NUMBER];
HICON LargeSystemIcon4k[SYSICO_NUMBER];
HICON SmallSystemIcon4k[SYSICO_NUMBER];

namespace {

// One stock bitmap of an output: its key under "bitmapinfo" and its
// picture, all zero until loaded.
struct StockBitmapEntry {
    const char* name;
    Bitmap bitmap;
};
StockBitmapEntry g_MainStock[STOCK_BITMAP_NUMBER];
StockBitmapEntry g_AuxStock[STOCK_BITMAP_NUMBER];
[[maybe_unused]] const bool g_StockNamed = [] {
    for (int i = 0; i < STOCK_BITMAP_NUMBER; i++) g_MainStock[i].name = g_AuxStock[i].name = StockBitmapNames[i];
    return true;
}();
// An auxiliary entry still to be copied from the main one, which has not
// changed since: most are never drawn on the other output, so the copy is
// made on its first look-up (or before the main entry changes).
bool g_AuxCopyDue[STOCK_BITMAP_NUMBER];
// Lookups load on first use from any GUI thread.
std::mutex g_StockLock;

// What a look-up of a main entry may take without the lock: controls ask
// for their stock pictures each time one is made, thousands of times as a
// screen of pages is built. Set under g_StockLock once the entry is loaded
// (kKeyed: with its colour key, which no later look-up changes), and
// cleared under it before the entry changes.
enum : uint8_t { kNotReady = 0, kPlain = 1, kKeyed = 2 };
std::atomic<uint8_t> g_MainReady[STOCK_BITMAP_NUMBER];

// Under g_StockLock.
void NoteMainReady(int i)
{
    const Bitmap& bmp = g_MainStock[i].bitmap;
    const uint8_t state = bmp.bmWidth == 0 || bmp.bmHeight == 0 ? kNotReady
                          : (bmp.bmType & BMP_TYPE_COLORKEY)    ? kKeyed
                                                                : kPlain;
    g_MainReady[i].store(state, std::memory_order_release);
}

bool IsLoaded(const Bitmap& bmp)
{
    return bmp.bmWidth != 0 && bmp.bmHeight != 0;
}

// Looked up on every frame and scroll bar drawn: by a table of the names
// made once, not a walk of a hundred string comparisons.
int StockIndex(const char* name)
{
    if (!name || !name[0])
        return -1;
    // Controls ask by the same literal each time they are made (thousands
    // as a screen of pages is built): the pointer finds its last answer,
    // checked against the name, before the name is hashed.
    struct Seen {
        const char* name;
        int index;
    };
    static thread_local Seen seen[64];
    Seen& slot = seen[(reinterpret_cast<uintptr_t>(name) >> 3) & 63];
    if (slot.name == name && std::strcmp(name, StockBitmapNames[slot.index]) == 0)
        return slot.index;
    static const std::unordered_map<std::string_view, int> kIndex = [] {
        std::unordered_map<std::string_view, int> index;
        for (int i = STOCK_BITMAP_NUMBER - 1; i >= 0; --i)  // the first of equal names wins
            index[StockBitmapNames[i]] = i;
        return index;
    }();
    const auto found = kIndex.find(name);
    if (found == kIndex.end())
        return -1;
    slot = Seen{name, found->second};
    return found->second;
}

StockBitmapEntry* StockTable(int output)
{
    return output == g_MainOutput ? g_MainStock : g_AuxStock;
}

void ReleaseBitmap(Bitmap* bmp)
{
    UnloadBitmap(bmp);
    *bmp = Bitmap{};
}

// A copy with its own pixels (and its own alpha pixel format), so that either
// can be released or reloaded alone.
bool CopyWithOwnPixels(Bitmap* dst, const Bitmap& src)
{
    ReleaseBitmap(dst);
    if (!src.bmBits) {
        *dst = src;
        dst->bmAlphaPixelFormat = (src.bmType & BMP_TYPE_ALPHA_MASK) ? nullptr : src.bmAlphaPixelFormat;
        dst->bmType &= static_cast<uint8_t>(~BMP_TYPE_ALPHA_MASK);
        return true;
    }
    const size_t bytes = size_t(src.bmPitch) * src.bmHeight;
    auto* bits = static_cast<uint8_t*>(std::malloc(bytes ? bytes : 1));
    if (!bits)
        return false;
    if (IsPixelRuns(src.bmBits)) {
        // Row by row from the runs: the copy's pixels are its own anyway.
        for (uint32_t y = 0; y < src.bmHeight; ++y) ReadBitmapRow(&src, y, 0, src.bmWidth, bits + size_t(y) * src.bmPitch);
    } else {
        std::memcpy(bits, src.bmBits, bytes);
    }
    GalPixelFormat* alpha = src.bmAlphaPixelFormat;
    if ((src.bmType & BMP_TYPE_ALPHA_MASK) && alpha) {
        alpha = AllocGalPixelFormat(alpha->BitsPerPixel, alpha->Rmask, alpha->Gmask, alpha->Bmask, alpha->Amask);
        if (!alpha) {
            std::free(bits);
            return false;
        }
    }
    *dst = src;
    dst->bmBits = bits;
    dst->bmAlphaPixelFormat = alpha;
    return true;
}

// Makes the due copy of auxiliary entry i (under g_StockLock); a copy that
// runs out of memory leaves the entry empty, to be loaded on first use.
void CopyAuxDue(int i)
{
    if (!g_AuxCopyDue[i])
        return;
    g_AuxCopyDue[i] = false;
    if (!CopyWithOwnPixels(&g_AuxStock[i].bitmap, g_MainStock[i].bitmap))
        ReleaseBitmap(&g_AuxStock[i].bitmap);
}

}  // namespace

namespace {

// A bitmap whose top-left pixel is the system's transparent colour (the
// magenta that every generated glyph leaves round its shape) is meant to be
// keyed: drawn plain, that colour would show as a block behind the glyph.
void KeyTransparentCorner(Bitmap* bmp)
{
    if (!bmp->bmBits || bmp->bmWidth == 0 || bmp->bmHeight == 0 || !g_ScreenSurface)
        return;
    const uint32_t transparent = GalRGB2Pixel(g_ScreenSurface->format, 255, 0, 255);
    if (GetPixelInBitmap(bmp, 0, 0) != transparent)
        return;
    bmp->bmType |= BMP_TYPE_COLORKEY;
    bmp->bmColorKey = transparent;
}

}  // namespace

int GetOutputEtcValue(int output, const char* section, const char* key, char* buffer, int length)
{
    if (output == g_MainOutput)
        return GetMgEtcValue(section, key, buffer, length);
    if (hAuxMgEtc)
        return GetValueFromEtc(hAuxMgEtc, section, key, buffer, length);
    return GetValueFromEtcFile(AUXSETCFILEPATH, section, key, buffer, length);
}

int LoadSystemBitmapEx(Bitmap* bmp, const char* name, int x, int y)
{
    if (!bmp || !name)
        return 0;
    char file[256], dir[1024];
    if (GetOutputEtcValue(g_CurOutput, "bitmapinfo", name, file, sizeof file) != ETC_OK ||
        GetOutputEtcValue(g_CurOutput, "bitmapinfo", "bitmappath", dir, sizeof dir) != ETC_OK)
        return 0;
    // "none" is an entry that exists and draws nothing; its old pixels go.
    ReleaseBitmap(bmp);
    if (std::strcmp(file, "none") == 0)
        return 1;
    // The path is used as configured, relative to the working directory like
    // every resource path; changing the process's directory for it would
    // move every relative path of every thread.
    if (LoadBitmapFromFile(0, bmp, (std::string(dir) + file).c_str()) < 0) {
        ReleaseBitmap(bmp);
        return 0;
    }
    if (x >= 0 && y >= 0 && uint32_t(x) < bmp->bmWidth && uint32_t(y) < bmp->bmHeight) {
        bmp->bmType = BMP_TYPE_COLORKEY;
        bmp->bmColorKey = GetPixelInBitmap(bmp, x, y);
    } else {
        KeyTransparentCorner(bmp);
    }
    return 1;
}

const Bitmap* GetStockBitmapOfOutput(const char* name, int output, int x, int y)
{
    const int i = StockIndex(name);
    if (i < 0)
        return nullptr;
    const bool main = output == g_MainOutput;
    if (main) {
        // A loaded entry that this look-up leaves as it is.
        const uint8_t ready = g_MainReady[i].load(std::memory_order_acquire);
        if (ready == kKeyed || (ready == kPlain && (x < 0 || y < 0)))
            return &g_MainStock[i].bitmap;
    }
    std::lock_guard<std::mutex> guard(g_StockLock);
    // A copy still due is made before its entry is read, or before the main
    // entry it copies changes.
    if (!main)
        CopyAuxDue(i);
    Bitmap* bmp = &StockTable(output)[i].bitmap;
    if (IsLoaded(*bmp)) {
        // Loaded before without a key (start-up loads every stock bitmap
        // plain): a caller that asks for the key gets it from now on.
        if (!(bmp->bmType & BMP_TYPE_COLORKEY) && x >= 0 && y >= 0 && uint32_t(x) < bmp->bmWidth &&
            uint32_t(y) < bmp->bmHeight) {
            CopyAuxDue(i);
            bmp->bmType |= BMP_TYPE_COLORKEY;
            bmp->bmColorKey = GetPixelInBitmap(bmp, x, y);
        }
        if (bmp == &g_MainStock[i].bitmap)
            NoteMainReady(i);
        return bmp;
    }
    CopyAuxDue(i);
    const bool loaded = LoadSystemBitmapEx(bmp, name, x, y) != 0;
    if (bmp == &g_MainStock[i].bitmap)
        NoteMainReady(i);
    return loaded ? bmp : nullptr;
}

const Bitmap* GetStockBitmap(const char* name, int x, int y)
{
    return GetStockBitmapOfOutput(name, g_CurOutput, x, y);
}

const Bitmap* LoadStockBitmap(const char* name)
{
    const int i = StockIndex(name);
    if (i < 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(g_StockLock);
    CopyAuxDue(i);
    Bitmap* bmp = &StockTable(g_CurOutput)[i].bitmap;
    const bool main = bmp == &g_MainStock[i].bitmap;
    if (main)
        g_MainReady[i].store(kNotReady, std::memory_order_release);
    const bool loaded = LoadSystemBitmapEx(bmp, name, -1, -1) != 0;
    if (main)
        NoteMainReady(i);
    return loaded ? bmp : nullptr;
}

void LoadStockBitmaps(void)
{
    const int saved = g_CurOutput;
    g_CurOutput = g_MainOutput.load();
    for (const char* name : StockBitmapNames)
        LoadStockBitmap(name);
    g_CurOutput = saved;
}

int StartupStockBitmapFailed(const char* name)
{
    char file[256], dir[1024];
    const char* path = g_CurOutput == g_MainOutput ? ETCFILEPATH : AUXSETCFILEPATH;
    if (const int rc = GetOutputEtcValue(g_CurOutput, "bitmapinfo", name, file, sizeof file); rc != ETC_OK)
        return StartupKeyMissing(rc, "bitmapinfo", name, path);
    if (const int rc = GetOutputEtcValue(g_CurOutput, "bitmapinfo", "bitmappath", dir, sizeof dir); rc != ETC_OK)
        return StartupKeyMissing(rc, "bitmapinfo", "bitmappath", path);
    return StartupFileFailed("bitmap file", (std::string(dir) + file).c_str());
}

namespace {

// Why the system icon of key could not be had, recorded for a failed start.
int SystemIconFailed(const char* key)
{
    char file[256], dir[1024];
    if (const int rc = GetMgEtcValue("iconinfo", key, file, sizeof file); rc != ETC_OK)
        return StartupKeyMissing(rc, "iconinfo", key);
    if (const int rc = GetMgEtcValue("iconinfo", "iconpath", dir, sizeof dir); rc != ETC_OK)
        return StartupKeyMissing(rc, "iconinfo", "iconpath");
    return StartupFileFailed("icon file", (std::string(dir) + file).c_str());
}

}  // namespace

HICON LoadSystemIcon(const char* name, int index)
{
    char file[256], dir[1024];
    if (!name || GetMgEtcValue("iconinfo", name, file, sizeof file) != ETC_OK ||
        GetMgEtcValue("iconinfo", "iconpath", dir, sizeof dir) != ETC_OK)
        return 0;
    return LoadIconFromFile(0, (std::string(dir) + file).c_str(), index);
}

int LoadSystemBitmapsAndIcons(void)
{
    char text[10];
    if (const int rc = GetOutputEtcValue(g_CurOutput, "bitmapinfo", "bitmapnumber", text, sizeof text); rc != ETC_OK)
        return StartupKeyMissing(rc, "bitmapinfo", "bitmapnumber",
                                 g_CurOutput == g_MainOutput ? ETCFILEPATH : AUXSETCFILEPATH);
    int number = std::atoi(text);
    if (number <= 0)
        return StartupBadValue("bitmapinfo", "bitmapnumber", text);
    if (number > SYSBMP_NUMBER)
        number = SYSBMP_NUMBER;
    Bitmap* table = g_CurOutput == g_MainOutput ? SystemBitmap : SystemAuxBitmap;
    for (int i = 0; i < number; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "bitmap%d", i);
        LoadSystemBitmapEx(&table[i], key, -1, -1);
    }

    if (const int rc = GetMgEtcValue("iconinfo", "iconnumber", text, sizeof text); rc != ETC_OK)
        return StartupKeyMissing(rc, "iconinfo", "iconnumber");
    number = std::atoi(text);
    if (number < 0)
        return StartupBadValue("iconinfo", "iconnumber", text);
    for (int i = 0; i < number && i < SYSICO_NUMBER; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "icon%d", i);
        if (SmallSystemIcon[i])
            mg_DestroyIcon(SmallSystemIcon[i]);
        if (LargeSystemIcon[i])
            mg_DestroyIcon(LargeSystemIcon[i]);
        SmallSystemIcon[i] = LoadSystemIcon(key, 1);
        LargeSystemIcon[i] = LoadSystemIcon(key, 0);
        if (!SmallSystemIcon[i] || !LargeSystemIcon[i])
            return SystemIconFailed(key);
    }

    // The auxiliary table starts as the main one, each entry with pixels of
    // its own (copied as it is first needed).
    std::lock_guard<std::mutex> guard(g_StockLock);
    for (int i = 0; i < STOCK_BITMAP_NUMBER; ++i) {
        ReleaseBitmap(&g_AuxStock[i].bitmap);
        g_AuxCopyDue[i] = true;
    }
    return 1;
}

void FreeSystemBitmapsAndIcons(void)
{
    for (int i = 0; i < SYSBMP_NUMBER; ++i) {
        ReleaseBitmap(&SystemBitmap[i]);
        ReleaseBitmap(&SystemAuxBitmap[i]);
        ReleaseBitmap(&SystemBitmap4k[i]);
    }
    for (int i = 0; i < SYSICO_NUMBER; ++i) {
        for (HICON* icon : {&LargeSystemIcon[i], &SmallSystemIcon[i]}) {
            if (*icon)
                mg_DestroyIcon(*icon);
            *icon = 0;
        }
    }
}

void FreeStockBitmaps(void)
{
    std::lock_guard<std::mutex> guard(g_StockLock);
    for (int i = 0; i < STOCK_BITMAP_NUMBER; ++i) {
        g_MainReady[i].store(kNotReady, std::memory_order_release);
        ReleaseBitmap(&g_MainStock[i].bitmap);
        ReleaseBitmap(&g_AuxStock[i].bitmap);
        g_AuxCopyDue[i] = false;
    }
}

int GetOutputResolution(int* width, int output, int* height)
{
    if (!width || !height)
        return -1;
    // The same size as the screen extent: the two answer one question.
    if (output == g_MainOutput || output == g_AuxOutput) {
        ScreenSize size{};
        GetScreenExtentEx(output, &size);
        *width = size.cx;
        *height = size.cy;
    }
    return 0;
}
