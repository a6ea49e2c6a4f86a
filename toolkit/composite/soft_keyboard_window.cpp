// "Soft Key Window": the soft keyboard's pop-up main window, its thread, its
// placement next to the target control and the text it sends there.
#include <pthread.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app_services.h"
#include "backend/sc_interface.h"
#include "charset.h"
#include "combobox.h"
#include "cursor.h"
#include "edit.h"
#include "gal.h"
#include "keyboard_layout.h"
#include "gui.h"
#include "input_event.h"
#include "outputs.h"
#include "paint.h"
#include "toolkit/window/popup_thread.h"
#include "toolkit/composite/soft_keyboard_internal.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// The dialog codes posted to the target as the keyboard appears and disappears.
constexpr LPARAM kDlgCodeShown = EDIT_DLGCODE_INPUT, kDlgCodeHidden = EDIT_DLGCODE_IDLE;

// Null until MSG_CREATE has succeeded and again after MSG_CLOSE; the window procedure uses that to
// tell whether there is a keyboard to work with.
SoftKeyboardState* s_State;  // owned by the keyboard's thread
pthread_t s_Thread;
// Changes together with s_Window: while it is false, s_Window is HWND_INVALID.
bool s_ThreadRunning;
HWND s_Window = HWND_INVALID;

// Other GUI threads read and clear the input-busy word too.
void SetInputBusy(uint32_t value) { g_InputBusy = value; }

// The answer is only sure to last while the caller holds the registry's read lock, as a window of
// another thread may go right after the check.
bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID && mg_IsWindow(hwnd); }

// The target is a control of another thread: what is read of it (its style
// word, its parent, its class) is read under the window registry's read
// lock, so that its record cannot go between the check and the read.
DWORD TargetStyle(const SoftKeyboardState* st) {
    GuiRegistryRead registries;
    // A target that is gone reads as style 0, which means no restriction: DigitOnly is then false
    // and PinYinAllowed depends on the language alone.
    return Valid(st->target) ? GetWindowStyle(st->target) : 0;
}
bool IsEditNumberOnly(DWORD style) { return style & 0x200; }
bool IsEditNoPinYin(DWORD style) { return style & (0x4 | 0x100); }
bool IsEditPassword(DWORD style) { return style & 0x20; }
bool DigitOnly(const SoftKeyboardState* st) { return IsEditNumberOnly(TargetStyle(st)); }
bool PinYinAllowed(const SoftKeyboardState* st) {
    // The style is read once so that the three tests judge the same word, even if the target
    // changes or goes meanwhile.
    const DWORD style = TargetStyle(st);
    return IsImeLanguage() && !IsEditNumberOnly(style) && !IsEditNoPinYin(style) && !IsEditPassword(style);
}

HWND TargetParent(HWND target) {
    GuiRegistryRead registries;
    // The lock ends with the return, so the parent may be gone by the time it is used; HandleInput
    // checks it again before asking a combo box for its list.
    return Valid(target) ? mg_GetParent(target) : HWND_INVALID;
}

// Where the target edit sits: 0 alone, 1 and 3 to 5 in a combo box, 2 in an
// IP-address edit.
int HostKind(HWND target) {
    GuiRegistryRead registries;
    if (!Valid(target) || !IsControl(target)) return 0;
    HWND parent = mg_GetParent(target);
    if (!Valid(parent) || !IsControl(parent)) return 0;
    // The class name is compared while the read lock is still held, because the pointer belongs to
    // the window system and not to this function.
    const char* cls = mg_GetClassName(parent);
    if (!cls) return 0;
    if (strcasecmp(cls, "ipedit") == 0) return 2;
    if (strcasecmp(cls, "combobox") != 0) return 0;
    const DWORD style = GetWindowStyle(parent);
    // The order of the tests counts: style bit 0x4 gives 1 whatever the extended style says.
    // Without it, the extended bit leads to 4 or 5, chosen by 0x40, and a combo box with neither
    // 0x4 nor the extended bit is 3.
    if (style & 0x4) return 1;
    if (GetWindowExStyle(parent) & 0x10000000u) return style & 0x40 ? 5 : 4;
    return 3;
}

// Up, Down, Page Up, Page Down and Enter.
bool ListKey(WPARAM key) { return key == 103 || key == 108 || key == 104 || key == 109 || key == 28; }

// Posts instead of sending, so the keyboard's thread does not wait for the target's thread. With
// no valid target the message is dropped.
void PostToTarget(const SoftKeyboardState* st, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Valid(st->target)) mg_PostMessage(st->target, message, wParam, lParam);
}

// Posts one MSG_INPUTCHAR for each character, with its bytes packed from the lowest up. The bytes
// E4 B8 AD have a lead byte for three, so they go out as wParam 0xADB8E4 and lParam 0.
void SendUtf8AsInputChars(const SoftKeyboardState* st, const char* text, int length) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    for (int i = 0; i < length;) {
        const uint8_t b = p[i];
        // The lead byte alone decides the length; the bytes after it are taken as they come. The
        // forms of five and six bytes are accepted too.
        int n = b < 0x80 ? 1 : b >= 0xC0 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF7 ? 4
                              : b >= 0xF8 && b <= 0xFB ? 5 : b >= 0xFC && b <= 0xFD ? 6 : 0;
        if (n == 0) {  // a stray continuation byte or 0xFE/0xFF
            ++i;
            continue;
        }
        if (i + n > length) break;  // a character cut off at the end
        WPARAM w = 0;
        LPARAM l = 0;
        for (int k = 0; k < n; ++k) {
            // The first four bytes fill wParam and the fifth and sixth go to lParam, so a
            // character fits even where WPARAM has 32 bits.
            if (k < 4)
                w |= static_cast<WPARAM>(p[i + k]) << (8 * k);
            else
                l |= static_cast<LPARAM>(p[i + k]) << (8 * (k - 4));
        }
        PostToTarget(st, MSG_INPUTCHAR, w, l);
        i += n;
    }
}

// Takes the text strictly in pairs and puts the first byte in the low half: D6 D0 is posted as
// 0xD0D6. An odd byte at the end is paired with 0.
void SendDoubleByteCodes(const SoftKeyboardState* st, const char* text, int length) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    for (int i = 0; i < length; i += 2) {
        const unsigned second = i + 1 < length ? p[i + 1] : 0;
        const unsigned code = second << 8 | p[i];
        PostToTarget(st, MSG_INPUTCHAR, code, 0);
        printf("send local zhcn/zhtw code, wDByte = %x\n", code);
    }
}

// Picks the form in which text leaves. Letters mode goes by the language's character set and
// ignores outputForm; the other mode goes by outputForm, where 1 converts to UTF-8, 0 sends byte
// pairs and another value sends nothing.
void SendSoftKeyboardText(const SoftKeyboardState* st, const char* text, int length) {
    if (!text || length < 1) return;
    if (st->mode == SKB_MODE_LETTERS) {
        gui_app_services().gui_output_ctx_select(g_CurOutput);
        VoutCfg cfg{};
        sc_if_get_vout_cfg(&cfg);
        // The language's character set is the application's to tell.
        if (gui_app_services().gui_lang_charset_id(LanguageCodeToId(cfg.language)) == 22) {
            SendUtf8AsInputChars(st, text, length);
        } else {
            // The cast to uint8_t stops a byte above 0x7F from being sign-extended: 0xE9 must
            // arrive as 0xE9 and not as a value with its upper bits set.
            for (int i = 0; i < length; ++i) PostToTarget(st, MSG_INPUTCHAR, static_cast<uint8_t>(text[i]), 0);
        }
        return;
    }
    if (st->outputForm == 1) {
        char utf8[1024];
        int out = 0;
        // If the conversion fails nothing is posted, so the target gets no part of the text.
        if (ConvertCharsetToUTF8(text, length, utf8, sizeof utf8, &out, 17) == 0) {
            utf8[out] = '\0';
            SendUtf8AsInputChars(st, utf8, out);
        }
    } else if (st->outputForm == 0) {
        SendDoubleByteCodes(st, text, length);
    }
}

// Puts the window below the target, 2 pixels apart and with left edges in line, unless an edit
// control asks for another side or the screen has no room. Without target information the window
// stays where it is.
void PlaceSoftKeyboard(HWND hwnd, const SoftKeyboardState* st) {
    ImeTargetInfo info{};
    if (GetIMETargetInfo(&info) != 0) return;
    Rect own{};
    mg_GetWindowRect(hwnd, &own);
    const int w = own.right - own.left, h = own.bottom - own.top;
    const Rect& t = info.rcTarget;
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    int x = t.left, y = t.bottom + 2;
    bool edit = false;
    {
        // The block ends the read lock before the mg_SendMessage below. That call waits for the
        // target's thread, which may itself need the registry, so holding the lock across it could
        // block both.
        GuiRegistryRead registries;
        const char* cls = Valid(st->target) ? mg_GetClassName(st->target) : nullptr;
        edit = cls && (strcasecmp(cls, "sledit") == 0 || strcasecmp(cls, "edit") == 0);
    }
    if (edit) {
        // The edit control names the side: 1 is left, 2 above, 4 right, and another answer keeps
        // the place below.
        switch (mg_SendMessage(st->target, SLEDIT_GETIMESIDE, 0, 0)) {
            case 1: x = t.left - w - 2, y = t.top; break;
            case 2: x = t.left, y = t.top - h - 2; break;
            case 4: x = t.right + 2, y = t.top; break;
            default: break;
        }
    }
    // Pulls the window back from the right edge, 32 pixels further on a CVBS output. With a screen
    // 1280 wide, w = 300 and x = 1100 the end would be 1400, so x becomes 980, or 948 on CVBS.
    if (x + w > screen.cx) x = screen.cx - w - (IsCvbsOutput(g_CurOutput) ? 32 : 0);
    // With no room at the bottom the window goes above the target: on a screen 720 high, a target
    // from 600 to 640 and h = 180 give y = 642, which would end at 822, so y becomes 418.
    if (y + h > screen.cy) y = t.top - h - 2;
    mg_MoveWindow(hwnd, x, y, w, h, TRUE);
}

// Shows or hides the keyboard and tells the target, and the control around it where there is one.
// A call that asks for the present state does nothing unless force is set, so a repeated show does
// not load, place or post again.
void ShowSoftKeyboard(HWND hwnd, SoftKeyboardState* st, int show, WPARAM force) {
    if (!st || (st->shown == show && !force)) return;
    // Has to come before the window is shown, since showing it leads to painting, which needs the
    // images.
    if (show) EnsureSoftKeyboardImages();
    st->shown = show;
    ResetSoftKbdInputState();
    const int kind = HostKind(st->target);
    HWND parent = kind ? TargetParent(st->target) : 0;
    if (!show) {
        PostToTarget(st, MSG_SETDLGCODE, 0, kDlgCodeHidden);
        // The edit inside an IP-address control is not alone in handling dialog codes, so its
        // parent is given the same code.
        if (kind == 2) mg_PostMessage(parent, MSG_SETDLGCODE, 0, kDlgCodeHidden);
        // For combo kinds 4 and 5 hiding also posts key 1 to the combo box itself.
        if (kind == 4 || kind == 5) mg_PostMessage(parent, MSG_KEYDOWN, 1, 0);
        SetInputBusy(0);
        st->keyboard->reset(st->keyboard);
    } else {
        // Placed while still hidden, so the window does not appear at its old position first. When
        // this status is not 1 the window keeps its present place.
        if (GetIMEStatus(2) == 1) PlaceSoftKeyboard(hwnd, st);
        PostToTarget(st, MSG_SETDLGCODE, 0, kDlgCodeShown);
        if (kind == 2) mg_PostMessage(parent, MSG_SETDLGCODE, 0, kDlgCodeShown);
        SetInputBusy(1);
    }
    mg_ShowWindow(hwnd, show ? MG_SW_SHOW : MG_SW_HIDE);
    // The images go only after the window is hidden; dropped earlier, a repaint in between would
    // find them empty or read them in again.
    if (!show) DropSoftKeyboardImages();
}

void Redraw(HWND hwnd) {
    // The keyboard is painted by the erase message, not by MSG_PAINT, so it is called directly
    // here with a zero HDC and no rectangle. The invalidation then passes FALSE, as the background
    // needs no second erase.
    InvokeWindowProc(hwnd, MSG_ERASEBKGND, 0, 0);
    mg_InvalidateRect(hwnd, nullptr, FALSE);
}

// Goes to the requested keyboard; a request the switch table has no entry
// for goes straight to the requested keyboard.
void SwitchKeyboard(SoftKeyboardState* st, int request) {
    // The keyboard being left is reset while st->keyboard still points to it; after the pointer
    // moves it would be the new one that is reset.
    st->keyboard->reset(st->keyboard);
    if (st->index > SKB_PINYIN) st->index = SKB_PINYIN;
    // The table is looked up by the present keyboard and the requested one, and its entry may name
    // a keyboard other than the request. The index and the keyboard pointer must change together,
    // because Status and SwitchByKey go by the index and the input goes by the pointer.
    int next = g_SoftKbdSwitchTable[st->index][request];
    if (next < 0) next = request;
    st->index = next;
    st->keyboard = g_SoftKeyboards[next];
}

// Turns a switch key into a keyboard request. Both the general SKEY_SWITCH and the keys that name
// a keyboard pass the same checks below, and a refused request returns before the mode or the
// keyboard has changed.
void SwitchByKey(HWND hwnd, SoftKeyboardState* st, const SoftKbdAction& action) {
    int code = 0;
    if (action.message == MSG_KEYDOWN && action.wParam == SKEY_SWITCH) {
        // The general key goes round: English, number, punctuation, PinYin and back to English.
        // PinYin is left out where it is not allowed, and a digits-only target gets code 0 on the
        // number keyboard, which ends in the default case and stays there.
        switch (st->index) {
            case SKB_ENGLISH: code = SKEY_TO_NUMBER; break;
            case SKB_NUMBER: code = DigitOnly(st) ? 0 : SKEY_TO_PUNCT; break;
            case SKB_PUNCT: code = PinYinAllowed(st) ? SKEY_TO_PINYIN : SKEY_TO_ENGLISH; break;
            default: code = SKEY_TO_ENGLISH; break;
        }
    } else {
        code = static_cast<int>(action.wParam);
    }
    int request;
    switch (code) {
        case SKEY_TO_ENGLISH:
            if (DigitOnly(st)) return;
            request = SKB_ENGLISH;
            break;
        case SKEY_TO_NUMBER: request = SKB_NUMBER; break;
        case SKEY_TO_PUNCT:
            if (DigitOnly(st)) return;
            request = SKB_PUNCT;
            break;
        case SKEY_TO_PINYIN:
            if (!PinYinAllowed(st)) return;
            request = SKB_PINYIN;
            break;
        default: return;
    }
    st->mode = request == SKB_PINYIN ? SKB_MODE_PINYIN : SKB_MODE_LETTERS;
    SwitchKeyboard(st, request);
    // The input state holds pointers to pressed and focused keys of the keyboard just left, so it
    // is reset before the new one is drawn.
    ResetSoftKbdInputState();
    Redraw(hwnd);
}

// Decides who gets an input message: the target, its combo box, nobody, or the current keyboard.
// When it is the keyboard, its handler fills kbd->action and returns a code, and the switch at the
// end carries that action out.
void HandleInput(HWND hwnd, SoftKeyboardState* st, UINT message, WPARAM wParam, LPARAM lParam) {
    SoftKeyboard* kbd = st->keyboard;
    if ((message == MSG_LBUTTONDOWN || message == MSG_LBUTTONUP) && g_SoftKbdInput.windowPressed) {
        SoftKey* key = g_SoftKbdInput.windowPressed;
        // Cleared before the redraw, so the key is released once only. This runs on button down as
        // well as up, which frees a key whose own release never arrived.
        g_SoftKbdInput.windowPressed = nullptr;
        key->flags &= ~SKF_PRESSED;
        key->redraw(key, hwnd);
    }
    const int kind = HostKind(st->target);
    // A chord with Ctrl (select all, copy, cut, paste) is no key of the
    // keyboard's: it is the field's, as if the keyboard were not up.
    if (message == MSG_KEYDOWN && wParam != 1 && (static_cast<DWORD>(lParam) & (KS_LEFTCTRL | KS_RIGHTCTRL))) {
        // In an IP-address edit the keys go to the parent control, here and for SKA_POST below,
        // and not to the single field.
        if (kind == 2)
            mg_PostMessage(TargetParent(st->target), message, wParam, lParam);
        else
            PostToTarget(st, message, wParam, lParam);
        return;
    }
    if (message == MSG_KEYDOWN && wParam != 1) {
        // Beside an editable combo box's open list the keys that walk and
        // pick a list are the list's: they go to the combo box.
        if ((kind == 4 || kind == 5) && ListKey(wParam)) {
            const HWND combo = TargetParent(st->target);
            // The list may close at any moment, so the combo box is asked each time instead of
            // keeping a flag here. The question waits for an answer; the key itself is only
            // posted.
            if (Valid(combo) && mg_SendMessage(combo, COMBOBOX_ISLISTVISIBLE, 0, 0) != 0) {
                mg_PostMessage(combo, MSG_KEYDOWN, wParam, lParam);
                return;
            }
        }
        // Keys the list did not take are dropped for kind 4, and for kind 5 only while the list is
        // open. Key 1 skips this whole block, so it still reaches the keyboard, as mouse messages
        // do.
        if (kind == 4) return;
        if (kind == 5 && mg_SendMessage(TargetParent(st->target), COMBOBOX_ISLISTVISIBLE, 0, 0) != 0) return;
    }
    switch (kbd->input(kbd, hwnd, message, wParam, lParam)) {
        case SKA_POST:
            if (kind == 2)
                mg_PostMessage(TargetParent(st->target), kbd->action.message, kbd->action.wParam, kbd->action.lParam);
            else
                PostToTarget(st, kbd->action.message, kbd->action.wParam, kbd->action.lParam);
            break;
        case SKA_TEXT:
        case SKA_CANDIDATE:
            // The text is not passed along: the MSG_IME_SENDTEXT handler reads it from the current
            // keyboard's action, so the keyboard must not be switched or reset in between.
            if (GetIMEStatus(1) == 1)
                InvokeWindowProc(hwnd, MSG_IME_SENDTEXT, 0, 0);
            else
                printf("IME_STATUS_ENABLED == FALSE\n");
            break;
        // The action belongs to the old keyboard, which the switch resets; SwitchByKey has read
        // what it needs from it by then.
        case SKA_SWITCH: SwitchByKey(hwnd, st, kbd->action); break;
        case SKA_HIDE: ShowSoftKeyboard(hwnd, st, 0, 0); break;
        default: break;
    }
}

// Changes one setting by item number; Status reads the same items 3, 4, 7 and 8 back. Values
// outside an item's range are ignored, except for item 4, which is stored as given.
void SetMode(HWND hwnd, SoftKeyboardState* st, WPARAM item, LPARAM value) {
    switch (item) {
        case 3:
            if (value == 3) {
                printf("not implemented\n");
            } else if (value == 0) {
                printf("error \n");
            } else if ((value == 1 || value == 2) && st->mode != value) {
                st->mode = static_cast<int>(value);
                SwitchKeyboard(st, value == 2 ? SKB_PINYIN : SKB_ENGLISH);
            }
            break;
        case 4: st->outputForm = static_cast<int>(value); break;
        case 7:
            // Asking for the keyboard already in use changes nothing, which spares a reset and a
            // redraw.
            if (value < 0 || value > 3 || value == st->index) break;
            if (value == 3 && !IsImeLanguage()) break;
            st->mode = value == 3 ? SKB_MODE_PINYIN : SKB_MODE_LETTERS;
            SwitchKeyboard(st, static_cast<int>(value));
            Redraw(hwnd);
            ResetSoftKbdInputState();
            break;
        case 8: {
            // Only these two keyboards have a shift key in their tables.
            if (st->index != SKB_ENGLISH && st->index != SKB_PINYIN) break;
            SoftKey* shift = FindSoftKeyByCode(st->keyboard, SKEY_SHIFT);
            // Maps the value to the stored caps state: 1 becomes 1, 0 becomes 3, and anything else
            // becomes 0, which the next line turns away. Status reports caps as state != 3, so
            // setting 0 stores 3 and reads back as 0.
            const int caps = value == 1 ? 1 : value == 0 ? 3 : 0;
            if (!shift || !caps || caps == g_SoftKbdCapsState) break;
            g_SoftKbdCapsState = caps;
            shift->redraw(shift, hwnd);
            break;
        }
        default: break;
    }
}

LRESULT Status(const SoftKeyboardState* st, WPARAM item) {
    switch (item) {
        case 3: return st->mode;
        case 4: return st->outputForm;
        case 5: return 1;
        case 6: return st->shown;
        case 7: return st->index;
        case 8: return g_SoftKbdCapsState != 3;
        default: return 0;
    }
}

// Works in two stages. The first switch takes the messages that may come without a state, such as
// creation and erasing; the second is reached only once the keyboards exist, so its cases use st
// without a check.
LRESULT SoftKeyboardWinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SoftKeyboardState* st = s_State;
    switch (message) {
        case MSG_PRECREATE:
            // Registered before MSG_CREATE runs, which is why each failing path there has to
            // unregister the window again.
            RegisterIMEWindow(hwnd);
            return 0;
        case MSG_CREATE:
            st = static_cast<SoftKeyboardState*>(calloc(1, sizeof(SoftKeyboardState)));
            if (!st) {
                printf("Fail to calloc SOFTKBD data.\n");
                UnregisterIMEWindow(hwnd);  // the desktop must not keep a window never made
                return -1;
            }
            st->mode = SKB_MODE_LETTERS;
            st->outputForm = 1;
            st->keyboard = CreateSoftKeyboards();
            if (!st->keyboard) {
                printf("Soft Key Window init failed\n");
                // Creation may have stopped halfway, so what was built is taken down before the
                // state is freed.
                DestroySoftKeyboards();
                free(st);
                UnregisterIMEWindow(hwnd);
                return -1;
            }
            // Published last: an erase message that arrives during creation sees null and paints
            // nothing, instead of meeting a state without a keyboard.
            s_State = st;
            return 0;
        case MSG_CLOSE:
            // The desktop lets go of the window first, before its state goes away. s_State is null
            // by the time the window is destroyed, so messages sent by the destruction take the
            // default path.
            UnregisterIMEWindow(hwnd);
            DestroySoftKeyboards();
            free(s_State);
            s_State = nullptr;
            DestroyMainWindow(hwnd);
            mg_PostQuitMessage(hwnd);
            return 0;
        case MSG_ERASEBKGND:
            if (st) st->keyboard->paint(st->keyboard, hwnd, static_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_PAINT:
            // Only marks the area as painted; the drawing was done by the erase message.
            EndPaint(hwnd, mg_BeginPaint(hwnd));
            return 0;
        default:
            break;
    }
    if (!st) return DefaultMainWinProc(hwnd, message, wParam, lParam);
    switch (message) {
        case MSG_IME_SHOW:
            ShowSoftKeyboard(hwnd, st, 1, wParam);
            return 0;
        case MSG_IME_CLOSE:
            ShowSoftKeyboard(hwnd, st, 0, wParam);
            return 0;
        case MSG_IME_SETMODE:
            SetMode(hwnd, st, wParam, lParam);
            return 0;
        case MSG_DESKTOP_IME_STATUS:
            return Status(st, wParam);
        case MSG_IME_SETTARGET:
            // The keyboard's own window is refused as a target, else the text it posts would come
            // back to itself.
            if (wParam != hwnd) st->target = wParam;
            return 0;
        case MSG_IME_GETTARGET:
            return static_cast<LRESULT>(st->target);
        case 346:
            return 1;
        case MSG_IME_TARGETINFO:
            return 0;
        case MSG_IME_SENDTEXT: {
            const char* text = st->keyboard->action.text;
            // A null text gives length 0, which SendSoftKeyboardText turns away along with an
            // empty one.
            SendSoftKeyboardText(st, text, text ? static_cast<int>(strlen(text)) : 0);
            return 0;
        }
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONUP:
        case MSG_MOUSEMOVE:
        case MSG_NCMOUSEMOVE:
        case MSG_KEYDOWN:
            HandleInput(hwnd, st, message, wParam, lParam);
            return 0;
        case MSG_INPUTCHAR:
            // Characters that reach this window from elsewhere are passed on unchanged, without
            // the conversion that the keyboard's own text goes through.
            if (Valid(st->target)) mg_SendNotifyMessage(st->target, MSG_INPUTCHAR, wParam, lParam);
            return 0;
        default:
            return DefaultMainWinProc(hwnd, message, wParam, lParam);
    }
}

void FillSoftKeyboardCreateInfo(MainWindowCreateInfo& info) {
    info = MainWindowCreateInfo{};
    info.dwStyle = 0x80000000u;
    info.dwExStyle = EXSTYLE_TOPMOST;
    info.spCaption = "Soft Key Window";
    info.hCursor = GetSystemCursor(0);
    info.hHosting = __mg_hwnd_desktop;
    info.MainWindowProc = SoftKeyboardWinProc;
    // Starts centred at the bottom of the screen: with a screen 1280 wide and a keyboard 300 wide
    // it spans 490 to 790. PlaceSoftKeyboard may move it when it is shown.
    info.lx = (g_rcScr.right - SOFTKBD_WIDTH) / 2;
    info.ty = g_rcScr.bottom - SOFTKBD_HEIGHT;
    info.rx = (g_rcScr.right + SOFTKBD_WIDTH) / 2;
    info.by = g_rcScr.bottom;
    info.iBkColor = SysPixelIndex[15];
}

// The soft-keyboard thread's own step, run on the new thread before its
// message loop: the window made.
HWND SoftKeyboardThread(void) {
    MainWindowCreateInfo info;
    FillSoftKeyboardCreateInfo(info);
    // Creating the window on this thread makes the thread its owner, so its messages, and with
    // them s_State, are handled here.
    return CreateMainWindow(&info);
}

}  // namespace

// Safe to repeat: while the thread runs, the existing window is returned. After a failed start
// nothing has been recorded, so a later call tries again.
HWND StartSoftKeyboardThread(void) {
    if (s_ThreadRunning) return s_Window;
    const HWND hwnd = StartPopupThread(&s_Thread, SoftKeyboardThread, true, nullptr);
    if (hwnd == HWND_INVALID) return HWND_INVALID;
    s_ThreadRunning = true;
    s_Window = hwnd;
    return s_Window;
}

void StopSoftKeyboardThread(void) {
    if (!s_ThreadRunning) return;
    StopPopupThread(s_Thread, s_Window);
    s_ThreadRunning = false;
    s_Window = HWND_INVALID;
    // Comes after the thread has been told to stop, since painting on that thread uses the images.
    FreeSoftKeyboardImages();
}
