// The GUI resource database and the stock bitmaps.
//
// Every application window takes its layout from a section of the screen
// configuration: its caption per language, its controls (kind, caption per
// language, rectangle) and its named bitmaps. LoadWindowResources reads all
// of it at start-up, but for each bitmap's image, which its first
// GetResBitmap reads; sheets ask GetCtrlResInfo and GetResBitmap by
// window-section name and item name. The stock bitmaps are the named images
// of section "bitmapinfo" with which the toolkit draws its own widgets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

#define RES_NAME_LEN 128     // control and bitmap names, window captions (with the terminator)
#define RES_KIND_LEN 64      // control kinds (with the terminator)
#define RES_MAX_WINDOWS 256
#define RES_MAX_CONTROLS 65536
#define RES_MAX_BITMAPS 1024

struct WinResInfo {
    int32_t ctrl_count;
    int32_t bmp_count;
    char caption[RES_NAME_LEN];  // in the current language
};

struct CtrlResInfo {
    char name[RES_NAME_LEN];
    char kind[RES_KIND_LEN];  // a control class name or a hint kind
    char* caption;            // a fixed string in the current language; null until read
    int32_t x, y, w, h;
};

struct BmpResInfo {
    char name[RES_NAME_LEN];
    Bitmap bmp;
};

// Nine words; cleared and filled by LoadWindowResources.
struct SystemInfoRecord {
    int32_t language;    // the interface language code
    int32_t manufactor;
    int32_t win_number;
    int32_t x, y;        // the window area, centred on the current output
    int32_t width, height;
    uint32_t bkcolor;    // pixel of "win_bkcolor"
    int32_t ctrl_count;  // controls of all windows
};
static_assert(sizeof(SystemInfoRecord) == 36, "SystemInfo is nine words");

extern SystemInfoRecord SystemInfo;
extern SystemInfoRecord AUX_SysInfo;  // kept for the auxiliary output; nothing fills it

// ---- "global_defines": layout constants, a missing key gives 0 -------------
#define GLOBAL_DEFINE_NUMBER 30
enum GlobalDefineIndex {
    CV_EDIT_LEN = 0,
    CV_CHECKBOX_LEN = 1,
    CV_CHECKBOX_HEIGHT = 2,
    CV_ALLLINE_YINTERVAL = 3,
    CV_MANUALRECORD_XINTERVAL = 4,
    CV_MANUALRECORD_YINTERVAL = 5,
    CV_MANUALRECORD_ALLANDFIRST = 6,
    CV_RECORDSET_TIMEYINTERVAL = 7,
    CV_RECORDSET_TIMELEN = 8,
    CV_RECORDSET_TYPELEN = 9,
    CV_RECORDSET_TYPEPOS = 10,
    CV_RECORDSET_PARAMLEN = 11,
    CV_RECORDSET_PARAMPOS = 12,
    CV_RECORDSET_TYPESTATIC = 13,
    CV_RECORDSET_PARAMSTATIC = 14,
    CV_DISKMANAGER_CHECKBOX = 15,
    CV_DISKMANAGER_CHECKBOXY = 16,
    CV_DISKMANAGER_CHECKBOXNEXTY = 17,
    CV_BACKUPSET_YEAR = 18,
    CV_BACKUPSET_MONTH = 19,
    CV_BACKUPSET_DAY = 20,
    CV_BACKUPSET_INTERVAL = 21,
    CV_PLAYBACK_CONTROLBUTTON = 22,
    CV_PLAYBACK_TRACKBARLEN = 23,
    CV_PLAYBACK_SOUND = 24,
    CV_SELECT_WIDTH = 25,
    CV_PTZCONTROL_INTERVAL = 26,
    CV_PTZCONTROL_LIGHTX = 27,
    CV_ONOFF_HEIGHT = 28,
    CV_MANUALRECORD_YTXINTERVAL = 29,
};
extern int32_t g_GlobalDefines[GLOBAL_DEFINE_NUMBER];
extern const char* const GlobalDefineKeys[GLOBAL_DEFINE_NUMBER];

// Set while LoadWindowResources has succeeded.
extern int g_ResourcesLoaded;
// Set when the configured language is served by a language string file; the
// start-up then reloads the captions in that language.
extern int g_ResLanguageFromFile;
// The captions of "lang_english" and "lang_simp_cn" of section "displayset".
extern char g_LanguageNames[2][RES_NAME_LEN];

// 1, or 0 at the first missing required key or failed allocation.
int LoadWindowResources(void);
// Frees the tables.
void FreeWindowResources(void);
// Moves on each time the tables are freed (and so at every load): what a
// caller noted of older tables (names to read ahead, pictures held) is
// stale once it differs.
unsigned ResourceTablesGeneration(void);
// Reloads every window's control captions in the current language: 1, or 0
// when the tables are inconsistent.
int ReloadCtrlCaptions(void);
// 1; "Default String" stands for a missing caption.
int LoadLanguageNames(void);
// The start-up's last steps: whether the captions come from a language
// string file, and the reload in the configured language (the code becomes
// the first word of SystemInfo): 1 or 0.
int ResourceLanguageFlag(void);
int ReloadControlCaptions(int language);

// 1 and *info the control's record; 0 when the window or the control is
// missing, and then *info is the table's first record (null without table).
// Names compare without regard to case.
int GetCtrlResInfo(const char* window, const char* control, CtrlResInfo** info);
// 1 and a copy of the named bitmap's record (sharing its pixels), or 0 and
// *bmp untouched. "popupmenu" and "startmenu" name the menu bitmaps. Names
// compare exactly.
int GetResBitmap(const char* window, const char* name, Bitmap* bmp);
// The named picture's size without decoding it, for a sheet that places its
// controls now and draws the picture only once shown: 1 and *bmp the decoded
// record when the image was read already, else a record of its width and
// height only, with no pixels (GetResBitmap reads them; an empty record for
// a file whose header does not read). 0 and *bmp untouched for a missing record.
int PeekResBitmap(const char* window, const char* name, Bitmap* bmp);
// As GetResBitmap, for a large picture drawn only while something is shown:
// its taker gives it back with ReleaseResBitmap (once per hold) when it
// stops drawing it, and an image that no GetResBitmap took is given up with
// the last hold (its pixels kept a while for a next hold, within a budget),
// to be read again by the next. The copy is valid until the last release.
int HoldResBitmap(const char* window, const char* name, Bitmap* bmp);
void ReleaseResBitmap(const char* window, const char* name);
// Reads a held picture's file ahead of its first hold, if no one has read
// it, and gives it back at once: what a given-back image keeps (its runs)
// makes the first hold cheap. 1, or 0 for a missing record.
int PrepareResBitmap(const char* window, const char* name);

// The named picture's file read row by row into the callback (see
// ScanBitmapRowsEx), without decoding it into the store: for a large picture
// that its reader looks at once and keeps none of. 1 when every row was
// read, 0 for a missing record or a file that does not decode whole.
int ScanResBitmapRows(const char* window, const char* name, CB_BITMAP_ROW cb, void* context);

// ---- look-ups that missed ---------------------------------------------------
// Every (section, key) that GetCtrlResInfo or GetResBitmap was asked for and
// did not find is noted once, in the order of its first miss, so that tests
// can name the keys a sheet expects and the configuration lacks. The lookups
// answer as before. At most RES_MISS_MAX pairs are kept; misses of pairs
// not kept are only counted. Any thread may look up, read or clear.
#define RES_MISS_MAX 256
enum { RES_MISS_CONTROL = 0, RES_MISS_BITMAP = 1 };
struct ResMiss {
    char section[RES_NAME_LEN];
    char key[RES_NAME_LEN];
    int32_t kind;  // RES_MISS_CONTROL or RES_MISS_BITMAP
};
// Copies up to max of the kept misses into list (null: none) and returns
// how many are kept.
int GetResourceMisses(ResMiss* list, int max);
// Misses not kept because the record was full.
int GetResourceMissesDropped(void);
void ClearResourceMisses(void);

// Writes path with its file name prefixed by "4k_" (the whole path when it
// has no "/"), cut to size.
void MakeBitmap4kPath(const char* path, char* buffer, size_t size);
// The file the loaders read when no configuration is held: the language
// string file, the auxiliary configuration, or the main one.
void GetResourcePath(char* buffer /* 1024 bytes */, int auxiliary);

// ---- stock bitmaps and system icons ----------------------------------------
#define STOCK_BITMAP_NUMBER 107
#define SYSBMP_NUMBER 9
#define SYSICO_NUMBER 5

// The keys of "bitmapinfo" that name the stock bitmaps, in table order.
extern const char* const StockBitmapNames[STOCK_BITMAP_NUMBER];

extern Bitmap SystemBitmap[SYSBMP_NUMBER];
extern Bitmap SystemAuxBitmap[SYSBMP_NUMBER];
extern Bitmap SystemBitmap4k[SYSBMP_NUMBER];
extern HICON LargeSystemIcon[SYSICO_NUMBER];
extern HICON SmallSystemIcon[SYSICO_NUMBER];
extern HICON LargeSystemIcon4k[SYSICO_NUMBER];
extern HICON SmallSystemIcon4k[SYSICO_NUMBER];

// The stock bitmap of the current output, loaded on first use; (x, y) inside
// the image picks its colour key, (-1, -1) none. Null for an unknown name or
// an image that cannot be loaded.
const Bitmap* GetStockBitmap(const char* name, int x, int y);
const Bitmap* GetStockBitmapOfOutput(const char* name, int output, int x, int y);
// (Re)loads the named stock bitmap of the current output without colour key.
const Bitmap* LoadStockBitmap(const char* name);
// Loads every stock bitmap of the main output (start-up); failures are ignored.
void LoadStockBitmaps(void);
// Loads the image named by "bitmapinfo"/name: 1, or 0. "none" gives an empty record.
int LoadSystemBitmapEx(Bitmap* bmp, const char* name, int x, int y);
// The icon named by "iconinfo"/name, image index of the file; 0 on failure.
HICON LoadSystemIcon(const char* name, int index);
// The numbered system bitmaps and the system icons (desktop start-up): 1 or 0.
int LoadSystemBitmapsAndIcons(void);
void FreeSystemBitmapsAndIcons(void);
// Frees the pixels of both stock tables (shut-down).
void FreeStockBitmaps(void);
// -1 when a pointer is null; writes the main output's or the auxiliary
// output's size, nothing for other outputs, and then returns 0.
int GetOutputResolution(int* width, int output, int* height);
