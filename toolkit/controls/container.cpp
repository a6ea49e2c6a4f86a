// The "container" and "scrollwnd" controls: a scroll window moves its inner
// container behind its client area; the container holds the application's
// controls and turns their commands into MSG_CONTAINER_COMMAND for the page.
#include "container.h"

#include <cstdlib>
#include <cstring>

#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "scrollbar.h"
#include "toolkit/control_core/stepped_scroll.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Two window procedures work as a pair here: the outer window owns the scroll state and its bars,
// the inner one holds the controls. OnCreate builds the inner window, installs the caller's
// procedure, adds the first controls and attaches the record last; from then on a scroll ends in
// ScrollWndMoveContent, which shifts the inner window and picks what the parent repaints. Commands
// travel from a control to the inner window and on to the scroll window's parent. The g_FastScroll
// flags tie a copied scroll to the erase and paint that follow it. Like this dialog code, they are
// globals, shared by all scroll windows.
DWORD g_ScrollWndDlgCode = 0x11;

namespace {

constexpr int kKeyEsc = 1, kKeyEnter = 28, kKeyUp = 103, kKeyDown = 108, kKeyLeft = 105,
              kKeyRight = 106, kKeyPress = 127;
constexpr DWORD kBorderOuter = 0x400000, kBorderAdded = 0x200000, kBorderThin = 0x100000;

// Null until OnCreate has stored the finished record and again once MSG_DESTROY has cleared the
// slot, so handlers test it before use.
ScrollWndData* SwData(HWND hwnd) { return reinterpret_cast<ScrollWndData*>(GetWindowAdditionalData2(hwnd)); }
ContainerData* CtData(HWND hwnd) { return reinterpret_cast<ContainerData*>(GetWindowAdditionalData2(hwnd)); }
// Picks between two key models: with the style, Up and Down move the focus between controls;
// without it they scroll by a line.
bool FocusFollowing(HWND hwnd) { return (GetWindowStyle(hwnd) & SCROLLWND_FOCUSFOLLOW) != 0; }

// Creates the controls in array order inside the inner window and stops at the first one that
// fails; those made before it stay. A null array, a count below 1 or a dead container adds
// nothing.
void AddControls(HWND hwnd, ScrollWndData* rec, int count, const CtrlTemplate* controls) {
    if (!controls || count < 1 || !mg_IsWindow(rec->hContainer)) return;
    const DWORD extra = FocusFollowing(hwnd) ? 0x40010000u : 0x40000000u;
    for (int i = 0; i < count; ++i) {
        const CtrlTemplate& t = controls[i];
        HWND ctl = mg_CreateWindowEx(t.class_name, t.caption, t.dwStyle | extra, t.dwExStyle, t.id, t.x, t.y,
                                     t.w, t.h, rec->hContainer, t.dwAddData);
        if (ctl == HWND_INVALID) return;
        // Only the exact lower-case name: statics take the container's colour.
        if (t.class_name && strcmp(t.class_name, "static") == 0)
            mg_SendMessage(ctl, MSG_SETBKCOLOR, 0, static_cast<LPARAM>(GetWindowBkColor(rec->hContainer)));
    }
}

void UpdateBars(HWND hwnd, ScrollWndData* rec) {
    scrolled_set_hscrollinfo(hwnd, &rec->scrdata);
    scrolled_set_vscrollinfo(hwnd, &rec->scrdata);
}

// Returns -1 only when the record cannot be allocated. Everything else is set up first, and the
// record is attached near the end.
LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const DWORD style = GetWindowStyle(hwnd);
    auto* rec = static_cast<ScrollWndData*>(calloc(1, sizeof(ScrollWndData)));
    if (!rec) return -1;
    // The slot stays zero during the setup, so a message that arrives while the children are being
    // made finds no record instead of a half-filled one.
    SetWindowAdditionalData2(hwnd, 0);
    mg_ShowScrollBar(hwnd, 1, FALSE);
    mg_ShowScrollBar(hwnd, 2, FALSE);
    // Has to come before the inner window is made, which takes its size from nContWidth and
    // nContHeight.
    scrolled_init(hwnd, &rec->scrdata, 0, 0);
    rec->scrdata.move_content = ScrollWndMoveContent;
    rec->hContainer = mg_CreateWindowEx("container", "", 0x8000000, 0, 0, 0, 0, rec->scrdata.nContWidth,
                                        rec->scrdata.nContHeight, hwnd, 0);
    // The inner window's own record, allocated in its MSG_CREATE. OnPaint reads the focus flag
    // through this pointer.
    rec->container = mg_IsWindow(rec->hContainer) ? CtData(rec->hContainer) : nullptr;
    const auto* info = reinterpret_cast<const ScrollWndCreateInfo*>(GetWindowAdditionalData(hwnd));
    if (info) {
        // Installed after creation, so DefaultContainerProc has already handled MSG_CREATE and
        // made the container's record, but before MSG_INITCONTAINER below, so that the caller's
        // procedure receives it with info->param.
        if (info->proc && mg_IsWindow(rec->hContainer)) SetWindowCallbackProc(rec->hContainer, info->proc);
        if (info->count > 0) AddControls(hwnd, rec, info->count, info->controls);
    }
    mg_SendMessage(rec->hContainer, MSG_INITCONTAINER, 0, info ? static_cast<LPARAM>(info->param) : 0);
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(rec));
    UpdateBars(hwnd, rec);
    // Works from the style read on entry. With kBorderOuter set, that bit is dropped and
    // kBorderThin is kept; without it, kBorderThin is dropped. A window that is not stepped then
    // gains kBorderAdded. For example the bits 0x500000 become 0x100000 and, when not stepped,
    // 0x300000.
    DWORD border = style;
    if (border & kBorderOuter)
        border &= ~kBorderOuter;
    else
        border &= ~kBorderThin;
    if (!(GetWindowStyle(hwnd) & SCROLLED_STEPPED)) border |= kBorderAdded;
    // Removing each bit outside border and then adding border makes the style word exactly equal
    // to border.
    ExcludeWindowStyle(hwnd, ~border);
    IncludeWindowStyle(hwnd, border);
    return DefaultScrolledProc(hwnd, MSG_CREATE, wParam, lParam);
}

// Brings the window back to an empty state: controls destroyed, bars hidden, offsets zero, content
// as large as the visible area. The record, the inner window and its procedure stay, so
// SCROLLWND_ADDCTRLS can fill it again.
void Reset(HWND hwnd, ScrollWndData* rec) {
    DestroyAllControls(rec->hContainer);
    ScrollData* d = &rec->scrdata;
    if (d->sbPolicy != 0) {
        mg_ShowScrollBar(hwnd, 1, FALSE);
        mg_ShowScrollBar(hwnd, 2, FALSE);
    }
    d->nContX = d->nContY = 0;
    d->hScrollPos = d->vScrollPos = 0;
    // The content shrinks to the visible size, so nothing is left to scroll until new content
    // makes it larger.
    d->nContWidth = d->viewWidth = d->visibleWidth;
    d->nContHeight = d->viewHeight = d->visibleHeight;
    d->heightLimit = 0;
    d->askedHeight = 0;
    ScrollWndMoveContent(hwnd, d, 1);
    if (d->nContWidth < d->visibleWidth) d->nContWidth = d->visibleWidth;
    if (d->nContHeight < d->visibleHeight) d->nContHeight = d->visibleHeight;
    // OnCreate sets this pointer to ScrollWndMoveContent. If the sizes did not change since the
    // call above, the content is already in place and the call returns early, unless a copied
    // scroll still waits for its paint.
    if (d->move_content) d->move_content(hwnd, d, 1);
    UpdateBars(hwnd, rec);
    mg_InvalidateRect(rec->hContainer, nullptr, TRUE);
}

// Up/Down of a focus-following scroll window: the next tab stop (wrapping)
// gets the focus and is scrolled into view.
void MoveFocus(HWND hwnd, ScrollWndData* rec, bool down) {
    HWND container = rec->hContainer;
    HWND from = GetFocusChild(container);
    HWND next = mg_GetNextDlgTabItem(container, from, down ? FALSE : TRUE);
    if (!next || next == HWND_INVALID) return;
    // With a single tab stop the search comes back to the same control. It is not focused again,
    // but it is still scrolled into view below.
    if (next != from) SetFocusChild(next);
    Rect rc;
    if (!mg_GetWindowRect(next, &rc)) return;
    const int cy = rec->scrdata.nContY, vh = rec->scrdata.visibleHeight;
    // The control's rectangle is in container coordinates, so the visible part runs from cy to cy
    // + vh. With cy 100 and vh 200, a control ending at 340 scrolls down by 340 - 100 - 200 = 40,
    // just enough to show its lower edge.
    if (rc.bottom > cy + vh) {
        mg_SendMessage(hwnd, MSG_VSCROLL, SB_DOWNBY, rc.bottom - cy - vh);
    } else if (rc.top < cy) {
        // Going Down, a target above the view, as after wrapping, scrolls right back to the start.
        // Going Up does the same if the control lies within its own height of the top, so that no
        // small remainder stays hidden above it. With cy 100, a control at 20 to 60 scrolls by
        // 100, one at 70 to 100 only by 30.
        int by = (down || rc.top < rc.bottom - rc.top) ? cy : cy - rc.top;
        mg_SendMessage(hwnd, MSG_VSCROLL, SB_UPBY, by);
    }
}

// Enter toggles DLGCODE_ACTIVE in the value that MSG_GETDLGCODE returns, and Esc clears it. Left
// and Right scroll in both key models, Up and Down only without SCROLLWND_FOCUSFOLLOW.
void OnKeyDown(HWND hwnd, ScrollWndData* rec, int key) {
    switch (key) {
        case kKeyEsc:
            if (g_ScrollWndDlgCode & DLGCODE_ACTIVE) g_ScrollWndDlgCode = 0x11;
            break;
        case kKeyEnter:
            g_ScrollWndDlgCode = (g_ScrollWndDlgCode & DLGCODE_ACTIVE) ? 0x11 : (0x11 | DLGCODE_ACTIVE);
            break;
        case kKeyUp:
        case kKeyDown:
            if (FocusFollowing(hwnd)) {
                if (rec) MoveFocus(hwnd, rec, key == kKeyDown);
            } else {
                mg_SendMessage(hwnd, MSG_VSCROLL, key == kKeyUp ? SB_LINEUP : SB_LINEDOWN, 0);
            }
            break;
        case kKeyLeft: mg_SendMessage(hwnd, MSG_HSCROLL, SB_LINELEFT, 0); break;
        case kKeyRight: mg_SendMessage(hwnd, MSG_HSCROLL, SB_LINERIGHT, 0); break;
        case kKeyPress:
            // The press is passed on as an Enter down and up pair to the control that has the
            // focus inside the container; without focus following it does nothing.
            if (FocusFollowing(hwnd) && rec) {
                HWND focus = GetFocusChild(rec->hContainer);
                if (focus && focus != HWND_INVALID) {
                    mg_SendNotifyMessage(focus, MSG_KEYDOWN, kKeyEnter, 0);
                    mg_SendNotifyMessage(focus, MSG_KEYUP, kKeyEnter, 0);
                }
            }
            break;
        default: break;
    }
}

// Draws only the frame, and only when the window does not follow the focus; the controls show the
// focus themselves otherwise. Tolerates a null record, which counts as not focused.
void OnPaint(HWND hwnd, ScrollWndData* rec) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    ExcludeScrolledArea(hwnd, hdc);
    if (!FocusFollowing(hwnd)) {
        Rect rc;
        mg_GetClientRect(hwnd, &rc);
        // DefaultContainerProc sets and clears this flag and invalidates the scroll window each
        // time, which brings the new frame colour here.
        const bool focused = rec && rec->container && (rec->container->flags & CONTAINER_FOCUSED);
        DWORD color = focused ? GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_HILITE)
                              : WinElementColors[WEC_WEC_FRAME_MENUITEM_HILITE];
        SetPenColor(hdc, color);
        mg_Rectangle(hdc, rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    }
    EndPaint(hwnd, hdc);
}

// The scroll window's erase: its content (the container, its one child)
// erases all of itself that shows right after, in the same colour, so the
// scroll window fills only what lies around it rather than filling the
// content's place twice.
void EraseAroundContent(HWND hwnd, ScrollWndData* rec, HDC given, const Rect* clip) {
    const HWND content = rec ? rec->hContainer : 0;
    // The whole area is filled when the caller supplies a DC, or when the content cannot be relied
    // on to cover its own place: missing, hidden, transparent, or not the only child. The two
    // GetNextChild tests prove that the content is both the first and the last child.
    if (given || !content || !mg_IsWindow(content) || !(GetWindowStyle(content) & STYLE_VISIBLE) ||
        (GetWindowExStyle(content) & EXSTYLE_TRANSPARENT) || GetNextChild(hwnd, content) ||
        GetNextChild(hwnd, 0) != content) {
        EraseContainerBackground(hwnd, given, clip);
        return;
    }
    const HDC hdc = GetClientDC(hwnd);
    if (!hdc) return;
    if (clip) ClipRectIntersect(hdc, clip);
    Rect inside;
    // Taking the content's rectangle out of the clip leaves only the surroundings to be filled by
    // the call below.
    if (mg_GetWindowRect(content, &inside)) mg_ExcludeClipRect(hdc, &inside);
    EraseContainerBackground(hwnd, hdc, clip);
    mg_ReleaseDC(hdc);
}

}  // namespace

// Puts the inner window where the offsets in data say and invalidates as little of the parent as
// it can. A stepped window may first copy the pixels that stay visible; then only the strips
// outside the copy are invalidated, otherwise the scroll window's whole rectangle is.
void ScrollWndMoveContent(HWND hwnd, ScrollData* data, int) {
    // Valid only because data is the scrdata of a ScrollWndData and sits at its very start. Moving
    // that member would break this cast.
    auto* rec = reinterpret_cast<ScrollWndData*>(data);
    // A larger offset moves the content further left or up: margin 5 and offset 20 give -15.
    const int left = data->leftMargin - data->nContX, top = data->topMargin - data->nContY;
    const DWORD style = GetWindowStyle(hwnd);
    // Content that stays where it was shows nothing new: a list that sets
    // its sizes and position one after another is erased and drawn once,
    // not once a step.
    Rect before;
    const bool stays = mg_GetWindowRect(rec->hContainer, &before) && before.left == left && before.top == top &&
                       before.right - before.left == data->nContWidth &&
                       before.bottom - before.top == data->nContHeight;
    // A small move copies the pixels that stay visible, once the previous
    // copy has been painted; the paint then draws only the exposed strip.
    Rect old;
    if ((style & SCROLLED_STEPPED) && !g_FastScrollPending.load() && !g_FastScrollFullRedraw.load() &&
        mg_GetWindowRect(rec->hContainer, &old)) {
        const bool copies = !(style & SCROLLED_NOPIXELMOVE);
        Rect moved{};
        if (old.left != left) {
            g_FastScrollHorizontal = 1;
            const int delta = old.left - left;
            // Only a move shorter than a quarter of the visible width is copied. With 400 visible,
            // going from -20 to -80 is a delta of 60 and is copied; a delta of 100 is not. The
            // pending flag is set only if MoveScrolledPixels succeeded.
            if (copies && std::abs(delta) < data->visibleWidth / 4 && MoveScrolledPixels(hwnd, true, delta, 0, &moved)) {
                g_FastScrollRect = moved;
                g_FastScrollPending = 1;
            }
        } else if (old.top != top) {
            g_FastScrollHorizontal = 0;
            const int delta = old.top - top;
            const int header = (style & SCROLLED_HEADERROW) ? SCROLLED_HEADER_HEIGHT : 0;
            if (copies && std::abs(delta) < data->visibleHeight / 4 &&
                MoveScrolledPixels(hwnd, false, delta, header, &moved)) {
                g_FastScrollRect = moved;
                g_FastScrollPending = 1;
            }
        }
    } else {
        // Reached by windows that are not stepped, while an earlier copy still waits for its
        // paint, or when a full redraw was asked for. Nothing is copied, and this move uses up the
        // redraw request.
        g_FastScrollFullRedraw = 0;
        if (g_FastScrollPending.load()) g_PaintHandedOut = 0;
    }
    // The return comes only here because the flags above have to be settled first, and a copy that
    // is still pending needs its strips invalidated even if the content stayed.
    if (stays && !g_FastScrollPending.load()) return;
    HWND parent = mg_GetParent(hwnd);
    Rect r;
    const bool placed = parent && parent != HWND_INVALID && mg_GetWindowRect(hwnd, &r);
    if (placed && !g_FastScrollPending.load() && IsControl(parent)) {
        // All of the scroll window is erased and repainted right below (a
        // control's invalidation erases its children even while it paints): the
        // move's own erases of where the content was and goes (the whole
        // scroll window, twice, as a grid grows row by row) would be drawn
        // over at once, so the content moves out of sight.
        const bool shown = GetWindowStyle(rec->hContainer) & STYLE_VISIBLE;
        if (shown) ExcludeWindowStyle(rec->hContainer, STYLE_VISIBLE);
        mg_MoveWindow(rec->hContainer, left, top, data->nContWidth, data->nContHeight, FALSE);
        // Made visible again only if it was so before, so a container hidden by its owner stays
        // hidden.
        if (shown) IncludeWindowStyle(rec->hContainer, STYLE_VISIBLE);
        mg_InvalidateRect(parent, &r, FALSE);
        return;
    }
    mg_MoveWindow(rec->hContainer, left, top, data->nContWidth, data->nContHeight, FALSE);

    // The parent repaints what no copy covered.
    if (!placed) return;
    if (!g_FastScrollPending.load()) {
        mg_InvalidateRect(parent, &r, FALSE);
        return;
    }
    // The moved rectangle in the parent's client coordinates, those of r.
    Rect m = g_FastScrollRect, in;
    // MoveScrolledPixels reports screen coordinates, while r is relative to the parent, so both
    // corners are converted before the two are compared.
    mg_ScreenToClient(parent, &m.left, &m.top);
    mg_ScreenToClient(parent, &m.right, &m.bottom);
    // If the copied part lies outside the scroll window's rectangle, no strip can be worked out
    // and the whole window is repainted.
    if (!mg_IntersectRect(&in, &r, &m)) {
        mg_InvalidateRect(parent, &r, FALSE);
        return;
    }
    Rect strip;
    // Each side of the copied part that falls short of the window gets its own strip. If the
    // window spans 10 to 210 and the copy 10 to 150, only 150 to 210 is invalidated, over the full
    // height.
    if (g_FastScrollHorizontal.load()) {
        if (in.left > r.left) mg_InvalidateRect(parent, &(strip = Rect{r.left, r.top, in.left, r.bottom}), FALSE);
        if (in.right < r.right) mg_InvalidateRect(parent, &(strip = Rect{in.right, r.top, r.right, r.bottom}), FALSE);
    } else {
        if (in.top > r.top) mg_InvalidateRect(parent, &(strip = Rect{r.left, r.top, r.right, in.top}), FALSE);
        if (in.bottom < r.bottom) mg_InvalidateRect(parent, &(strip = Rect{r.left, in.bottom, r.right, r.bottom}), FALSE);
    }
}

LRESULT ScrollWndCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ScrollWndData* rec = message == MSG_CREATE ? nullptr : SwData(hwnd);
    switch (message) {
        case MSG_CREATE: return OnCreate(hwnd, wParam, lParam);
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD: {
            const DWORD style = GetWindowStyle(hwnd);
            const bool back = message == MSG_WHEELBACK;
            // The wheel scrolls sideways only if bit 0x40000 is set and 0x80000 is not; with both
            // or neither it scrolls vertically.
            if ((style & 0x40000) && !(style & 0x80000))
                mg_SendMessage(hwnd, MSG_HSCROLL, back ? SB_LINERIGHT : SB_LINELEFT, 0);
            else
                mg_SendMessage(hwnd, MSG_VSCROLL, back ? SB_LINEDOWN : SB_LINEUP, 0);
            return 0;
        }
        case MSG_KEYDOWN: OnKeyDown(hwnd, rec, static_cast<int>(wParam & 0xFFFF)); return 0;
        case MSG_SETFOCUS:
            if (!rec) return 0;
            if (FocusFollowing(hwnd)) {
                HWND focus = GetFocusChild(rec->hContainer);
                // Without a focused control the container's first child takes the focus.
                if (!focus || focus == HWND_INVALID) focus = GetNextChild(rec->hContainer, 0);
                // Down the chain inside the scroll window only: a notice that
                // arrives after the page's focus moved on must not take it back.
                if (focus && focus != HWND_INVALID) {
                    SetFocusChildInParent(focus);
                    SetFocusChildInParent(rec->hContainer);
                }
            } else {
                // Reaches DefaultContainerProc, which marks the container as focused and has the
                // frame repainted.
                mg_SendMessage(rec->hContainer, MSG_SETFOCUS, 0, 0);
            }
            return 0;
        case MSG_KILLFOCUS:
            if (!rec) return 0;
            if (FocusFollowing(hwnd)) {
                HWND focus = GetFocusChild(rec->hContainer);
                // The focused control hears of the loss before the container that holds it.
                if (focus && focus != HWND_INVALID) mg_SendMessage(focus, MSG_KILLFOCUS, 0, 0);
            }
            mg_SendMessage(rec->hContainer, MSG_KILLFOCUS, 0, 0);
            return 0;
        case MSG_DESTROY:
            if (rec) {
                // The inner window goes first, while the record is still attached. The slot is
                // cleared before the memory is freed, so the default procedure below and later
                // messages find null and not a stale pointer.
                mg_DestroyWindow(rec->hContainer);
                SetWindowAdditionalData2(hwnd, 0);
                free(rec);
            }
            return DefaultScrolledProc(hwnd, message, wParam, lParam);
        case MSG_ERASEBKGND:
            // Moved pixels stay until the paint that follows the move.
            if (!g_FastScrollPending.load() && (wParam || mg_IsWindowVisible(hwnd)))
                EraseAroundContent(hwnd, rec, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_PAINT: OnPaint(hwnd, rec); return 0;
        case MSG_GETDLGCODE: return g_ScrollWndDlgCode;
        case SCROLLWND_ADDCTRLS:
            if (rec) AddControls(hwnd, rec, static_cast<int>(wParam), reinterpret_cast<const CtrlTemplate*>(lParam));
            return 0;
        case SCROLLWND_GETCTRL:
            // Looks in the inner window, since the controls are its children and not the scroll
            // window's.
            return rec ? static_cast<LRESULT>(mg_GetDlgItem(rec->hContainer, static_cast<int>(wParam))) : 0;
        case SCROLLWND_RESETCONTENT:
            if (rec) Reset(hwnd, rec);
            return 0;
        case SCROLLWND_SETCALLBACK:
            if (rec && lParam && mg_IsWindow(rec->hContainer))
                SetWindowCallbackProc(rec->hContainer, reinterpret_cast<WNDPROC>(lParam));
            return 0;
        case SCROLLWND_GETFOCUS: return rec ? static_cast<LRESULT>(GetFocusChild(rec->hContainer)) : 0;
        default: break;
    }
    return DefaultScrolledProc(hwnd, message, wParam, lParam);
}

// Default procedure of the inner window. One set with SetWindowCallbackProc takes its place and
// has to pass on what it does not handle, or the focus flag, the forwarding of commands and the
// freeing of the record stop working.
LRESULT DefaultContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ContainerData* data = message == MSG_CREATE ? nullptr : CtData(hwnd);
    switch (message) {
        case MSG_SETFOCUS:
        case MSG_KILLFOCUS: {
            HWND parent = mg_GetParent(hwnd);
            // Only a scroll window that does not follow the focus draws a focus frame, so only
            // then are the flag kept and the parent repainted.
            if (data && !FocusFollowing(parent)) {
                if (message == MSG_SETFOCUS)
                    data->flags |= CONTAINER_FOCUSED;
                else
                    data->flags &= ~CONTAINER_FOCUSED;
                mg_InvalidateRect(parent, nullptr, TRUE);
            }
            // The loss of focus ends here, while a gain goes on to the dialog default.
            if (message == MSG_KILLFOCUS) return 0;
            break;
        }
        case MSG_CREATE: {
            auto* rec = static_cast<ContainerData*>(calloc(1, sizeof(ContainerData)));
            if (!rec) return -1;
            // The owner is the scroll window. MSG_COMMAND goes through it to reach the page, which
            // is the owner's parent.
            rec->owner = mg_GetParent(hwnd);
            SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(rec));
            break;
        }
        case MSG_DESTROY:
            // The controls are destroyed while the record is still attached, so a command sent on
            // their way out does not meet freed memory.
            DestroyAllControls(hwnd);
            SetWindowAdditionalData2(hwnd, 0);
            free(data);
            break;
        case MSG_ERASEBKGND:
            // Its own DC draws nothing while it or a window above it is
            // hidden: a grid built out of sight is asked to erase behind
            // every transparent tile it changes, and taking the DC each
            // time cost more than the tile.
            if (!wParam && !mg_IsWindowVisible(hwnd)) return 0;
            EraseContainerBackground(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_COMMAND:
            if (data && mg_IsWindow(data->owner))
                mg_SendNotifyMessage(mg_GetParent(data->owner), MSG_CONTAINER_COMMAND, wParam, lParam);
            break;
        default: break;
    }
    return DefaultContainerDialogProc(hwnd, message, wParam, lParam);
}

BOOL RegisterContainerControl(void) {
    WindowClassInfo info{};
    info.spClassName = "container";
    info.iBkColor = WinElementColors[WEC_BKC_DEFCONTROL_NORMAL];
    info.hCursor = GetSystemCursor(0);
    info.WinProc = DefaultContainerProc;
    return AddNewControlClass(&info) == 0;
}

BOOL RegisterScrollWndControl(void) {
    // The container class has to exist first, because each scroll window creates a "container"
    // child in OnCreate.
    if (!RegisterContainerControl()) return FALSE;
    WindowClassInfo info{};
    info.spClassName = "scrollwnd";
    info.iBkColor = WinElementColors[WEC_BKC_DEFCONTROL_NORMAL];
    info.hCursor = GetSystemCursor(0);
    info.WinProc = ScrollWndCtrlProc;
    return AddNewControlClass(&info) == 0;
}
