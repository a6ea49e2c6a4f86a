// The four soft keyboards: their images, key windows, painting, and the
// mouse and front-panel rules that the keyboards share.
#include <cctype>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/device_ability.h"
#include "control_helpers.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "gui.h"
#include "input_hook.h"
#include "message.h"
#include "mybitmap.h"
#include "paint.h"
#include "toolkit/composite/soft_keyboard_internal.h"
#include "window.h"
#include "window_attributes.h"

// Builds the keyboards into g_SoftKeyboards, draws them, and turns window messages into an action
// code. CreateSoftKeyboards allocates each keyboard with its keys and image records, which may
// still be empty; the first paint loads the pictures and copies them into the records. Input goes
// through SoftKbdCommonInput, which finds the key under the pointer, tracks press and focus, and
// hands presses and releases to a key procedure such as SoftKbdKeyAction. The outcome is left in
// kbd->action and its code returned. Caps state, focus and the mouse button state are shared by
// the keyboards, so ResetSoftKbdInputState clears them together.
SoftKeyboard* g_SoftKeyboards[SKB_COUNT];
// Holds 1 while caps is on and 3 while it is off; SoftKbdKeyAction flips between the two, and the
// painting code tests for 1.
int g_SoftKbdCapsState = 3;
SoftKbdInputState g_SoftKbdInput;

const int32_t g_SoftKbdSwitchTable[SKB_COUNT][SKB_COUNT] = {
    {-1, 1, -1, 3},
    {0, -1, 2, 3},
    {0, 1, -1, 3},
    {0, 1, -1, -1},
};

namespace {

// Each base name is followed by its "4k_" twin, which is never loaded.
const char* const kImageNames[SKI_COUNT] = {
    "en_kdb_bkg.png",          "4k_en_kdb_bkg.png",          "en_kdb_caps_bkg.png",
    "4k_en_kdb_caps_bkg.png",  "num_kdb_bkg.png",            "4k_num_kdb_bkg.png",
    "punct_kdb_bkg.png",       "4k_punct_kdb_bkg.png",       "pinyin_kdb_bkg.png",
    "4k_pinyin_kdb_bkg.png",   "pinyin_kdb_caps_bkg.png",    "4k_pinyin_kdb_caps_bkg.png",
    "latin1_kdb_bkg.png",      "4k_latin1_kdb_bkg.png",      "latin1_kdb_caps_bkg.png",
    "4k_latin1_kdb_caps_bkg.png", "latin2_kdb_bkg.png",      "4k_latin2_kdb_bkg.png",
    "latin2_kdb_caps_bkg.png", "4k_latin2_kdb_caps_bkg.png", "russia_kdb_bkg.png",
    "4k_russia_kdb_bkg.png",   "russia_kdb_caps_bkg.png",    "4k_russia_kdb_caps_bkg.png",
    "char_key_mask.png",       "4k_char_key_mask.png",       "func_key_mask.png",
    "4k_func_key_mask.png",    "func_key_caps.png",          "4k_func_key_caps.png",
    "left_arrow_enbale.png",   "4k_left_arrow_enbale.png",   "left_arrow_disable.png",
    "4k_left_arrow_disable.png", "right_arrow_enable.png",   "4k_right_arrow_enable.png",
    "right_arrow_disable.png", "4k_right_arrow_disable.png",
};

Bitmap g_SoftKbdImages[SKI_COUNT];
bool s_ImagesLoaded;  // tried: a failed load is not tried again until freed

// The literals are positions in kImageNames: 14, 18 and 22 are the latin1, latin2 and russia caps
// backgrounds. Inserting a name earlier in that table shifts them, so they must be changed along
// with it.
bool IsCapsBackground(int index) {
    return index == SKI_EN_CAPS_BKG || index == SKI_PINYIN_CAPS_BKG || index == 14 || index == 18 || index == 22;
}

const char* const kCallocFailed[SKB_COUNT] = {
    "calloc keyboard data for EN failed\n",
    "calloc keyboard data for NUM failed\n",
    "calloc keyboard data for punctuation failed\n",
    "calloc keyboard data for PinYin failed\n",
};
const char* const kInitFailed[SKB_COUNT] = {
    "error for initalize En-keyboard.\n",
    "error for initalize num-keyboard.\n",
    "error for initalize Puctuation-keyboard.\n",
    "error for initalize PinYin-keyboard.\n",
};
const int kBackground[SKB_COUNT] = {SKI_EN_BKG, SKI_NUM_BKG, SKI_PUNCT_BKG, SKI_PINYIN_BKG};

// A record of an image on the heap. It shares the image's pixels (one
// decoded copy serves all four keyboards) and is empty, drawing nothing,
// while the images are not loaded or when that image failed to load.
Bitmap* ImageRecord(int index) {
    // The caller owns the record and frees it with free(), not UnloadBitmap, because the pixels
    // belong to g_SoftKbdImages.
    auto* b = static_cast<Bitmap*>(calloc(1, sizeof(Bitmap)));
    if (b) *b = g_SoftKbdImages[index];
    return b;
}

// The order fixes the slots of SoftKeyWindow::images: 0 is the mask of character keys, 1 that of
// function keys, 2 the caps picture of the shift key. InitKeyboard points keys at these slots by
// number.
const int kMasks[3] = {SKI_CHAR_MASK, SKI_FUNC_MASK, SKI_FUNC_CAPS};
const int kArrowImages[4] = {SKI_LEFT_ENABLE, SKI_LEFT_DISABLE, SKI_RIGHT_ENABLE, SKI_RIGHT_DISABLE};

// The keyboard's image records from the images as they are now.
void ShareImages(SoftKeyboard* kbd) {
    // Records are overwritten in place, never reallocated, because each SoftKey holds pointers
    // into keyWin->images. Refilling the slots therefore updates every key at once. Null entries
    // are accepted, since g_SoftKeyboards can have empty places.
    if (!kbd) return;
    const bool capsStyle = SoftKbdCapsBackgroundStyle();
    if (kbd->background) *kbd->background = g_SoftKbdImages[kBackground[kbd->index]];
    if (kbd->capsBackground)
        *kbd->capsBackground = g_SoftKbdImages[kbd->index == SKB_ENGLISH ? SKI_EN_CAPS_BKG : SKI_PINYIN_CAPS_BKG];
    // Slot 2 is left empty in the caps background style, where caps is shown by swapping the whole
    // background and the shift picture is not loaded.
    if (kbd->keyWin && kbd->keyWin->images)
        for (int i = 0; i < 3 && !(i == 2 && capsStyle); ++i) kbd->keyWin->images[i] = g_SoftKbdImages[kMasks[i]];
    if (kbd->view) ShareSoftKbdArrows(kbd->view);
}

// Guards each bitmap fill: a null record, a zeroed one and one with a zero side all count as
// nothing to draw.
bool HasPixels(const Bitmap* b) { return b && b->bmBits && b->bmWidth && b->bmHeight; }

// Used by the number and punctuation keyboards, which have no engine and need only the common
// rules with the plain key action.
int SimpleKbdInputHandler(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SoftKbdCommonInput(kbd, hwnd, message, wParam, lParam, SoftKbdKeyAction);
}

int InitKeyboard(SoftKeyboard* kbd, int index) {
    // Set before anything can fail, because FreeKeyboard reads the index when it releases a
    // half-built keyboard.
    kbd->index = index;
    const bool views = index == SKB_ENGLISH || index == SKB_PINYIN;
    if (views && CreateSoftKbdViewWindows(kbd, index == SKB_PINYIN) != 0) return -1;
    const SoftKbdLayout& layout = SoftKbdLayoutOf(index);
    auto* win = static_cast<SoftKeyWindow*>(calloc(1, sizeof(SoftKeyWindow)));
    if (!win) {
        printf("no memory for key window.\n");
        return -1;
    }
    // Each allocation is stored in the keyboard as soon as it succeeds. On a later failure this
    // function just returns -1 and frees nothing; the zeroed structure lets FreeKeyboard release
    // whatever was reached.
    kbd->keyWin = win;
    win->rc = layout.keyWin;
    win->hitTest = SoftKeyHitTest;
    win->keys = static_cast<SoftKey*>(calloc(static_cast<size_t>(layout.count), sizeof(SoftKey)));
    if (!win->keys) {
        printf("error for initalizing key window.\n");
        return -1;
    }
    win->count = layout.count;
    const bool capsStyle = SoftKbdCapsBackgroundStyle();
    win->images = static_cast<Bitmap*>(calloc(3, sizeof(Bitmap)));
    if (!win->images) {
        printf("no memory for key window add data.\n");
        return -1;
    }
    // Copies whatever is loaded at this moment, possibly nothing. EnsureSoftKeyboardImages later
    // writes the real pictures into the same slots.
    for (int i = 0; i < 3 && !(i == 2 && capsStyle); ++i) win->images[i] = g_SoftKbdImages[kMasks[i]];
    for (int i = 0; i < layout.count; ++i) {
        const SoftKeyDef& d = layout.keys[i];
        SoftKey& k = win->keys[i];
        // The layout rectangle is kept beside rc, the one used for hit testing and drawing; both
        // start out equal.
        k.layout = {d.left, d.top, d.right, d.bottom};
        k.rc = k.layout;
        k.ch = d.ch;
        k.code = d.code;
        // A key with a character is a character key; one without is a function key, recognised by
        // its code. The same test picks the pressed mask.
        k.flags = d.ch ? SKF_CHAR : SKF_FUNC;
        k.image = d.ch ? &win->images[0] : &win->images[1];
        // Only the shift key gets a caps picture, and only when the style does not swap
        // backgrounds. RedrawSoftKey relies on the null elsewhere.
        k.capsImage = !capsStyle && d.code == SKEY_SHIFT ? &win->images[2] : nullptr;
        k.redraw = RedrawSoftKey;
    }
    SetSoftKeyNeighbours(win->keys, win->count, layout.pinyinMarks);
    kbd->background = ImageRecord(kBackground[index]);
    if (!kbd->background) {
        printf("no memory for bk image.\n");
        return -1;
    }
    // The number and punctuation keyboards have no caps background, so their capsBackground stays
    // null.
    if (capsStyle && views) {
        kbd->capsBackground = ImageRecord(index == SKB_ENGLISH ? SKI_EN_CAPS_BKG : SKI_PINYIN_CAPS_BKG);
        if (!kbd->capsBackground) {
            printf("no memory for bk image.\n");
            return -1;
        }
    }
    kbd->paint = PaintSoftKeyboard;
    kbd->engine = index == SKB_ENGLISH ? &g_EnglishEngine : index == SKB_PINYIN ? &g_PinYinEngine : nullptr;
    kbd->input = index == SKB_ENGLISH  ? EnglishKbdInputHandler
                 : index == SKB_PINYIN ? PinYinKbdInputHandler
                                       : SimpleKbdInputHandler;
    kbd->reset = ResetSoftKeyboard;
    if (index == SKB_PINYIN && kbd->engine->load) kbd->engine->load(nullptr);  // a failed load leaves no table
    return 0;
}

// Accepts a keyboard that InitKeyboard left unfinished: members not yet allocated are null, which
// free() ignores.
void FreeKeyboard(SoftKeyboard* kbd) {
    if (!kbd) return;
    DestroySoftKbdViewWindows(kbd);
    // The image records share the images' pixels: only the records go.
    if (SoftKeyWindow* win = kbd->keyWin) {
        free(win->images);
        free(win->keys);
        free(win);
    }
    free(kbd->background);
    free(kbd->capsBackground);
    if (kbd->index == SKB_PINYIN) CloseAllIMETables();
    free(kbd);
}

// The cast to int16_t keeps the sign, so a pointer left of or above the client area gives a
// negative coordinate: a low word of 0xFFFF reads as -1, not 65535.
int16_t LowWord(LPARAM lp) { return static_cast<int16_t>(lp & 0xFFFF); }
int16_t HighWord(LPARAM lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }


void SetAction(SoftKeyboard* kbd, int code, UINT message = 0, WPARAM wParam = 0, LPARAM lParam = 0,
               const char* text = nullptr) {
    // Replaces the whole action, so no message or text from an earlier key survives. The text is
    // stored as a pointer only; the callers here pass string literals.
    kbd->action = {code, message, wParam, lParam, text};
}

void StopRepeat(SoftKey* key) {
    // The auto-repeat message is shared by the desktop, so only the key that carries SKF_REPEAT
    // may cancel it. All zeros switch it off.
    if (key && (key->flags & SKF_REPEAT)) {
        key->flags &= ~SKF_REPEAT;
        SetAutoRepeatMessage(0, 0, 0, 0);
    }
}

}  // namespace

// ---- images ------------------------------------------------------------------------

bool SoftKbdCapsBackgroundStyle(void) { return g_device_ability && (g_device_ability->feature_flags & 0x8000000u); }

int LoadSoftKeyboardImages(void) {
    const bool capsStyle = SoftKbdCapsBackgroundStyle();
    // Steps by two to pass over the "4k_" twins.
    for (int i = 0; i < SKI_COUNT; i += 2) {
        // Loads only what the current style can draw: the caps backgrounds or the shift key's caps
        // picture, not both.
        if (capsStyle ? i == SKI_FUNC_CAPS : IsCapsBackground(i)) continue;
        char path[256];
        snprintf(path, sizeof path, "%s%s", SOFTKBD_PATH, kImageNames[i]);
        if (const int code = LoadBitmapFromFile(HDC_SCREEN, &g_SoftKbdImages[i], path); code != 0) {
            // A picture whose data failed part way keeps what it had allocated.
            UnloadBitmap(&g_SoftKbdImages[i]);
            // Zeroed after unloading, so that bmBits no longer points at released pixels and every
            // check treats the picture as absent.
            memset(&g_SoftKbdImages[i], 0, sizeof g_SoftKbdImages[i]);
            printf("Load image error.\n");
            // Which picture, and that the keyboards go without it and the rest.
            fprintf(stderr,
                    "picture file %s cannot be shown (%s): the on-screen keyboard goes without it and the pictures "
                    "after it\n",
                    path, BitmapErrorText(code));
            // Stops at the first failure. Pictures loaded before it stay usable; those after it
            // stay empty.
            return -1;
        }
    }
    return 0;
}

const char* SoftKeyboardImageFile(int i) {
    // Takes the number of a picture without counting twins: 7 gives entry 14,
    // "latin1_kdb_caps_bkg.png". Out of range gives null, so a caller can count up from 0 until
    // then.
    return i >= 0 && 2 * i < SKI_COUNT ? kImageNames[2 * i] : nullptr;  // the "4k_" twins are not loaded
}

void FreeSoftKeyboardImages(void) {
    // Keyboards hold copies of these records with the same pixel pointers. While keyboards exist,
    // go through DropSoftKeyboardImages, which refreshes the copies afterwards.
    for (Bitmap& b : g_SoftKbdImages) UnloadBitmap(&b);
    memset(g_SoftKbdImages, 0, sizeof g_SoftKbdImages);
    s_ImagesLoaded = false;
}

const Bitmap* SoftKbdImage(int index) {
    return index >= 0 && index < SKI_COUNT && g_SoftKbdImages[index].bmBits ? &g_SoftKbdImages[index] : nullptr;
}

void EnsureSoftKeyboardImages(void) {
    if (s_ImagesLoaded) return;
    // Set before loading, so a missing picture costs one attempt and one message rather than one
    // for every paint.
    s_ImagesLoaded = true;
    LoadSoftKeyboardImages();  // keyboards draw nothing where an image failed
    // Keyboards were usually built before the pictures arrived, so all of them are refilled here,
    // even after a partial load.
    for (SoftKeyboard* kbd : g_SoftKeyboards) ShareImages(kbd);
}

void DropSoftKeyboardImages(void) {
    if (!s_ImagesLoaded) return;
    FreeSoftKeyboardImages();
    // The images are zeroed by now, so sharing them again empties every record and no keyboard
    // keeps a pointer to freed pixels. The next paint loads them anew.
    for (SoftKeyboard* kbd : g_SoftKeyboards) ShareImages(kbd);
}

void ShareSoftKbdArrows(SoftKbdViewWindow* view) {
    if (!view || !view->arrows) return;
    // The slots run left enabled, left disabled, right enabled, right disabled, as in
    // kArrowImages.
    for (int i = 0; i < 4; ++i) view->arrows[i] = g_SoftKbdImages[kArrowImages[i]];
}

// ---- keyboards ---------------------------------------------------------------------

SoftKeyboard* CreateSoftKeyboards(void) {
    for (int i = 0; i < SKB_COUNT; ++i) {
        auto* kbd = static_cast<SoftKeyboard*>(calloc(1, sizeof(SoftKeyboard)));
        if (!kbd) {
            printf("%s", kCallocFailed[i]);
            return nullptr;
        }
        // Registered before initialisation, so after a null return DestroySoftKeyboards can free
        // the failed keyboard as well as the finished ones. The caller has to make that call;
        // nothing is undone here.
        g_SoftKeyboards[i] = kbd;
        if (InitKeyboard(kbd, i) != 0) {
            printf("%s", kInitFailed[i]);
            return nullptr;
        }
    }
    ResetSoftKbdInputState();
    return g_SoftKeyboards[SKB_ENGLISH];
}

void DestroySoftKeyboards(void) {
    for (SoftKeyboard*& kbd : g_SoftKeyboards) {
        FreeKeyboard(kbd);
        kbd = nullptr;
    }
}

SoftKey* FindSoftKeyByCode(SoftKeyboard* kbd, int code) {
    if (!kbd || !kbd->keyWin) return nullptr;
    // Returns the first match in layout order, or null when the keyboard has no such key.
    for (int i = 0; i < kbd->keyWin->count; ++i)
        if (kbd->keyWin->keys[i].code == code) return &kbd->keyWin->keys[i];
    return nullptr;
}

SoftKey* SoftKeyHitTest(SoftKeyWindow* win, int x, int y, int* index) {
    // The index is set to -1 first, so a miss never leaves the caller's old value in place.
    if (index) *index = -1;
    if (!win) return nullptr;
    for (int i = 0; i < win->count; ++i) {
        if (!PtInRectXY(&win->keys[i].rc, x, y)) continue;
        if (index) *index = i;
        return &win->keys[i];
    }
    return nullptr;
}

int SoftKbdSwitchCode(const SoftKeyboard* kbd) {
    // Indexed by the current keyboard, the codes form a ring: English, number, punctuation,
    // PinYin, and back to English.
    static const int kCodes[SKB_COUNT] = {SKEY_TO_NUMBER, SKEY_TO_PUNCT, SKEY_TO_PINYIN, SKEY_TO_ENGLISH};
    return kCodes[kbd->index];
}

void ResetSoftKbdInputState(void) {
    bool repeating = false;
    for (SoftKeyboard* kbd : g_SoftKeyboards) {
        if (!kbd || !kbd->keyWin) continue;
        for (int i = 0; i < kbd->keyWin->count; ++i) {
            // The repeat flag has to be noted before the next line clears it, or the desktop would
            // go on sending presses for a key that no longer looks pressed.
            repeating = repeating || (kbd->keyWin->keys[i].flags & SKF_REPEAT);
            kbd->keyWin->keys[i].flags &= ~(SKF_PRESSED | SKF_REPEAT | SKF_FOCUSED);
        }
    }
    if (repeating) SetAutoRepeatMessage(0, 0, 0, 0);
    g_SoftKbdInput = SoftKbdInputState{};
    // Index 0 is a real key, so "no focus" must be -1, which the zeroed state does not give.
    for (int& i : g_SoftKbdInput.focusIndex) i = -1;
    g_SoftKbdInput.candFocus = -1;
    g_SoftKbdInput.candPressed = -1;
    g_SoftKbdCapsState = 3;
}

void ResetSoftKeyboard(SoftKeyboard* kbd) {
    if (kbd && kbd->view) ResetSoftKbdView(kbd);
}

// ---- drawing -----------------------------------------------------------------------

void PaintSoftKeyboard(SoftKeyboard* kbd, HWND hwnd, HDC hdc, const Rect* screenRect) {
    // Must come before the background test, since this is where the background first gets its
    // pixels.
    EnsureSoftKeyboardImages();
    if (!kbd || !HasPixels(kbd->background)) return;
    // A zero hdc means the function gets and releases its own. With a caller's DC it only lifts
    // the clip it set, and the DC stays the caller's.
    const bool own = hdc == 0;
    if (own) hdc = GetClientDC(hwnd);
    if (own && !hdc) return;
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    if (screenRect) {
        // The rectangle arrives in screen coordinates and is converted on a copy, leaving the
        // caller's untouched. It limits drawing to that area; the background is still scaled to
        // the full client area so that its pieces line up.
        Rect rc = *screenRect;
        mg_ScreenToClient(hwnd, &rc.left, &rc.top);
        mg_ScreenToClient(hwnd, &rc.right, &rc.bottom);
        SelectClipRect(hdc, &rc);
    }
    const Bitmap* bmp = kbd->background;
    if (g_SoftKbdCapsState == 1 && SoftKbdCapsBackgroundStyle()) bmp = kbd->capsBackground;
    if (HasPixels(bmp))
        FillBoxWithBitmapEx(hdc, 0, 0, client.right - client.left, client.bottom - client.top, bmp, 0);
    if (own)
        mg_ReleaseDC(hdc);
    else if (screenRect)
        SelectClipRect(hdc, nullptr);
}

void PaintSoftKeyboardUnder(SoftKeyboard* kbd, HWND hwnd, const Rect& rc) {
    Rect screen = rc;
    mg_ClientToScreen(hwnd, &screen.left, &screen.top);
    mg_ClientToScreen(hwnd, &screen.right, &screen.bottom);
    // Repaints through the window procedure, so the window decides what lies under the key. The
    // rectangle is a local passed by address and is valid only during this call, so the message
    // cannot be posted instead.
    InvokeWindowProc(hwnd, MSG_ERASEBKGND, 0, reinterpret_cast<LPARAM>(&screen));
    (void)kbd;
}

void RedrawSoftKey(SoftKey* key, HWND hwnd) {
    if (!key || !key->image) return;
    const Rect& rc = key->rc;
    // Restores the background first, which wipes the old mask and focus frame. Drawing straight
    // over them would leave a released key looking pressed.
    PaintSoftKeyboardUnder(nullptr, hwnd, rc);
    HDC hdc = GetClientDC(hwnd);
    if (!hdc) return;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // The layers go from bottom to top: caps picture, pressed mask, focus frame. A key can show
    // all three.
    if (key->code == SKEY_SHIFT && key->capsImage && g_SoftKbdCapsState == 1 && HasPixels(key->capsImage))
        FillBoxWithBitmapEx(hdc, rc.left, rc.top, w, h, key->capsImage, 0);
    if ((key->flags & SKF_PRESSED) && HasPixels(key->image)) FillBoxWithBitmapEx(hdc, rc.left, rc.top, w, h, key->image, 0);
    if (key->flags & SKF_FOCUSED) {
        SetPenColor(hdc, GetWindowElementColorEx(hwnd, WEC_WEC_FRAME_CONTROL_HILITE));
        // The right and bottom edges of rc lie outside the key, hence the -1: a key from 10 to 50
        // is framed from 10 to 49, so the next repaint of rc covers the whole frame.
        mg_Rectangle(hdc, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
    }
    mg_ReleaseDC(hdc);
    mg_InvalidateRect(hwnd, &rc, FALSE);
}

// ---- input -------------------------------------------------------------------------

void SoftKbdUnpress(SoftKey* key, HWND hwnd) {
    if (!key) return;
    // Runs before the redraw and for every key; it does nothing unless this key started the
    // repeat.
    StopRepeat(key);
    key->flags &= ~SKF_PRESSED;
    key->redraw(key, hwnd);
}

void SoftKbdFocusKey(SoftKeyboard* kbd, HWND hwnd, int index) {
    SoftKbdInputState& g = g_SoftKbdInput;
    // An index outside the key window, such as -1, means no key and simply clears the focus.
    SoftKey* key = index >= 0 && index < kbd->keyWin->count ? &kbd->keyWin->keys[index] : nullptr;
    // g.focused is shared by all keyboards, so this also takes the focus off a key of another one.
    // A key that loses focus stops repeating too.
    if (key != g.focused && g.focused) {
        SoftKey* old = g.focused;
        old->flags &= ~SKF_FOCUSED;
        StopRepeat(old);
        old->redraw(old, hwnd);
    }
    if (key && !(key->flags & SKF_FOCUSED)) {
        key->flags |= SKF_FOCUSED;
        key->redraw(key, hwnd);
    }
    g.focused = key;
    // The index is remembered per keyboard, unlike the pointer, and SoftKbdNavigate starts from
    // it.
    g.focusIndex[kbd->index] = key ? index : -1;
}

int SoftKbdKeyAction(SoftKeyboard* kbd, SoftKey* key, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SetAction(kbd, SKA_NONE);
    if (message == MSG_LBUTTONDOWN) {
        key->flags |= SKF_PRESSED;
        // Most keys act on release, so a press only shows the mask. Backspace acts on the press,
        // which lets it repeat.
        if (key->code != SKEY_BACKSPACE) {
            key->redraw(key, hwnd);
            return SKA_NONE;
        }
        SetAction(kbd, SKA_POST, MSG_INPUTCHAR, 127, 0);
        // Repeated presses arrive here with SKF_REPEAT already set: they post another 127 but
        // neither redraw the key nor start the repeat again.
        if (!(key->flags & SKF_REPEAT)) {
            key->redraw(key, hwnd);
            key->flags |= SKF_REPEAT;
            // The desktop sends the press again on every tick while the button is held.
            SetAutoRepeatMessage(hwnd, MSG_LBUTTONDOWN, wParam, lParam);
        }
        return SKA_POST;
    }
    if (key->code == SKEY_SHIFT) {
        // Shift toggles on release and stays on until pressed again. The whole keyboard is
        // repainted because the background may change with it, and the key is redrawn last, on
        // top.
        g_SoftKbdCapsState = g_SoftKbdCapsState == 1 ? 3 : 1;
        PaintSoftKeyboard(kbd, hwnd, 0, nullptr);
        mg_InvalidateRect(hwnd, nullptr, FALSE);
        SoftKbdUnpress(key, hwnd);
        return SKA_NONE;
    }
    SoftKbdUnpress(key, hwnd);
    switch (key->code) {
        case SKEY_PAGEDOWN: SetAction(kbd, SKA_POST, MSG_KEYDOWN, 106, 0); break;
        case SKEY_PAGEUP: SetAction(kbd, SKA_POST, MSG_KEYDOWN, 105, 0); break;
        case SKEY_TO_NUMBER:
        case SKEY_TO_PINYIN:
        case SKEY_TO_ENGLISH:
        case SKEY_TO_PUNCT: SetAction(kbd, SKA_SWITCH, message, static_cast<WPARAM>(key->code), lParam); break;
        case SKEY_TEXT_DOTS: SetAction(kbd, SKA_TEXT, 0, 0, 0, "..."); break;
        case SKEY_TEXT_WWW: SetAction(kbd, SKA_TEXT, 0, 0, 0, "www."); break;
        case SKEY_TEXT_COM: SetAction(kbd, SKA_TEXT, 0, 0, 0, ".com"); break;
        case SKEY_TEXT_CN: SetAction(kbd, SKA_TEXT, 0, 0, 0, ".cn"); break;
        // The press already posted the character; acting here as well would delete once more on
        // release.
        case SKEY_BACKSPACE: break;
        case SKEY_ENTER: SetAction(kbd, SKA_HIDE); break;
        default:
            if (key->flags & SKF_CHAR) {
                // For the English keyboard with caps on, 'a' (97) becomes 'A' (65). The later cast
                // to uint8_t keeps a negative char from widening into a huge WPARAM.
                int c = static_cast<signed char>(key->ch);
                if (g_SoftKbdCapsState == 1 && kbd->index == SKB_ENGLISH) c = toupper(c);
                SetAction(kbd, SKA_POST, MSG_INPUTCHAR, static_cast<WPARAM>(static_cast<uint8_t>(c)), 0);
            }
            break;
    }
    return kbd->action.code;
}

int SoftKbdNavigate(SoftKeyboard* kbd, HWND hwnd, int key) {
    const int count = kbd->keyWin->count;
    const int at = g_SoftKbdInput.focusIndex[kbd->index];
    int next;
    if (at < 0 || at >= count) {
        // With no focus yet, 103 and 105 (up and left) start at the last key, and 106 and 108
        // (right and down) at the first.
        next = key == 103 || key == 105 ? count - 1 : 0;
    } else {
        const SoftKey& k = kbd->keyWin->keys[at];
        // The neighbours are key indexes set up in InitKeyboard; one outside the range would clear
        // the focus.
        next = key == 103 ? k.up : key == 108 ? k.down : key == 105 ? k.left : k.right;
    }
    SoftKbdFocusKey(kbd, hwnd, next);
    return SKA_NONE;
}

int SoftKbdCommonInput(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       SoftKbdKeyProc keyAction) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SetAction(kbd, SKA_NONE);
    // A reference into the shared state, so assigning it updates the pressed key of this keyboard
    // only.
    SoftKey*& pressed = g.pressed[kbd->index];
    const bool views = kbd->index == SKB_ENGLISH || kbd->index == SKB_PINYIN;
    const int x = LowWord(lParam), y = HighWord(lParam);
    int index = -1;
    // The key window's rectangle is tested first, so a point outside it gives no key. The position
    // is decoded for every message, but the key-down branch does not use it.
    SoftKey* key = PtInRectXY(&kbd->keyWin->rc, x, y) ? kbd->keyWin->hitTest(kbd->keyWin, x, y, &index) : nullptr;
    switch (message) {
        case MSG_LBUTTONDOWN: {
            // Set even when the press misses the keys, so dragging onto a key with the button held
            // presses it.
            g.mouseDown = 1;
            if (!key) return SKA_NONE;
            const int code = keyAction(kbd, key, hwnd, MSG_LBUTTONDOWN, wParam, lParam);
            pressed = key;
            if (views) g.windowPressed = key;
            return code;
        }
        case MSG_MOUSEMOVE: {
            if (key) {
                if (key != g.focused) SoftKbdFocusKey(kbd, hwnd, index);
            } else if (g.focused) {
                SoftKbdFocusKey(kbd, hwnd, -1);
            }
            // With the button held, the press follows the pointer: the old key is released without
            // acting and the new one is pressed. Sliding from one letter to the next and letting
            // go types only the last. Moves within the same key stop here.
            if (!g.mouseDown || key == pressed) return SKA_NONE;
            if (pressed) SoftKbdUnpress(pressed, hwnd);
            pressed = nullptr;
            if (!key) return SKA_NONE;
            const int code = keyAction(kbd, key, hwnd, MSG_LBUTTONDOWN, wParam, lParam);
            pressed = key;
            if (views) g.windowPressed = key;
            return code;
        }
        case MSG_LBUTTONUP: {
            if (!g.mouseDown) return SKA_NONE;
            g.mouseDown = 0;
            if (!key) {
                // Letting go outside the keys cancels the press: the key is redrawn but its action
                // does not run.
                if (pressed) SoftKbdUnpress(pressed, hwnd);
                pressed = nullptr;
                return SKA_NONE;
            }
            const int code = keyAction(kbd, key, hwnd, MSG_LBUTTONUP, wParam, lParam);
            pressed = nullptr;
            return code;
        }
        case MSG_NCMOUSEMOVE:
            if (wParam != HT_OUT) return SKA_NONE;
            // The pressed and focused key are often the same; the second pass then finds the flags
            // cleared and only redraws. mouseDown is kept, so coming back with the button held
            // presses the key under the pointer.
            for (SoftKey* k : {pressed, g.focused}) {
                if (!k) continue;
                StopRepeat(k);
                k->flags &= ~(SKF_PRESSED | SKF_FOCUSED);
                k->redraw(k, hwnd);
            }
            pressed = nullptr;
            g.focused = nullptr;
            g.focusIndex[kbd->index] = -1;
            return SKA_NONE;
        case MSG_KEYDOWN:
            switch (wParam) {
                case 1:
                    mg_SendNotifyMessage(hwnd, MSG_IME_CLOSE, 0, 0);
                    return SKA_NONE;
                case 28: {
                    const int at = g.focusIndex[kbd->index];
                    if (at < 0 || at >= kbd->keyWin->count) return SKA_NONE;
                    const Rect& rc = kbd->keyWin->keys[at].rc;
                    // Packs the key's centre as y in the high word and x in the low. A key with
                    // left 10, top 20, right 50 and bottom 60 gives 40 << 16 | 30 = 2621470, which
                    // LowWord and HighWord split back into 30 and 40.
                    const LPARAM pt = static_cast<LPARAM>(((rc.top + rc.bottom) / 2) << 16 | ((rc.left + rc.right) / 2));
                    // Sends a press and a release, so the focused key takes the same path as a
                    // mouse click, whichever input handler the keyboard uses.
                    mg_SendNotifyMessage(hwnd, MSG_LBUTTONDOWN, 0, pt);
                    mg_SendNotifyMessage(hwnd, MSG_LBUTTONUP, 0, pt);
                    return SKA_NONE;
                }
                case 103:
                case 105:
                case 106:
                case 108:
                    return SoftKbdNavigate(kbd, hwnd, static_cast<int>(wParam));
                case SKEY_SWITCH:
                    // Switching is allowed only if this keyboard really has the key for the next
                    // one in the ring.
                    if (!FindSoftKeyByCode(kbd, SoftKbdSwitchCode(kbd))) return SKA_NONE;
                    SetAction(kbd, SKA_SWITCH, MSG_KEYDOWN, SKEY_SWITCH, 0);
                    return SKA_SWITCH;
                default:
                    return SKA_NONE;
            }
        default:
            return SKA_NONE;
    }
}
