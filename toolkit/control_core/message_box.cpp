// The message box: a template of buttons, an icon static and a text static
// built around the text, run as a modal dialog by MessageBoxProc.
#include "message_box.h"

#include <cstdio>
#include <initializer_list>

#include "app_services.h"
#include "control_helpers.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

// Whether a message box disabled the container; nested boxes share it, as
// they share the box state (dialog.h). Used on the GUI threads only.
bool g_ContainerDisabledByBox = false;

struct ButtonSpec {
    const char* text;
    int id;
};

// The button sets by type & 7, left to right.
struct ButtonSet {
    // Only the first count entries of buttons are valid; the rest have null text and id 0 and must
    // not be read as buttons.
    int count;
    ButtonSpec buttons[3];
};
constexpr ButtonSet kButtonSets[8] = {
    {1, {{"OK", IDOK}, {}, {}}},
    {2, {{"OK", IDOK}, {"Cancel", IDCANCEL}, {}}},
    {2, {{"Yes", IDYES}, {"No", IDNO}, {}}},
    {2, {{"Retry", IDRETRY}, {"Cancel", IDCANCEL}, {}}},
    {3, {{"Abort", IDABORT}, {"Retry", IDRETRY}, {"Ignore", IDIGNORE}}},
    {3, {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}}},
    {0, {{}, {}, {}}},
    {0, {{}, {}, {}}},
};

struct IconSpec {
    const char* captionKey;
    const char* bitmap;  // null: no icon
};
// An icon value matching no case still gets the "mb_info" caption but a null bitmap, so the box is
// laid out without an icon.
IconSpec IconOf(DWORD type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP:
            return {"mb_err", "icon_failed"};
        case MB_ICONQUESTION:
            return {"mb_question", "icon_help"};
        case MB_ICONEXCLAMATION:
            return {"mb_attention", "icon_warning"};
        case MB_ICONINFORMATION:
            return {"mb_info", "icon_excalmatory"};
        default:
            return {"mb_info", nullptr};
    }
}

// A layout entry; a missing one counts as all 0.
struct Entry {
    int x = 0, y = 0, w = 0, h = 0;
    const char* caption = "";
};
// Copies the numbers but keeps the caption pointer of the resource entry. The caption is never
// null: "" stands in when the entry or its caption is missing.
Entry LayoutEntry(const char* section, const char* key) {
    Entry e;
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(section, key, &info) && info) {
        e.x = info->x, e.y = info->y, e.w = info->w, e.h = info->h;
        if (info->caption) e.caption = info->caption;
    }
    return e;
}

const char* CommonsCaption(const char* key) {
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo("commons", key, &info) && info && info->caption) return info->caption;
    return "";
}

// The height is kept in the y field of its layout entry. mg_MessageBox adds it below the body and
// EraseBox draws its line by it, so both must read the same value.
int BandHeight() { return LayoutEntry("commons", "btn_bg_height").y; }

bool HasChild(HWND box, int id) { return mg_GetDlgItem(box, id) != 0; }

// The box's buttons show focus on their face, as every dialog's push
// buttons do: their caption keeps the normal text colour in every state.
void KeepCaptionColours(HWND box, DWORD type) {
    // type must be the value the box was created with, or ids of another button set would be
    // looked up.
    const ButtonSet& set = kButtonSets[type & MB_TYPEMASK];
    for (int i = 0; i < set.count; ++i) {
        const HWND button = mg_GetDlgItem(box, set.buttons[i].id);
        if (button && button != HWND_INVALID)
            SetWindowElementColorEx(button, WEC_FC_CONTROL_HILITE, GetWindowElementColorEx(button, WEC_FC_CONTROL_NORMAL));
    }
}

void EndBox(HWND box, int id) {
    // The container is found through the box, so it is enabled again before the dialog is ended.
    SetMsgBoxState(0);
    DisableMsgBoxContainer(box, 1);
    mg_EndDialog(box, id);
}

// The text's size when laid out in a box of the given width, in the system
// font the box uses on this output.
Size MeasureText(const char* text, int width, bool rtl) {
    // The same choice as the last branch of ChooseCtrlFontByStyle, fallback included. Changing
    // only one of them would measure the text in another font than that helper picks.
    LogFont* font = g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 5];
    if (!font) font = g_SysLogFont[1] ? g_SysLogFont[1] : g_SysLogFont[0];
    LogFont* old = SelectFont(HDC_SCREEN, font);
    // Starts one line high; the call below writes the extent of the laid-out text back into rc,
    // from which the size is read.
    Rect rc{0, 0, width, GetFontHeight(HDC_SCREEN)};
    DrawTextEx2(HDC_SCREEN, text ? text : "", -1, &rc, 0, rtl ? 1110 : 1108, nullptr);
    // The screen DC is shared, so its former font has to be put back.
    SelectFont(HDC_SCREEN, old);
    return Size{rc.right - rc.left, rc.bottom - rc.top};
}

void EraseBox(HWND box, HDC given, const Rect* area) {
    HDC hdc = given ? given : GetClientDC(box);
    if (!hdc) return;
    Rect client;
    mg_GetClientRect(box, &client);
    Rect fill = client;
    if (area) {
        // The given rectangle is in screen coordinates.
        Rect rc = *area;
        ScreenToClientRect(box, &rc);
        // Without an overlap the fill becomes empty, while the line below is still drawn.
        if (!mg_IntersectRect(&fill, &client, &rc)) fill = Rect{0, 0, 0, 0};
    }
    SetBrushColor(hdc, SysPixelIndex[15]);
    FillBox(hdc, fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top);
    SetPenColor(hdc, GalRGB2Pixel(g_ScreenSurface->format, 232, 232, 232));
    // The line marks the top of the button band, measured from the bottom of the client area: with
    // a bottom of 260 and a band of 60 it lies on row 200.
    const int y = client.bottom - BandHeight();
    MoveTo(hdc, 0, y);
    mg_LineTo(hdc, client.right - 1, y);
    if (!given) mg_ReleaseDC(hdc);
}

}  // namespace


// Writes the terminal's bell character and flushes at once, as stdout may be buffered. Returns 0,
// or EOF when the flush fails; the argument is ignored.
int mg_MessageBeep(DWORD) {
    std::fputc(7, stdout);
    return std::fflush(stdout);
}

// Flag 0 disables the container and any other value enables it again. The container is the window
// hosting the box's owner; when that chain breaks, the desktop is tried. Nothing happens unless it
// has EXSTYLE_HOSTREDIRECT.
void DisableMsgBoxContainer(HWND box, int flag) {
    const HWND owner = mg_IsWindow(box) ? GetHosting(box) : 0;
    HWND container = owner && owner != HWND_INVALID && IsMainWindow(owner) ? GetHosting(owner) : __mg_hwnd_desktop;
    if (!container || container == HWND_INVALID) container = __mg_hwnd_desktop;
    if (!IsValidHandle(container) || !(WinRecord(container)->exStyle & EXSTYLE_HOSTREDIRECT)) return;
    if (flag == 0) {
        g_ContainerDisabledByBox = mg_IsWindowEnabled(container);
        if (g_ContainerDisabledByBox) mg_EnableWindow(container, FALSE);
    } else if (g_ContainerDisabledByBox) {
        mg_EnableWindow(container, TRUE);
        g_ContainerDisabledByBox = false;
    }
}

// Needs t->w and t->h to be final, since every alignment but the top-left one is computed from
// them.
void PlaceMessageBox(HWND owner, DialogTemplate* t, DWORD type) {
    Rect area{0, 0, 1920, 1080};
    if (IsCvbsOutput(g_CurOutput)) area = Rect{0, 0, 704, 480};
    if (type & MB_BASEDONPARENT) {
        area = Rect{0, 0, 0, 0};
        if (mg_IsWindow(owner)) mg_GetWindowRect(owner, &area);
    }
    switch (type & MB_ALIGNMASK) {
        case MB_ALIGNTOPLEFT:
            t->x = area.left, t->y = area.top;
            break;
        case MB_ALIGNBTMLEFT:
            t->x = area.left, t->y = area.bottom - t->h;
            break;
        case MB_ALIGNTOPRIGHT:
            t->x = area.right - t->w, t->y = area.top;
            break;
        case MB_ALIGNBTMRIGHT:
            t->x = area.right - t->w, t->y = area.bottom - t->h;
            break;
        default:
            // Centres the box in the area: a width of 600 in an area from 0 to 1920 gives x = 660.
            t->x = area.left + (area.right - t->w - area.left) / 2;
            t->y = area.top + (area.bottom - t->h - area.top) / 2;
            break;
    }
    // The area may be larger than the real screen, so the box is pulled back afterwards. A box 400
    // wide aligned right in 1920 starts at 1520; on a screen ending at 1280 it moves to 880.
    if (t->x + t->w > g_rcScr.right) t->x = g_rcScr.right - t->w;
    if (t->y + t->h > g_rcScr.bottom) t->y = g_rcScr.bottom - t->h;
}

int mg_MessageBox(HWND owner, const char* text, const char* caption, DWORD type) {
    const ButtonSet& set = kButtonSets[type & MB_TYPEMASK];
    const IconSpec icon = IconOf(type);
    const Entry win = LayoutEntry("dialog_ctl_info", "msg_box_win");
    Entry iconPos = LayoutEntry("dialog_ctl_info", "msg_box_icon");
    const Entry textPos = LayoutEntry("dialog_ctl_info", "msg_box_text");
    const Entry gap = LayoutEntry("dialog_ctl_info", "msg_box_bottongap");
    const Entry btn = LayoutEntry("dialog_ctl_info", "msgbox_btn");
    const int band = BandHeight();
    const int W = win.w;

    // Five slots are the maximum needed: three buttons, an icon and a text. The arrays can be
    // locals because the modal call at the end returns only after the dialog is over.
    CtrlTemplate controls[5]{};
    DialogTemplate t{};
    t.dwStyle = 0xB0400000u;
    t.dwExStyle = 0x20000000u;
    t.caption = caption ? caption : CommonsCaption(icon.captionKey);
    t.controls = controls;

    int n = 0;
    // Buttons must take the first slots, because the loop that places them later addresses them by
    // the same index.
    for (int i = 0; i < set.count; ++i, ++n) {
        CtrlTemplate& c = controls[n];
        c.class_name = "button";
        c.dwStyle = i == 0 ? 0x8038000u : 0x8018000u;
        c.dwExStyle = 0xF00000u;
        c.id = set.buttons[i].id;
        const char* english = (c.id == IDCANCEL && (type & MB_CANCELASPREVIOUS)) ? "Previous" : set.buttons[i].text;
        c.caption = CommonsCaption(GetSysText(english));
    }

    // Without a bitmap the sizes stay 0 and no icon control is made, so the text moves left by the
    // icon's width.
    const Bitmap* iconBmp = icon.bitmap ? GetStockBitmapOfOutput(icon.bitmap, g_CurOutput, 0, 0) : nullptr;
    const int iconW = iconBmp ? static_cast<int>(iconBmp->bmWidth) : 0;
    const int iconH = iconBmp ? static_cast<int>(iconBmp->bmHeight) : 0;
    CtrlTemplate* iconCtl = nullptr;
    if (iconBmp) {
        iconCtl = &controls[n++];
        iconCtl->class_name = "static";
        iconCtl->dwStyle = 0x803000Eu;
        iconCtl->dwExStyle = EXSTYLE_TRANSPARENT;
        iconCtl->caption = "Hello";
        iconCtl->dwAddData = reinterpret_cast<DWORD_PTR>(iconBmp);
        iconCtl->w = iconW;
        iconCtl->h = iconH;
    }

    const bool rtl = gui_app_services().gui_lang_is_rtl() != 0;
    // The layout width less the icon, the space before it (iconPos.x), the gap after it
    // (iconPos.w) and the margin right of the text (textPos.w). The gaps count even when there is
    // no icon.
    const int textBoxW = W - iconW - textPos.w - iconPos.w - iconPos.x;
    const Size textSize = MeasureText(text, textBoxW, rtl);
    // The body is as high as the taller of text and icon, each with its margin above and below.
    // With a text of 30 and margin 20 it is 70. An icon of 64 with margin 10 raises it to 84, and
    // the text is centred at y = 27. An icon of 40 leaves it at 70 and is itself centred at y =
    // 15.
    int body = 2 * textPos.y + textSize.cy;
    if (iconBmp) {
        if (iconH + 2 * iconPos.y > body)
            body = iconH + 2 * iconPos.y;
        else
            iconPos.y = (body - iconH) / 2;
        iconCtl->x = iconPos.x;
        iconCtl->y = iconPos.y;
    }

    CtrlTemplate& textCtl = controls[n++];
    textCtl.class_name = "static";
    textCtl.dwStyle = rtl ? 0x8030402u : 0x8030400u;
    textCtl.dwExStyle = EXSTYLE_TRANSPARENT;
    textCtl.x = iconPos.x + iconW + iconPos.w;
    textCtl.y = (body - textSize.cy) / 2;
    textCtl.w = textSize.cx;
    textCtl.h = textSize.cy;
    textCtl.caption = text ? text : "";
    // Set after all controls are added; unused slots at the end of the array are not counted.
    t.controlnr = n;

    const int border = GetMainWinMetric(WMM_BORDER);
    const int captionY = GetMainWinMetric(WMM_CAPTIONY);
    t.w = W + 2 * border;
    t.h = body + border + captionY + band;
    for (int i = 0; i < set.count; ++i) {
        CtrlTemplate& c = controls[i];
        // Counts back from the right, leaving one gap after each button. With a right limit of
        // 400, two buttons of 100 and a gap of 10, they start at 180 and 290.
        c.x = t.w - border - (set.count - i) * (btn.w + gap.h);
        // Border and caption cancel out against t.h, leaving a position centred in the band. With
        // a body of 200, a band of 60 and a button height of 40, y is 210, ten below the top of
        // the band.
        c.y = t.h - (band - btn.h) / 2 - border - captionY - btn.h;
        c.w = btn.w;
        c.h = btn.h;
    }

    PlaceMessageBox(owner, &t, type);
    // type travels as the dialog's parameter and reaches MessageBoxProc as lParam of
    // MSG_INITDIALOG.
    return mg_DialogBoxIndirectParam(&t, owner, MessageBoxProc, static_cast<LPARAM>(type));
}

LRESULT MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_INITDIALOG:
            // lParam is the type given to mg_MessageBox; it names the button set whose colours are
            // adjusted.
            KeepCaptionColours(box, static_cast<DWORD>(lParam));
            if (HWND first = GetFirstPushButton(box)) SetFocusChild(first);
            DisableMsgBoxContainer(box, 0);
            HideImeWindow();
            SetMsgBoxState(1);
            SetWindowAdditionalData(box, static_cast<DWORD_PTR>(lParam));
            return 0;
        case MSG_ERASEBKGND:
            EraseBox(box, static_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_COMMAND:
            // The whole wParam is compared, so a notification with a nonzero code in its upper
            // half falls outside the range. An id without a button in this box is ignored too.
            if (wParam >= IDOK && wParam <= IDNO && HasChild(box, static_cast<int>(wParam)))
                EndBox(box, static_cast<int>(wParam));
            break;
        case MSG_KEYCHAR: {
            // Only single-byte characters are matched against the letters below.
            if (wParam > 0xFF) break;
            int id = 0;
            switch (wParam) {
                case 'Y': case 'y': id = IDYES; break;
                case 'N': case 'n': id = IDNO; break;
                case 'A': case 'a': id = IDABORT; break;
                case 'R': case 'r': id = IDRETRY; break;
                case 'I': case 'i': id = IDIGNORE; break;
                default: break;
            }
            // A letter works only when its button exists: Y does nothing in a box with OK and
            // Cancel.
            if (id && HasChild(box, id)) EndBox(box, id);
            break;
        }
        case MSG_CLOSE:
            // Closing answers with the first of these the box has: Cancel where there is one,
            // Ignore for Abort/Retry/Ignore, No for Yes/No and OK for a lone OK.
            for (int id : {IDCANCEL, IDIGNORE, IDNO, IDOK}) {
                if (HasChild(box, id)) {
                    EndBox(box, id);
                    break;
                }
            }
            break;
        // Returns early, so a double click on the frame does not reach the default dialog
        // procedure.
        case MSG_NCLBUTTONDBLCLK:
            return 0;
        default:
            break;
    }
    return DefaultDialogProc(box, message, wParam, lParam);
}
