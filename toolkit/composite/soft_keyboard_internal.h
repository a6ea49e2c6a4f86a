// Shared inside the soft keyboard: key tables, the input state and the key
// actions that the keyboards and the window use. Everything here runs on the
// "Soft Key Window" thread only.
#pragma once

#include "soft_keyboard.h"

// ---- key tables (soft_keyboard_keys.cpp) --------------------------------------
struct SoftKeyDef {
    int16_t left, top, right, bottom;
    char ch;       // the byte a character key types; 0 for function keys
    int16_t code;  // scan code or soft code
};
struct SoftKbdLayout {
    const SoftKeyDef* keys;
    int count;
    Rect keyWin;
    int pinyinMarks;  // rows marked for the candidate row (PinYin)
};
const SoftKbdLayout& SoftKbdLayoutOf(int index);
// Neighbours by the rows of the layout: left and right wrap within a row, up
// and down take the same place in a row of as many keys, else the key over
// the same x; the top and bottom rows wrap to each other.
void SetSoftKeyNeighbours(SoftKey* keys, int count, int pinyinMarks);

// ---- images and the shared input state (soft_keyboard.cpp) --------------------
enum {
    SKI_EN_BKG = 0,
    SKI_EN_CAPS_BKG = 2,
    SKI_NUM_BKG = 4,
    SKI_PUNCT_BKG = 6,
    SKI_PINYIN_BKG = 8,
    SKI_PINYIN_CAPS_BKG = 10,
    SKI_CHAR_MASK = 24,
    SKI_FUNC_MASK = 26,
    SKI_FUNC_CAPS = 28,
    SKI_LEFT_ENABLE = 30,
    SKI_LEFT_DISABLE = 32,
    SKI_RIGHT_ENABLE = 34,
    SKI_RIGHT_DISABLE = 36,
    SKI_COUNT = 38,
};
// An image, or null when it is missing (its file failed to load, or the
// images are not loaded yet).
const Bitmap* SoftKbdImage(int index);
// The images are read when a keyboard is first shown or painted, not as the
// window is made: keyboards are built with image records that share the
// images' pixels and are filled in then. Runs in the soft-keyboard thread.
void EnsureSoftKeyboardImages(void);
// Frees the images as the keyboard hides (1.5 MB decoded, and a keyboard is
// shown seldom): every record is emptied, and the next show reads them again.
void DropSoftKeyboardImages(void);
// Fills a candidate view's four arrow records from the images (empty while
// they are not loaded); the records share the images' pixels.
void ShareSoftKbdArrows(SoftKbdViewWindow* view);
// Bit 27 of the device's feature flags: whole caps backgrounds instead of a
// mark on the shift key.
bool SoftKbdCapsBackgroundStyle(void);

#define SKB_HISTORY 100

struct SoftKbdInputState {
    SoftKey* pressed[SKB_COUNT];  // the key each handler's mouse press holds
    SoftKey* windowPressed;       // released by the window on every button message
    SoftKey* focused;
    int focusIndex[SKB_COUNT];    // -1 none
    int mouseDown;
    int candFocus;    // highlighted candidate, -1 none
    int candPressed;  // candidate held by the mouse, -1 none
    // PinYin
    char input[SKS_LETTERS + 1];
    ImeFetchProc fetch;
    int page;
    int pageStart;
    int nextStart;
    int history[SKB_HISTORY];
};
extern SoftKbdInputState g_SoftKbdInput;

void RedrawSoftKey(SoftKey* key, HWND hwnd);
void PaintSoftKeyboard(SoftKeyboard* kbd, HWND hwnd, HDC hdc, const Rect* screenRect);
// Redraws the keyboard's background under a rectangle of client coordinates.
void PaintSoftKeyboardUnder(SoftKeyboard* kbd, HWND hwnd, const Rect& rc);
void ResetSoftKeyboard(SoftKeyboard* kbd);

// The rules of press and release shared by every keyboard; sets the action
// record and returns its code.
int SoftKbdKeyAction(SoftKeyboard* kbd, SoftKey* key, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Marks a key pressed or not and redraws it; an auto-repeat of it stops.
void SoftKbdUnpress(SoftKey* key, HWND hwnd);
// Makes the key of that index the focused key (-1: none).
void SoftKbdFocusKey(SoftKeyboard* kbd, HWND hwnd, int index);
// The switch key that front-panel key 154 stands for on this keyboard.
int SoftKbdSwitchCode(const SoftKeyboard* kbd);

// The mouse and front-panel rules of every keyboard; keyAction decides what a
// press or release of a key does (SoftKbdKeyAction or the PinYin keyboard's).
typedef int (*SoftKbdKeyProc)(SoftKeyboard*, SoftKey*, HWND, UINT, WPARAM, LPARAM);
int SoftKbdCommonInput(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       SoftKbdKeyProc keyAction);
int SoftKbdNavigate(SoftKeyboard* kbd, HWND hwnd, int key);  // arrow keys

// ---- the candidate view and stroke window (pinyin_keyboard.cpp) ---------------
// Builds the view and stroke windows; 0, or -1 after printing the failed step.
int CreateSoftKbdViewWindows(SoftKeyboard* kbd, bool pinyin);
void DestroySoftKbdViewWindows(SoftKeyboard* kbd);
int EnglishKbdInputHandler(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int PinYinKbdInputHandler(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ResetSoftKbdView(SoftKeyboard* kbd);
