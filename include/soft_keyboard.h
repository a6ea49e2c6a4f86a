// The soft keyboard: "Soft Key Window", a 304x180 pop-up main window on a GUI
// thread of its own, showing one of four on-screen keyboards (English,
// number, punctuation, PinYin) drawn from the images under
// "../guiRes/40Res/sysres/skb/". It turns clicks on keys and front-panel keys
// into characters and key presses for its target control.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "ime.h"
#include "message_numbers.h"
#include "mg_types.h"
#include "rect.h"

struct LogFont;

// Sends the current keyboard's action text to the target (to itself).
#define MSG_IME_SENDTEXT 8000

#define SOFTKBD_WIDTH 304
#define SOFTKBD_HEIGHT 180
#define SOFTKBD_PATH "../guiRes/40Res/sysres/skb/"

// Keyboard indexes and input modes.
enum { SKB_ENGLISH = 0, SKB_NUMBER = 1, SKB_PUNCT = 2, SKB_PINYIN = 3, SKB_COUNT = 4 };
enum { SKB_MODE_LETTERS = 1, SKB_MODE_PINYIN = 2 };

// Key codes beyond the scan codes.
enum {
    SKEY_SHIFT = 42,
    SKEY_BACKSPACE = 14,
    SKEY_ENTER = 28,
    SKEY_SPACE = 57,
    SKEY_PAGEUP = 104,  // cursor left where no candidates page
    SKEY_PAGEDOWN = 109,
    SKEY_TO_NUMBER = 229,
    SKEY_TO_PINYIN = 230,
    SKEY_TO_ENGLISH = 231,
    SKEY_TO_PUNCT = 232,
    SKEY_TEXT_DOTS = 233,  // "..."
    SKEY_TEXT_WWW = 234,   // "www."
    SKEY_TEXT_COM = 235,   // ".com"
    SKEY_TEXT_CN = 236,    // ".cn"
    SKEY_SWITCH = 154,     // front-panel key: the next keyboard
};

// Key flag bits.
#define SKF_CHAR 0x1
#define SKF_FUNC 0x2
#define SKF_PRESSED 0x4
#define SKF_REPEAT 0x8
#define SKF_FOCUSED 0x10

// Action codes of an input handler.
enum {
    SKA_NONE = 0,
    SKA_POST = 1,    // post the action's message to the target
    SKA_TEXT = 2,    // send the action's text
    SKA_CANDIDATE = 3,
    SKA_SWITCH = 4,  // switch keyboards
    SKA_HIDE = 5,
};

struct SoftKey {
    Rect layout;  // as laid out
    Rect rc;      // used for hit tests and drawing
    int32_t ch;   // the byte a character key types
    int32_t code;
    uint32_t flags;
    const Bitmap* image;      // pressed mask
    const Bitmap* capsImage;  // shift key only, without caps backgrounds
    int32_t left, up, right, down;  // neighbour indexes
    int32_t rowMark;                // PinYin: 1 top row, 2 bottom row
    void (*redraw)(SoftKey* key, HWND hwnd);
};

struct SoftKeyWindow {
    Rect rc;
    SoftKey* keys;
    int count;
    SoftKey* (*hitTest)(SoftKeyWindow* win, int x, int y, int* index);
    Bitmap* images;  // character-key mask, function-key mask, caps mark
};

struct SoftKbdAction {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* text;
};

struct CandidateItem {
    Rect rc;
    char text[16];
    int32_t length;
    const char* word;  // its start in the candidate string
};

// Candidate-view flag bits.
#define SKV_PREV_DOWN 0x1
#define SKV_NEXT_DOWN 0x2
#define SKV_CAND_DOWN 0x4
#define SKV_HAS_PREV 0x10
#define SKV_HAS_NEXT 0x20
#define SKV_REDRAW 0x40

#define SKV_CANDIDATES 128
#define SKV_ITEMS 16

struct SoftKbdViewWindow {
    Rect rc;       // candidates
    Rect rcPrev;   // previous-page arrow
    Rect rcNext;   // next-page arrow
    char candidates[SKV_CANDIDATES];
    LogFont* font;
    int limit;  // bytes of candidate string per page
    CandidateItem items[SKV_ITEMS];
    int32_t count;
    void (*layout)(SoftKbdViewWindow* view);
    void (*clear)(SoftKbdViewWindow* view);
    CandidateItem* (*hitTest)(SoftKbdViewWindow* view, int x, int y, int* index);
    uint32_t flags;
    Bitmap* arrows;  // left enabled, left disabled, right enabled, right disabled
    void (*paint)(SoftKbdViewWindow* view, HWND hwnd, CandidateItem* item);
    uint32_t lastFlags;  // the flags of the previous paint
};

#define SKS_LETTERS 20

struct SoftKbdStrokeWindow {
    Rect rc;
    char letters[SKS_LETTERS + 1];
    LogFont* font;
    void (*paint)(SoftKbdStrokeWindow* stroke, HWND hwnd);
};

struct SoftKeyboard {
    SoftKbdViewWindow* view;      // English and PinYin only
    SoftKbdStrokeWindow* stroke;  // English and PinYin only
    SoftKeyWindow* keyWin;
    Bitmap* background;
    Bitmap* capsBackground;  // only with the caps-background style
    void (*paint)(SoftKeyboard* kbd, HWND hwnd, HDC hdc, const Rect* screenRect);
    ImeEngine* engine;
    SoftKbdAction action;
    int (*input)(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void (*reset)(SoftKeyboard* kbd);
    int index;  // SKB_*
};

// The window's state, one per process.
struct SoftKeyboardState {
    SoftKeyboard* keyboard;
    int shown;
    int mode;        // SKB_MODE_*
    int outputForm;  // PinYin text: 1 UTF-8, 0 two-byte codes
    HWND target;
    int index;       // SKB_*
};

extern SoftKeyboard* g_SoftKeyboards[SKB_COUNT];
extern const int32_t g_SoftKbdSwitchTable[SKB_COUNT][SKB_COUNT];
extern int g_SoftKbdCapsState;  // 1 capitals, 3 small letters

// Starts the "Soft Key Window" thread: the window, or HWND_INVALID when it was
// not created (the thread has then ended and is joined).
HWND StartSoftKeyboardThread(void);
// Closes the window and joins its thread; nothing when none runs.
void StopSoftKeyboardThread(void);

// The keyboards themselves (run on the soft-keyboard thread).
SoftKeyboard* CreateSoftKeyboards(void);  // the English one, or null
void DestroySoftKeyboards(void);
int LoadSoftKeyboardImages(void);  // 0, or -1 after "Load image error.\n"
// The file name under SOFTKBD_PATH of each image the keyboards load, in the
// order they are loaded, for i from 0 until null.
const char* SoftKeyboardImageFile(int i);
void FreeSoftKeyboardImages(void);
SoftKey* FindSoftKeyByCode(SoftKeyboard* kbd, int code);
SoftKey* SoftKeyHitTest(SoftKeyWindow* win, int x, int y, int* index);
// Empties the candidates, typed letters, pressed and focused keys; caps off.
void ResetSoftKbdInputState(void);
