// Window element colours, extra colours and main-window metrics, and the
// per-window overrides of single entries.
//
// The three tables are filled from the configuration at start-up; colours are
// stored as pixel values of the screen's pixel format. Entries are addressed
// by index: the position of the entry's key in its section's key list.
#pragma once

#include <cstdint>

#include "mg_types.h"

#define WEC_ITEM_NUMBER 98
#define EXTRA_COLOR_NUMBER 57
#define MAIN_METRICS_NUMBER 31

// ---- indexes of WinElementColors ("windowelementcolors") -------------------
enum WindowElementColorIndex {
    WEC_FC_CAPTION_NORMAL = 0,
    WEC_FC_CAPTION_HILITE = 1,
    WEC_FC_CAPTION_DISABLED = 2,
    WEC_FC_CAPTION_SELECTED = 3,
    WEC_FC_CONTROL_NORMAL = 4,
    WEC_FC_CONTROL_HILITE = 5,
    WEC_FC_CONTROL_DISABLED = 6,
    WEC_FC_CONTROL_SELECTED = 7,
    WEC_FC_MENUITEM_NORMAL = 8,
    WEC_FC_MENUITEM_HILITE = 9,
    WEC_FC_MENUITEM_DISABLED = 10,
    WEC_FC_MENUITEM_SELECTED = 11,
    WEC_FC_PROP_NORMAL = 12,
    WEC_FC_PROP_HILITE = 13,
    WEC_FC_PROP_DISABLED = 14,
    WEC_FC_PROP_SELECTED = 15,
    WEC_BKC_WIN_NORMAL = 16,
    WEC_BKC_TIP_NORMAL = 17,
    WEC_BKC_DLG_NORMAL = 18,
    WEC_BKC_CAPTION_NORMAL = 19,
    WEC_BKC_CAPTION_HILITE = 20,
    WEC_BKC_CAPTION_DISABLED = 21,
    WEC_BKC_CAPTION_SELECTED = 22,
    WEC_BKC_CONTROL_NORMAL = 23,
    WEC_BKC_CONTROL_HILITE = 24,
    WEC_BKC_CONTROL_DISABLED = 25,
    WEC_BKC_CONTROL_SELECTED = 26,
    WEC_BKC_MENUITEM_NORMAL = 27,
    WEC_BKC_MENUITEM_HILITE = 28,
    WEC_BKC_MENUITEM_DISABLED = 29,
    WEC_BKC_MENUITEM_SELECTED = 30,
    WEC_BKC_PROP_NORMAL = 31,
    WEC_BKC_PROP_HILITE = 32,
    WEC_BKC_PROP_DISABLED = 33,
    WEC_BKC_PROP_SELECTED = 34,
    WEC_BKC_DEFCONTROL_NORMAL = 35,
    WEC_BKC_DEFCONTROL_SELECTED = 36,
    WEC_BKC_ONERASE_TOP = 37,
    WEC_BKC_ONERASE_BOTTOM = 38,
    WEC_BKC_SCROLL_NORMAL = 39,
    WEC_BKC_SCROLL_HILITE = 40,
    WEC_BKC_SCROLL_SPIN = 41,
    WEC_BKC_SCROLL_SPIN1 = 42,
    WEC_BKC_SCROLL_SPIN2 = 43,
    WEC_BKC_RECTTRACKBAR_NORMAL = 44,
    WEC_BKC_RECTTRACKBAR_HILITE = 45,
    WEC_BKC_RECTTRACKBAR_DISABLED = 46,
    WEC_BKC_RECTTRACKBAR_SELECTED = 47,
    WEC_BKC_TIMETAGTRACK_NORMAL = 48,
    WEC_FGC_TIMETAGTRACK_NORMAL = 49,
    WEC_BKC_LBSMATRIX_NORMAL_STYLE1_TOP = 50,
    WEC_BKC_LBSMATRIX_NORMAL_STYLE1_BOTTOM = 51,
    WEC_BKC_LBSMATRIX_NORMAL_STYLE2_TOP = 52,
    WEC_BKC_LBSMATRIX_NORMAL_STYLE2_BOTTOM = 53,
    WEC_BKC_LBSMATRIX_NORMAL_STYLE3_TOP = 54,
    WEC_BKC_LBSMATRIX_NORMAL_STYLE3_BOTTOM = 55,
    WEC_BKC_LBSMATRIX_SELECTED_STYLE1_TOP = 56,
    WEC_BKC_LBSMATRIX_SELECTED_STYLE1_BOTTOM = 57,
    WEC_BKC_LBSMATRIX_SELECTED_STYLE2_TOP = 58,
    WEC_BKC_LBSMATRIX_SELECTED_STYLE2_BOTTOM = 59,
    WEC_BKC_LBSMATRIX_SELECTED_STYLE3_TOP = 60,
    WEC_BKC_LBSMATRIX_SELECTED_STYLE3_BOTTOM = 61,
    WEC_WEC_FRAME_WIN_NORMAL = 62,
    WEC_WEC_FRAME_WIN_HILITE = 63,
    WEC_WEC_FRAME_WIN_DISABLED = 64,
    WEC_WEC_FRAME_CONTROL_NORMAL = 65,
    WEC_WEC_FRAME_CONTROL_HILITE = 66,
    WEC_WEC_FRAME_CONTROL_DISABLED = 67,
    WEC_WEC_FRAME_MENUITEM_NORMAL = 68,
    WEC_WEC_FRAME_MENUITEM_HILITE = 69,
    WEC_WEC_FRAME_MENUITEM_DISABLED = 70,
    WEC_WEC_FRAME_PROP_NORMAL = 71,
    WEC_WEC_FRAME_PROP_HILITE = 72,
    WEC_WEC_FRAME_PROP_DISABLED = 73,
    WEC_WEC_FRAME_BORDER = 74,
    WEC_WEC_FRAME_BORDER_INNER = 75,
    WEC_WEC_FRAME_BORDER_OUTER = 76,
    WEC_FGC_CONTROL_DIV_H = 77,
    WEC_FGC_CONTROL_DIV_V = 78,
    WEC_WEC_3DBOX_NORMAL = 79,
    WEC_WEC_3DBOX_REVERSE = 80,
    WEC_WEC_3DBOX_LIGHT = 81,
    WEC_WEC_3DBOX_DARK = 82,
    WEC_BKC_PUSHBUTTON_START_NORMAL = 83,
    WEC_BKC_PUSHBUTTON_END_NORMAL = 84,
    WEC_BKC_PUSHBUTTON_START_PUSHED = 85,
    WEC_BKC_PUSHBUTTON_END_PUSHED = 86,
    WEC_BKC_MCCLR_DF_TITLE = 87,
    WEC_FC_MCCLR_DF_TITLE = 88,
    WEC_BKC_MCCLR_DF_ARROW = 89,
    WEC_BKC_MCCLR_DF_ARROWHI = 90,
    WEC_BKC_MCCLR_DF_DAY = 91,
    WEC_BKC_MCCLR_DF_DAYHI = 92,
    WEC_FC_MCCLR_DF_DAY = 93,
    WEC_FC_MCCLR_DF_TRAILING = 94,
    WEC_FC_MCCLR_DF_DAYHI = 95,
    WEC_BKC_MCCLR_DF_WEEKCAPT = 96,
    WEC_FC_MCCLR_DF_WEEKCAPT = 97,
};

// ---- indexes of szExtraColors ("extracolors") ---------------------------------
enum ExtraColorIndex {
    EXC_FC_CONTROL_SELDISABLE = 0,
    EXC_FC_LBIF_STYLE2 = 1,
    EXC_FC_LBIF_STYLE3 = 2,
    EXC_BKC_HINT = 3,
    EXC_BKC_SYSWIN = 4,
    EXC_BKC_SYSWIN_DIVRECT = 5,
    EXC_BKC_SYSWIN_DIVLINE = 6,
    EXC_BKC_STATIC = 7,
    EXC_BKC_CONTROL_HILIGHT_LV = 8,
    EXC_BKC_CONTROL_SELECTED_LV = 9,
    EXC_BKC_CONTROL_NORMAL_LV = 10,
    EXC_BKC_CONTROL_FILL0_LV = 11,
    EXC_BKC_CONTROL_FILL1_LV = 12,
    EXC_BKC_RECORD_NORMAL = 13,
    EXC_BKC_RECORD_EVENT = 14,
    EXC_BKC_RECORD_SMART = 15,
    EXC_BKC_RECORD_TIME = 16,
    EXC_BKC_RECORD_MOTION = 17,
    EXC_BKC_RECORD_ALARM = 18,
    EXC_BKC_RECORD_MOTIONORALARM = 19,
    EXC_BKC_RECORD_MOTIONANDALARM = 20,
    EXC_BKC_DISK_NORMAL = 21,
    EXC_BKC_DISK_DRAWFRAME = 22,
    EXC_BKC_DISK_PICTURE = 23,
    EXC_BKC_DISK_SUCCESS = 24,
    EXC_BKC_DISK_FAIL = 25,
    EXC_BKC_DISK_UNTESTED = 26,
    EXC_BKC_VD_ALLOC = 27,
    EXC_BKC_VD_UNALLOC = 28,
    EXC_BKC_MOTION_FILL = 29,
    EXC_BKC_SELECTED_FRAME = 30,
    EXC_BKC_SELECTED_SMARTFRAME = 31,
    EXC_FGC_MOTION_SCOPE_COLOR = 32,
    EXC_FGC_DISK_DETECT_COLOR = 33,
    EXC_FGC_VD_BORDER_COLOR = 34,
    EXC_FGC_NETDA_UPLOAD_COLOR = 35,
    EXC_FGC_NETDA_DOWNLOAD_COLOR = 36,
    EXC_FGC_OSD_DATEPOS_COLOR = 37,
    EXC_FGC_OSD_TITLEPOS_COLOR = 38,
    EXC_FGC_PREVIEW_LEFT_COLOR = 39,
    EXC_FGC_PREVIEW_RECT_COLOR = 40,
    EXC_FGC_CAMERA_SHELTER_COLOR1 = 41,
    EXC_FGC_CAMERA_SHELTER_COLOR2 = 42,
    EXC_FGC_CAMERA_SHELTER_COLOR3 = 43,
    EXC_FGC_CAMERA_SHELTER_COLOR4 = 44,
    EXC_FGC_SCHEDULE_SNAPSHOT_COLOR = 45,
    EXC_EDIT_FILL_START = 46,
    EXC_EDIT_FILL_END = 47,
    EXC_LISTBOX_BKGND_FILL = 48,
    EXC_LISTBOX_COMM_FILL0 = 49,
    EXC_LISTBOX_COMM_FILL1 = 50,
    EXC_LISTBOX_MATRIX_FILL0_START = 51,
    EXC_LISTBOX_MATRIX_FILL0_END = 52,
    EXC_LISTBOX_MATRIX_FILL1_START = 53,
    EXC_LISTBOX_MATRIX_FILL1_END = 54,
    EXC_VSCROLL_FILL_START = 55,
    EXC_VSCROLL_FILL_END = 56,
};

// ---- indexes of WinMainMetrics ("mainwinmetrics") ---------------------------
enum MainWinMetricIndex {
    WMM_MINWIDTH = 0,
    WMM_MINHEIGHT = 1,
    WMM_BORDER = 2,
    WMM_THICKFRAME = 3,
    WMM_THINFRAME = 4,
    WMM_CAPTIONY = 5,
    WMM_ICONX = 6,
    WMM_ICONY = 7,
    WMM_MENUBARY = 8,
    WMM_MENUBAROFFX = 9,
    WMM_MENUBAROFFY = 10,
    WMM_MENUITEMY = 11,
    WMM_INTERMENUITEMX = 12,
    WMM_INTERMENUITEMY = 13,
    WMM_MENUITEMOFFX = 14,
    WMM_MENUTOPMARGIN = 15,
    WMM_MENUBOTTOMMARGIN = 16,
    WMM_MENULEFTMARGIN = 17,
    WMM_MENURIGHTMARGIN = 18,
    WMM_MENUITEMMINX = 19,
    WMM_MENUSEPARATORY = 20,
    WMM_MENUSEPARATORX = 21,
    WMM_SB_HEIGHT = 22,
    WMM_SB_WIDTH = 23,
    WMM_SB_INTERX = 24,
    WMM_CXVSCROLL = 25,
    WMM_CYVSCROLL = 26,
    WMM_CXHSCROLL = 27,
    WMM_CYHSCROLL = 28,
    WMM_MINBARLEN = 29,
    WMM_DEFBARLEN = 30,
};

extern uint32_t WinElementColors[WEC_ITEM_NUMBER];
extern uint32_t szExtraColors[EXTRA_COLOR_NUMBER];
extern int32_t WinMainMetrics[MAIN_METRICS_NUMBER];

// The keys, in index order (also what the configuration check looks for).
extern const char* const WinElementColorKeys[WEC_ITEM_NUMBER];
extern const char* const ExtraColorKeys[EXTRA_COLOR_NUMBER];
extern const char* const MainWinMetricKeys[MAIN_METRICS_NUMBER];

// Fill the tables from the main configuration (the loaded handle, else the
// file by path): 1, or 0 at the first missing or bad key (the entries read
// so far are kept). Colours are 0xBBGGRR numbers of any base up to 0xFFFFFF;
// metrics are numbers, or an operator (+ - * / %) and a number applied to
// the size of a system font (entries 0-7 font 3, the rest font 4).
int ReadWindowElementColors(void);
int ReadExtraColors(void);
int ReadMainWinMetrics(void);

// The metric used by frames and scroll bars: on the standard-definition
// output the scroll-bar sizes are fixed (sb_height 14, the others 16).
int32_t GetMainWinMetric(int index);

// ---- per-window overrides ---------------------------------------------------
#define WEA_KIND_METRIC 1
#define WEA_KIND_COLOR 2

// A node of a window's circular list; the head node carries no data.
struct WindowElementAttr {
    WindowElementAttr* next;
    WindowElementAttr* prev;
    uint16_t kind;   // WEA_KIND_METRIC or WEA_KIND_COLOR
    uint16_t index;  // into WinMainMetrics or WinElementColors
    uint32_t value;  // a pixel value for colours
};

// 0 found (value set), -1 null window, -2 no list, -3 not found.
int GetWindowElementAttr(HWND hwnd, int kind, int index, uint32_t* value);
// 0 changed, 1 added, 2 unchanged (old value set for 0 and 2), -1 null
// window, -4 out of memory (the list stays as it was).
int SetWindowElementAttr(HWND hwnd, int kind, int index, uint32_t value, uint32_t* old_value);
// Frees the window's list: 0, or -1 for a null window.
int FreeWindowElementAttrs(HWND hwnd);

// The same over a list head slot (a window record's pointer), for the window
// manager and for code that holds the slot itself.
int GetElementAttrInList(WindowElementAttr* head, int kind, int index, uint32_t* value);
int SetElementAttrInList(WindowElementAttr** head, int kind, int index, uint32_t value,
                         uint32_t* old_value);
void FreeElementAttrList(WindowElementAttr** head);

// 1 when the window is a live control whose class name equals the name,
// ignoring case; else 0.
int IsControlOfClass(HWND hwnd, const char* class_name);
