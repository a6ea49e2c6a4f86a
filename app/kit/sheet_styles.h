// The style words of the application's sheets, each named once. A sheet's
// table names its words from here, never as numbers; a word a sheet needs
// and this header lacks is added here, built from the toolkit's bits where
// it names them, with its value checked beside it.
#pragma once

#include "button.h"
#include "combobox.h"
#include "container.h"
#include "control_helpers.h"
#include "dialog.h"
#include "edit.h"
#include "ip_edit.h"
#include "listview.h"
#include "month_calendar.h"
#include "scrolled_window.h"
#include "segrate.h"
#include "button_container.h"
#include "combine.h"
#include "mg_types.h"
#include "property_sheet.h"
#include "static.h"
#include "trackbar.h"
#include "treeview.h"
#include "window.h"

// ---- sheets (main windows and dialogs) --------------------------------------------
constexpr DWORD ST_SHEET = STYLE_VISIBLE;  // full-screen and plain sheets
constexpr DWORD ST_DIALOG = STYLE_VISIBLE | STYLE_CAPTION | STYLE_EXTRACAPTION | STYLE_BORDER;
constexpr DWORD ST_POPUP = STYLE_VISIBLE | STYLE_BORDER;  // a framed pop-up without caption
constexpr DWORD ST_BARE = 0;  // a dialog of no style bits (the PTZ window): shown by its dialog box
constexpr DWORD EX_NONE = 0;
constexpr DWORD EX_DIALOG = EXSTYLE_NOCLOSEBOX;
constexpr DWORD EX_FRAME = 0x00F00000u;  // the frame painters' corner group, every corner
constexpr DWORD EX_DIALOG_FRAMED = EXSTYLE_NOCLOSEBOX | EX_FRAME;
static_assert(ST_DIALOG == 0x38400000u && ST_POPUP == 0x08400000u && EX_DIALOG_FRAMED == 0x20F00000u);

// ---- control words ---------------------------------------------------------------------
constexpr DWORD ST_CHILD = STYLE_CHILD | STYLE_VISIBLE;  // a shown control, nothing more
constexpr DWORD ST_CHILD_HIDDEN = STYLE_CHILD;           // made hidden; shown when needed
constexpr DWORD EX_TRANSPARENT = EXSTYLE_TRANSPARENT;    // draws over its parent's background
constexpr DWORD EX_FRAMED = EX_FRAME | EXSTYLE_TRANSPARENT;
constexpr DWORD EX_TEXT_FONT13 = EXSTYLE_USEFONT13 | EX_FRAMED;  // framed text in font 13
constexpr DWORD EX_TITLE_TEXT = 0x00008000u | EXSTYLE_TRANSPARENT;  // a title's larger font
constexpr DWORD EX_LOGIN_BUTTON = 0x00500000u | EXSTYLE_TRANSPARENT;
static_assert(EX_FRAMED == 0x00F00020u && EX_TEXT_FONT13 == 0x00F00220u && EX_TITLE_TEXT == 0x8020u &&
              EX_LOGIN_BUTTON == 0x500020u);

// Texts.
constexpr DWORD ST_TEXT = ST_CHILD | SS_LEFT;
constexpr DWORD ST_TEXT_HIDDEN = ST_CHILD_HIDDEN | SS_LEFT;
constexpr DWORD ST_TEXT_CENTRED = ST_CHILD | SS_CENTER;
constexpr DWORD ST_LINK_RIGHT = ST_CHILD | SS_RIGHT | SS_NOTIFY;  // a right-aligned text that takes clicks
constexpr DWORD ST_PICTURE = ST_CHILD | SS_BITMAP | SS_CENTERIMAGE;
constexpr DWORD ST_SECTION_TITLE = 0x4800C500u;
static_assert(ST_LINK_RIGHT == 0x48000102u && ST_PICTURE == 0x4800020Eu);

// Buttons.
constexpr DWORD ST_PUSH = ST_CHILD | BS_PUSHBUTTON;
constexpr DWORD EX_PUSH = EXSTYLE_TRANSPARENT;
constexpr DWORD ST_CHECK = ST_CHILD | BS_AUTOCHECKBOX;
constexpr DWORD ST_CHECK_HIDDEN = ST_CHILD_HIDDEN | BS_AUTOCHECKBOX;
constexpr DWORD ST_IMAGE_BUTTON = ST_CHILD | BS_IMAGEBUTTON;
// The login button: a picture face with its caption in its own colour.
constexpr DWORD ST_FACE_BUTTON = ST_CHILD | BS_NOTIFY | BS_LAYOUT_IMAGE_C | BS_CAP_TEXT | BS_IMAGEBUTTON;
// An arrow picture that takes clicks: the PTZ strips' arrows.
constexpr DWORD ST_ARROW_BUTTON = ST_CHILD | BS_LAYOUT_NOCAPTION | BS_CAP_TEXT | BS_IMAGEBUTTON;
// A picture button whose caption is its own text: the alarm list's "set".
constexpr DWORD ST_CAPTION_BUTTON = ST_CHILD | BS_NOTIFY | BS_CAP_OWNCOLORS | BS_IMAGEBUTTON;
constexpr DWORD ST_TEXT_BUTTON = ST_CHILD | BS_NOTIFY | BS_CAP_TEXT;  // the cut time buttons
static_assert(ST_FACE_BUTTON == 0x48004C7Au && ST_ARROW_BUTTON == 0x48000D7Au && ST_CAPTION_BUTTON == 0x4800406Au &&
              ST_TEXT_BUTTON == 0x48004070u);

// Button containers (picture tiles with a caption).
constexpr DWORD ST_TILE = ST_CHILD | BS_NOTIFY | BS_LAYOUT_IMAGE_B | CBTS_TILE;  // caption below the picture
constexpr DWORD ST_TILE_PLAIN = ST_CHILD | BS_NOTIFY | CBTS_TILE;
constexpr DWORD EX_TILE_CLEAR = CBTS_EX_CLEARICON;
static_assert(ST_TILE == 0x48004B01u && ST_TILE_PLAIN == 0x48004001u);

// Edits, lists, sliders.
constexpr DWORD ST_PASSWORD = ST_CHILD | ES_TIP | ES_PASSWORD;
constexpr DWORD ST_EDIT = ST_CHILD;
constexpr DWORD ST_COMBO_LIST = ST_CHILD | CBS_NOTIFY | CBS_DROPDOWNLIST;
constexpr DWORD ST_SLIDER = ST_CHILD | TBS_TICKS | TBS_NOTIFY;
constexpr DWORD ST_PROGRESS = ST_CHILD | 0x8u;  // a plain bar
constexpr DWORD ST_LIST_VIEW = ST_CHILD | STYLE_VSCROLL | LVSTYLE_TREE | LVSTYLE_RELEASENOTIFY;
constexpr DWORD ST_LIST_VIEW_STRIPED = ST_LIST_VIEW | LVSTYLE_STRIPED;
constexpr DWORD ST_DATETIME = ST_CHILD | 0x1u;
static_assert(ST_PASSWORD == 0x48008020u && ST_COMBO_LIST == 0x4800000Bu && ST_SLIDER == 0x48000081u &&
              ST_LIST_VIEW == 0x48084001u && ST_LIST_VIEW_STRIPED == 0x48084011u);

// The playback sheets' own words.
constexpr DWORD ST_TEXT_RIGHT = ST_CHILD | SS_RIGHT;  // a right-aligned label
// The tag tip's picture and text: controls of its template, shown, in a
// tab group.
constexpr DWORD ST_TIP_TEXT = STYLE_VISIBLE | 0x00020000u /* the group bit */ | WS_TABSTOP | SS_LEFT;
constexpr DWORD ST_TIP_ICON = ST_TIP_TEXT | SS_BITMAP;
static_assert(ST_TEXT_RIGHT == 0x48000002u && ST_TIP_TEXT == 0x08030000u && ST_TIP_ICON == 0x0803000Eu);
// A picture at its own size, centred (icons, dividers, legend swatches).
constexpr DWORD ST_PICTURE_REAL = ST_CHILD | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_BITMAP;
// Picture buttons without a caption: the playback bars' and the small
// player's; with BS_NOTIFY for those that report focus-in.
constexpr DWORD ST_PICTURE_BUTTON = ST_CHILD | BS_LAYOUT_NOCAPTION | BS_IMAGEBUTTON;
constexpr DWORD ST_PICTURE_BUTTON_HIDDEN = ST_CHILD_HIDDEN | BS_LAYOUT_NOCAPTION | BS_IMAGEBUTTON;
constexpr DWORD ST_PICTURE_BUTTON_NOTIFY = ST_PICTURE_BUTTON | BS_NOTIFY;
// The small player's channel caption (a text without wrap) and its
// progress slider.
constexpr DWORD ST_TEXT_LINE = ST_CHILD | 0x00004000u;
constexpr DWORD ST_PROGRESS_SLIDER = ST_CHILD | TBS_NOFOCUSREDRAW | TBS_NOTIFY;
static_assert(ST_PICTURE_REAL == 0x48000A0Eu && ST_PICTURE_BUTTON == 0x48000D0Au &&
              ST_PICTURE_BUTTON_HIDDEN == 0x40000D0Au && ST_PICTURE_BUTTON_NOTIFY == 0x48004D0Au &&
              ST_TEXT_LINE == 0x48004000u && ST_PROGRESS_SLIDER == 0x48000101u);

// The playback bars and side bars (their picture buttons with a caption
// are ST_SWITCH_BUTTON, made hidden ST_SWITCH_BUTTON_HIDDEN; the side bars'
// titles ST_AUX_BUTTON, the channel filter ST_SEARCH_EDIT).
constexpr DWORD ST_SWITCH_BUTTON_HIDDEN = ST_CHILD_HIDDEN | BS_NOTIFY | BS_CAP_TEXT | BS_IMAGEBUTTON;
constexpr DWORD ST_PICTURE_BUTTON_NOTIFY_HIDDEN = ST_PICTURE_BUTTON_HIDDEN | BS_NOTIFY;
// The tag tip: one line vertically centred, right-aligned.
constexpr DWORD ST_TEXT_RIGHT_LINE = ST_CHILD | SS_VCENTER | SS_RIGHT;
// A text or a picture that takes clicks (the time titles, the legend), and
// a hidden label that does.
constexpr DWORD ST_TEXT_NOTIFY = ST_CHILD | SS_NOTIFY;
constexpr DWORD ST_TEXT_NOTIFY_HIDDEN = ST_CHILD_HIDDEN | SS_NOTIFY;
constexpr DWORD ST_PICTURE_NOTIFY = ST_CHILD | SS_NOTIFY | SS_BITMAP;
// The time bar: a time line that notifies, a window of its own; its
// extended word asks for font 13 over its parent's background.
constexpr DWORD ST_TIMEBAR = STYLE_VISIBLE | TBS_TIMELINE | TBS_NOTIFY;
constexpr DWORD EX_TIMEBAR = EXSTYLE_USEFONT13 | EXSTYLE_TRANSPARENT;
// A hidden vertical slider (the volume).
constexpr DWORD ST_SLIDER_VERTICAL_HIDDEN = ST_CHILD_HIDDEN | TBS_VERTICAL | TBS_NOTIFY;
// List views with both scroll bars: the channel lists (tree rows), the
// device's file list (striped).
constexpr DWORD ST_LIST_VIEW_WIDE = ST_LIST_VIEW | STYLE_HSCROLL;
constexpr DWORD ST_LIST_VIEW_STRIPED_WIDE = ST_CHILD | STYLE_VSCROLL | STYLE_HSCROLL | LVSTYLE_STRIPED | LVSTYLE_RELEASENOTIFY;
// The thumbnail bar's tag list: tree rows without a hilite, no scroll bar.
constexpr DWORD ST_LIST_VIEW_PLAIN = ST_CHILD | LVSTYLE_NOHILIGHT | LVSTYLE_TREE | LVSTYLE_RELEASENOTIFY;
// A combobox spin of a date and time, and the side bar's month calendar.
constexpr DWORD ST_COMBO_DATETIME = ST_CHILD | CBS_NOTIFY | CBS_DATETIME;
constexpr DWORD ST_CALENDAR = ST_CHILD | MCS_COMPACT | MCS_NOTIFY | 0x3u;
// A hidden edit.
constexpr DWORD ST_EDIT_HIDDEN = ST_CHILD_HIDDEN;
// Property sheets of the playback page that start hidden.
constexpr DWORD ST_TABS_HIDDEN = 0x40u;
// A thumbnail: a picture on its own clip record.
constexpr DWORD EX_THUMB = EXSTYLE_TRANSPARENT | 0x1u;
static_assert(ST_SWITCH_BUTTON_HIDDEN == 0x4000407Au && ST_PICTURE_BUTTON_NOTIFY_HIDDEN == 0x40004D0Au &&
              ST_TEXT_RIGHT_LINE == 0x48000402u && ST_TEXT_NOTIFY == 0x48000100u &&
              ST_TEXT_NOTIFY_HIDDEN == 0x40000100u && ST_PICTURE_NOTIFY == 0x4800010Eu && ST_TIMEBAR == 0x08008001u &&
              EX_TIMEBAR == 0x220u && ST_SLIDER_VERTICAL_HIDDEN == 0x40000003u && ST_LIST_VIEW_WIDE == 0x480C4001u &&
              ST_LIST_VIEW_STRIPED_WIDE == 0x480C0011u && ST_LIST_VIEW_PLAIN == 0x4800C001u &&
              ST_COMBO_DATETIME == 0x4800000Fu && ST_CALENDAR == 0x4800008Bu && ST_EDIT_HIDDEN == 0x40000000u &&
              ST_TABS_HIDDEN == 0x40u && EX_THUMB == 0x21u);

// Scroll windows and property sheets.
// Stepped rows with a scroll bar, and a stepped strip scrolled sideways.
constexpr DWORD ST_SCROLL_ROWS = ST_CHILD | SCROLLED_VSCROLLBAR | SCROLLED_STEPPED | SCROLLWND_FOCUSFOLLOW |
                                 SCROLLED_NOPIXELMOVE;
constexpr DWORD ST_SCROLL_STRIP = ST_CHILD | STYLE_HSCROLL | SCROLLED_STEPPED | SCROLLWND_FOCUSFOLLOW;
constexpr DWORD ST_TABS = STYLE_VISIBLE | 0x40u;  // pages without a tab row of their own
constexpr DWORD ST_TABS_SCROLLING = STYLE_VISIBLE | PSS_SCROLLABLE;
static_assert(ST_SCROLL_ROWS == 0x48098008u && ST_SCROLL_STRIP == 0x48058000u && ST_TABS == 0x08000040u &&
              ST_TABS_SCROLLING == 0x08000002u);

// ---- the live view and the PTZ window ---------------------------------------------------
// A picture button that notifies with its caption drawn beside the picture,
// and the same made hidden: the live view's bars and buttons.
constexpr DWORD ST_PICTURE_TEXT_BUTTON = ST_CHILD | BS_NOTIFY | BS_IMAGEBUTTON;
constexpr DWORD ST_PICTURE_TEXT_BUTTON_HIDDEN = ST_CHILD_HIDDEN | BS_NOTIFY | BS_IMAGEBUTTON;
// A plain slider that notifies (no scale marks), and a vertical one.
constexpr DWORD ST_SLIDER_PLAIN = ST_CHILD | TBS_NOTIFY;
constexpr DWORD ST_SLIDER_VERTICAL = ST_CHILD | TBS_VERTICAL | TBS_NOTIFY;
// A radio choice with its caption: the stream strategy.
constexpr DWORD ST_RADIO_TEXT = ST_CHILD | BS_CAP_TEXT | BS_AUTORADIOBUTTON;
// A text over the video: the camera information (with two bits the static
// class does not read).
constexpr DWORD ST_TEXT_ON_VIDEO = ST_CHILD | SS_WHITETEXT | 0xC000u;
// A sheet made hidden and shown when needed (the PTZ tip window).
constexpr DWORD ST_SHEET_HIDDEN = 0;
// A picture as a bitmap at the size it is given.
constexpr DWORD ST_BITMAP = ST_CHILD | SS_BITMAP;
constexpr DWORD ST_BITMAP_HIDDEN = ST_CHILD_HIDDEN | SS_BITMAP;
// A push button sized to its caption, with two framed sides.
constexpr DWORD ST_PUSH_FIT = ST_PUSH | BS_SIZETOCONTENT;
// A push button of the layout variant no style names (0xF00), drawn as the
// plain one: the page skip tool's Go.
constexpr DWORD ST_PUSH_LAYOUT_F = ST_PUSH | BS_LAYOUTMASK;
static_assert(ST_PUSH_LAYOUT_F == 0x48000F00u, "the page skip tool's Go");
constexpr DWORD EX_FRAME_SIDES = 0x00500000u;
// A picture with its caption as a tip (the patrol tools), and a list view
// with a border and both scroll bars (the patrol's key points).
constexpr DWORD ST_PICTURE_TOOL = ST_CHILD | BS_CAP_OWNCOLORS | BS_IMAGEBUTTON;
constexpr DWORD ST_LIST_VIEW_BORDERED = ST_CHILD | STYLE_BORDER | STYLE_VSCROLL | STYLE_HSCROLL | LVSTYLE_STRIPED;
static_assert(ST_PICTURE_TOOL == 0x4800006Au && ST_LIST_VIEW_BORDERED == 0x484C0010u);
// A head text of the tip window (its own extended bit beside the transparency).
constexpr DWORD EX_TIP_HEAD = 0x02000000u | EXSTYLE_TRANSPARENT;
static_assert(ST_BITMAP == 0x4800000Eu && ST_BITMAP_HIDDEN == 0x4000000Eu && ST_PUSH_FIT == 0x48008000u &&
              EX_TIP_HEAD == 0x02000020u);
static_assert(ST_PICTURE_TEXT_BUTTON == 0x4800400Au && ST_PICTURE_TEXT_BUTTON_HIDDEN == 0x4000400Au &&
              ST_SLIDER_PLAIN == 0x48000001u && ST_SLIDER_VERTICAL == 0x48000003u && ST_RADIO_TEXT == 0x48000079u &&
              ST_TEXT_ON_VIDEO == 0x4800E000u);
// The bottom bar's page number: one line centred both ways.
constexpr DWORD ST_TEXT_CENTRED_LINE = ST_CHILD | SS_CENTER | SS_VCENTER;
// The side bar's search field: round corners and a search icon.
constexpr DWORD ST_SEARCH_EDIT = ST_CHILD | ES_ROUNDCORNER | ES_SEARCHICON;
// Check boxes that notify (the object pane's filters), and one made hidden.
constexpr DWORD ST_CHECK_NOTIFY = ST_CHILD | BS_NOTIFY | BS_AUTOCHECKBOX;
constexpr DWORD ST_CHECK_NOTIFY_HIDDEN = ST_CHILD_HIDDEN | BS_NOTIFY | BS_AUTOCHECKBOX;
// A picture switch with its caption as text (the object pane's lock, the
// playback bars' buttons).
constexpr DWORD ST_SWITCH_BUTTON = ST_CHILD | BS_NOTIFY | BS_CAP_TEXT | BS_IMAGEBUTTON;
// Stepped picture columns without a scroll bar, and one made hidden with it.
constexpr DWORD ST_SCROLL_COLUMN = ST_CHILD | SCROLLED_STEPPED | SCROLLWND_FOCUSFOLLOW;
constexpr DWORD ST_SCROLL_COLUMN_HIDDEN = ST_CHILD_HIDDEN | SCROLLED_VSCROLLBAR | SCROLLED_STEPPED | SCROLLWND_FOCUSFOLLOW;
// The live view's alarm badge button and its hidden picture static: their
// own extended bits (the badge, the host redirect) beside the transparency.
constexpr DWORD EX_BADGE = CBTS_EX_SCROLLLIST;
constexpr DWORD EX_HOST_REDIRECT = EXSTYLE_HOSTREDIRECT | EXSTYLE_TRANSPARENT;
// A hidden text that only places something (the PTZ result hint).
constexpr DWORD ST_PLACE_HOLDER = ST_TEXT_HIDDEN | 0x00008000u;
// The PTZ side bar's words: tab heads, the speed picture, the quick
// contents, the play pages' sheet, the auxiliary switches, hidden tools.
constexpr DWORD ST_TAB_HEAD = ST_CHILD | BS_LAYOUT_TAB | BS_CAP_TEXT | BS_FLATBUTTON;
constexpr DWORD ST_PICTURE_REAL_HIDDEN = ST_CHILD_HIDDEN | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_BITMAP;
constexpr DWORD ST_TEXT_ON_VIDEO_HIDDEN = ST_CHILD_HIDDEN | 0xC000u;
constexpr DWORD ST_TABS_SCROLLING_PLAIN = ST_TABS | PSS_SCROLLABLE;
constexpr DWORD ST_AUX_BUTTON = ST_CHILD | BS_LAYOUT_IMAGE_A | BS_CAP_TEXT | BS_IMAGEBUTTON;
constexpr DWORD ST_PICTURE_TOOL_HIDDEN = ST_CHILD_HIDDEN | BS_CAP_OWNCOLORS | BS_IMAGEBUTTON;
static_assert(ST_TEXT_CENTRED_LINE == 0x48000401u && ST_SEARCH_EDIT == 0x48004080u && ST_CHECK_NOTIFY == 0x48004003u &&
              ST_CHECK_NOTIFY_HIDDEN == 0x40004003u && ST_SWITCH_BUTTON == 0x4800407Au &&
              ST_SCROLL_COLUMN == 0x48018000u && ST_SCROLL_COLUMN_HIDDEN == 0x40098000u && EX_BADGE == 0x08000000u &&
              EX_HOST_REDIRECT == 0x04000020u && ST_PLACE_HOLDER == 0x40008000u);
static_assert(ST_PICTURE_REAL_HIDDEN == 0x40000A0Eu && ST_TEXT_ON_VIDEO_HIDDEN == 0x4000C000u &&
              ST_TABS_SCROLLING_PLAIN == 0x08000042u && ST_TAB_HEAD == 0x48000E71u && ST_AUX_BUTTON == 0x48000A7Au &&
              ST_PICTURE_TOOL_HIDDEN == 0x4000006Au);

// ---- the shell's sheets (start-up, login, activation, power, downloads) -------------------
// Texts centred one line high and of several lines.
constexpr DWORD ST_TEXT_VCENTER = ST_CHILD | SS_VCENTER;
constexpr DWORD ST_TEXT_MULTILINE = ST_CHILD | SS_MULTILINE;
// A field of a code typed without PinYin, with its caption as a grey tip;
// a field that only shows.
constexpr DWORD ST_CODE_EDIT = ST_CHILD | ES_TIP | ES_NOPINYIN;
constexpr DWORD ST_READONLY_EDIT = ST_CHILD | ES_READONLY;
// The password strength bar: shown, never taken by the user.
constexpr DWORD ST_STRENGTH_BAR = ST_CHILD | STYLE_DISABLED | TBS_STRENGTH | TBS_NOTIFY;
// A picture button with its caption beside it (the activation sheet's
// shutdown), and picture tiles with a second picture (its activate and
// cancel buttons).
constexpr DWORD ST_PICTURE_CAPTION_BUTTON = ST_CHILD | BS_CAP_TEXT | BS_IMAGEBUTTON;
constexpr DWORD ST_TILE_TWO_IMAGES = ST_CHILD | CBTS_TWOIMAGE;
constexpr DWORD EX_FRAME_BOTTOM = 0x00D00000u;  // the frame painters' corner group without the top right
static_assert(ST_TEXT_VCENTER == 0x48000400u && ST_TEXT_RIGHT_LINE == 0x48000402u &&
              ST_TEXT_MULTILINE == 0x48010000u && ST_PICTURE_REAL_HIDDEN == 0x40000A0Eu &&
              ST_CODE_EDIT == 0x48008100u && ST_READONLY_EDIT == 0x48000800u && ST_STRENGTH_BAR == 0x4C000401u &&
              ST_PICTURE_CAPTION_BUTTON == 0x4800007Au && ST_TILE_TWO_IMAGES == 0x48000002u);
// A node of the unlock pattern: a picture at its own size that keeps the
// pointer's presses for the sheet.
constexpr DWORD ST_PATTERN_NODE = ST_CHILD | SS_REALSIZEIMAGE | SS_OWNCLICKS | SS_BITMAP;
static_assert(ST_PATTERN_NODE == 0x4800084Eu);
// ---- the settings pages -----------------------------------------------------------------
// The menu pages' tree of groups: scroll bars and a picture per node.
constexpr DWORD ST_TREE_ICONS = ST_CHILD | STYLE_VSCROLL | STYLE_HSCROLL | TVSTYLE_ICONS;
// A value's caption beside it (one line, vertically centred), left or right
// aligned; the same made disabled.
constexpr DWORD ST_FIELD_TITLE = ST_CHILD | STYLE_NOHILITEFRAME | SS_VCENTER;
constexpr DWORD ST_TEXT_NOFRAME = ST_TEXT | STYLE_NOHILITEFRAME;  // a text as printed with the frame bit
static_assert(ST_TEXT_NOFRAME == 0x48008000u, "printed word");
constexpr DWORD ST_FIELD_TITLE_RIGHT = ST_FIELD_TITLE | SS_RIGHT;
constexpr DWORD ST_FIELD_TITLE_DISABLED = ST_FIELD_TITLE | STYLE_DISABLED;
constexpr DWORD ST_EDIT_DIGITS = ST_CHILD | ES_DIGITSONLY;           // digits only
constexpr DWORD ST_EDIT_DIGITS_HIDDEN = ST_CHILD_HIDDEN | ES_DIGITSONLY;
constexpr DWORD ST_EDIT_SEARCH = ST_CHILD | STYLE_CAPBUTTON1_ALT | ES_SEARCHICON;  // a search field
constexpr DWORD ST_COMBO_DATE = ST_CHILD | CBS_NOTIFY | CBS_DATE;
constexpr DWORD ST_COMBO_TIME = ST_CHILD | CBS_NOTIFY | CBS_TIME;
constexpr DWORD ST_COMBO_SPIN = ST_CHILD | CBS_NOTIFY | CBS_SPINNUMBER;
constexpr DWORD ST_RADIO = ST_CHILD | BS_NOTIFY | BS_AUTORADIOBUTTON;
constexpr DWORD ST_LIST_VIEW_CHANNELS = ST_CHILD | STYLE_BORDER | STYLE_VSCROLL | STYLE_HSCROLL | LVSTYLE_TIPS | LVSTYLE_STRIPED;
// The layout grid's window cells: a caption that notifies, framed, without
// a close mark.
constexpr DWORD ST_CELL = ST_CHILD | COMBINE_NOTIFY | COMBINE_STATIC;
constexpr DWORD EX_CELL = COMBINE_EX_NOCLOSE | EX_FRAME;
static_assert(ST_TREE_ICONS == 0x480C0002u && ST_FIELD_TITLE == 0x48008400u && ST_FIELD_TITLE_RIGHT == 0x48008402u &&
              ST_FIELD_TITLE_DISABLED == 0x4C008400u &&
              ST_TEXT_NOTIFY == 0x48000100u && ST_EDIT_DIGITS == 0x48000200u &&
              ST_EDIT_DIGITS_HIDDEN == 0x40000200u && ST_EDIT_SEARCH == 0x49000080u && ST_COMBO_DATE == 0x4800000Cu &&
              ST_COMBO_TIME == 0x4800000Eu && ST_COMBO_SPIN == 0x48000009u && ST_RADIO == 0x48004009u &&
              ST_LIST_VIEW_CHANNELS == 0x484C0018u && ST_CELL == 0x48000009u && EX_CELL == 0x20F00000u);
// ---- the event pages ----------------------------------------------------------------------
// The schedule tab's time tip: hidden, framed, centred.
constexpr DWORD ST_TIP_HIDDEN_CENTRED = ST_CHILD_HIDDEN | STYLE_BORDER | SS_CENTER;
// A day's label left of its schedule row.
constexpr DWORD ST_DAY_LABEL = ST_CHILD | 0x0000C000u | SS_NOTIFY | SS_CENTER;
// A value that takes clicks, one line without the highlight frame (0xC000):
// the log detail's type and parameter.
constexpr DWORD ST_TEXT_NOTIFY_LINE = ST_CHILD | 0x0000C000u | SS_NOTIFY;
static_assert(ST_TEXT_NOTIFY_LINE == 0x4800C100u, "the log detail's type and parameter");
// The four outer corners of a framed table: its first row's right (its
// caption takes the left one) and its last row's.
constexpr DWORD EX_FRAME_FIRST_ROW = EX_FRAME | CTRL_CORNER_TOPRIGHT;
constexpr DWORD EX_FRAME_LAST_ROW = EX_FRAME | CTRL_CORNER_BOTTOMRIGHT;
static_assert(EX_FRAME_FIRST_ROW == 0x00F10000u && EX_FRAME_LAST_ROW == 0x00F80000u, "a framed table's rows");
// A check box with its caption drawn in the box's picture kind that notifies
// every click (the copy-week dialog's "all" and holiday boxes).
constexpr DWORD ST_CHECK_CAPTIONED = ST_CHILD | BS_NOTIFY | 0x70u | BS_AUTOCHECKBOX;
static_assert(ST_TIP_HIDDEN_CENTRED == 0x40400001u && ST_DAY_LABEL == 0x4800C101u && ST_CHECK_CAPTIONED == 0x48004073u &&
              ST_CHECK == 0x48000003u && ST_PUSH_FIT == 0x48008000u && ST_PICTURE_TOOL == 0x4800006Au);

// ---- the file management page and its result grids -----------------------------------
// A choice tile: a picture behind its caption; the current choice is the
// disabled one.
constexpr DWORD ST_CHOICE_TILE = ST_CHILD | 0x2u;
// A vertically centred label.
constexpr DWORD ST_TEXT_VCENTRED = ST_CHILD | SS_VCENTER;
// One line without wrap, vertically centred (the plate page's label).
constexpr DWORD ST_TEXT_LINE_VCENTRED = ST_TEXT_LINE | SS_VCENTER;
static_assert(ST_TEXT_LINE_VCENTRED == 0x48004400u);
// The result grid: stepped rows with a scroll bar whose top 30 pixels hold
// a header band.
constexpr DWORD ST_SCROLL_GRID = ST_CHILD | SCROLLED_VSCROLLBAR | SCROLLED_STEPPED | SCROLLWND_FOCUSFOLLOW |
                                 SCROLLED_HEADERROW;
// A group header's caption and count (a line beside the text), shown and hidden.
constexpr DWORD ST_HEADER_TEXT = ST_CHILD | SS_LEFT | SS_SEPARATOR;
constexpr DWORD ST_HEADER_COUNT = ST_CHILD | SS_RIGHT | SS_SEPARATOR;
constexpr DWORD ST_HEADER_TEXT_HIDDEN = ST_CHILD_HIDDEN | SS_LEFT | SS_SEPARATOR;
constexpr DWORD ST_HEADER_COUNT_HIDDEN = ST_CHILD_HIDDEN | SS_RIGHT | SS_SEPARATOR;
// Controls moved with the grid's rows, and an item that draws its selected
// frame over itself when ticked.
constexpr DWORD EX_IN_GRID = SS_EX_SKIPLISTSCROLL;
constexpr DWORD EX_GRID_ITEM = SS_EX_SKIPLISTSCROLL | 0x00020000u;
// The search conditions window: hidden rows shown by kind.
constexpr DWORD ST_COMBO_LIST_HIDDEN = ST_CHILD_HIDDEN | CBS_NOTIFY | CBS_DROPDOWNLIST;
constexpr DWORD ST_COMBO_DATETIME_HIDDEN = ST_CHILD_HIDDEN | CBS_NOTIFY | CBS_DATETIME;
constexpr DWORD ST_COMBO_CHECKLIST_HIDDEN = ST_CHILD_HIDDEN | CBS_CHECKLIST | CBS_NOTIFY | CBS_DROPDOWNLIST;
constexpr DWORD EX_COMBO_CHECKLIST = 0x10000000u;
constexpr DWORD ST_PUSH_FIT_HIDDEN = ST_CHILD_HIDDEN | BS_SIZETOCONTENT;
constexpr DWORD ST_SHEET_PLAIN = 0x08000000u;
constexpr DWORD EX_SHEET_HOSTED = 0x20000000u;
static_assert(ST_CHOICE_TILE == 0x48000002u && ST_TEXT_VCENTRED == 0x48000400u &&
              ST_SCROLL_GRID == 0x48098004u && ST_HEADER_TEXT == 0x48000020u && ST_HEADER_COUNT == 0x48000022u &&
              ST_HEADER_TEXT_HIDDEN == 0x40000020u && ST_HEADER_COUNT_HIDDEN == 0x40000022u &&
              EX_IN_GRID == 0x8000000u && EX_GRID_ITEM == 0x8020000u);
static_assert(ST_COMBO_LIST_HIDDEN == 0x4000000Bu && ST_COMBO_DATETIME_HIDDEN == 0x4000000Fu &&
              ST_COMBO_CHECKLIST_HIDDEN == 0x4000400Bu && ST_PUSH_FIT_HIDDEN == 0x40008000u &&
              ST_CHECK == 0x48000003u);
// The linkage tab: check lists, the PTZ call boxes and their disabled
// number lists, the tip under "popscreen". A framed check box (a box that
// stands as a labelled row's field, in a field's frame: disk encryption,
// the adapter's automatic rebuild).
constexpr DWORD ST_CHECK_LIST = ST_CHILD | STYLE_VSCROLL | LVSTYLE_TREE;
constexpr DWORD ST_CHECK_RADIO = ST_CHILD | BS_AUTORADIOBUTTON;
constexpr DWORD ST_COMBO_LIST_DISABLED = ST_COMBO_LIST | STYLE_DISABLED;
constexpr DWORD ST_ALARM_TIP_HIDDEN = ST_CHILD_HIDDEN | STYLE_NOHILITEFRAME | 0x4000u | SS_NOTIFY;
constexpr DWORD ST_CHECK_FRAMED = ST_CHECK | BS_FRAMED;
static_assert(ST_CHECK_LIST == 0x48084000u && ST_CHECK_RADIO == 0x48000009u && ST_COMBO_LIST_DISABLED == 0x4C00000Bu &&
              ST_ALARM_TIP_HIDDEN == 0x4000C100u && ST_CHECK_FRAMED == 0x49000003u);

// The camera management sheets.
constexpr DWORD ST_FILTER_EDIT = ST_CHILD | ES_TIP | ES_SEARCHICON;  // a grey tip and a search icon
constexpr DWORD ST_SCROLL_TILES = ST_CHILD | SCROLLED_VSCROLLBAR | SCROLLED_STEPPED | SCROLLWND_FOCUSFOLLOW;
constexpr DWORD ST_CAMERA_TILE = ST_CHILD | BS_NOTIFY | BS_MULTLINE | CBTS_TILE;
constexpr DWORD EX_CAMERA_TILE = CBTS_EX_SELOVERLAY | CBTS_EX_CAMERABAR;
constexpr DWORD ST_EDIT_NUMBER = ST_CHILD | ES_NUMBERIME;             // an address: the keyboard's numbers first
constexpr DWORD ST_EDIT_NUMBER_HIDDEN = ST_CHILD_HIDDEN | ES_NUMBERIME;
constexpr DWORD ST_EDIT_NOPINYIN = ST_CHILD | ES_NOPINYIN;
constexpr DWORD ST_EDIT_NOPINYIN_HIDDEN = ST_CHILD_HIDDEN | ES_NOPINYIN;
constexpr DWORD ST_EDIT_PASSWORD = ST_CHILD | ES_PASSWORD;
constexpr DWORD ST_TEXT_RIGHT_LINE_HIDDEN = ST_CHILD_HIDDEN | SS_VCENTER | SS_RIGHT;
constexpr DWORD ST_COLUMN_HEAD = ST_CHILD | SS_VCENTER | SS_NOTIFY | SS_RIGHT;
constexpr DWORD ST_LIST_VIEW_STRIPED_SCROLLING = ST_CHILD | STYLE_VSCROLL | STYLE_HSCROLL | LVSTYLE_STRIPED;
constexpr DWORD ST_IP_ADDRESS_HIDDEN = ST_CHILD_HIDDEN | 0x200u | 0x20u | IPS_NOTIFY | IPS_IPV4;  // first field 1..223
constexpr DWORD ST_IP_MASK = ST_CHILD | 0x200u | 0x40u | IPS_NOTIFY | IPS_IPV4;
constexpr DWORD ST_SCROLL_BOXES = ST_CHILD | STYLE_BORDER | SCROLLWND_FOCUSFOLLOW;
constexpr DWORD ST_SCROLL_BOXES_BAR = ST_SCROLL_BOXES | SCROLLED_VSCROLLBAR;
static_assert(ST_FILTER_EDIT == 0x48008080u && ST_SCROLL_TILES == 0x48098000u && ST_CAMERA_TILE == 0x48006001u &&
              EX_CAMERA_TILE == 0xA0000u && ST_EDIT_NUMBER == 0x48000004u && ST_EDIT_NUMBER_HIDDEN == 0x40000004u &&
              ST_EDIT_NOPINYIN == 0x48000100u && ST_EDIT_NOPINYIN_HIDDEN == 0x40000100u &&
              ST_EDIT_PASSWORD == 0x48000020u && ST_TEXT_RIGHT_LINE_HIDDEN == 0x40000402u &&
              ST_COLUMN_HEAD == 0x48000502u && ST_LIST_VIEW_STRIPED_SCROLLING == 0x480C0010u &&
              ST_IP_ADDRESS_HIDDEN == 0x40000229u && ST_IP_MASK == 0x48000249u && ST_SCROLL_BOXES == 0x48408000u &&
              ST_SCROLL_BOXES_BAR == 0x48488000u);
// The motion area page: the sensitivity caption (centred on its line, taking
// clicks) and the range label that ends at the track bar's left.
constexpr DWORD ST_TEXT_VCENTER_NOTIFY = ST_CHILD | SS_VCENTER | SS_NOTIFY;
static_assert(ST_TEXT_VCENTER_NOTIFY == 0x48000500u && ST_TEXT_RIGHT == 0x48000002u);
// The storage mode page's share bar, on its framed background.
constexpr DWORD ST_SHARE_BAR = ST_CHILD | SRS_FRAMED;
static_assert(ST_SHARE_BAR == 0x48000002u);
// ---- the storage pages --------------------------------------------------------------------
// A radio button the sheet checks itself (the storage mode buttons: one of
// three, checked by the page, never by a click alone).
constexpr DWORD ST_RADIO_MANUAL = ST_CHILD | BS_RADIOBUTTON;
// A value shown as text inset on a framed background.
constexpr DWORD ST_FRAMED_TEXT = ST_CHILD | SS_FRAMEDTEXT;
// A digits field carrying the second caption-button bit (the storage
// mode page's quotas).
constexpr DWORD ST_EDIT_DIGITS_ALT = ST_EDIT_DIGITS | STYLE_CAPBUTTON1_ALT;
// A list whose edit takes typing that filters its items.
constexpr DWORD EX_COMBO_EDITABLE = CBS_EX_EDITABLE;
static_assert(ST_RADIO_MANUAL == 0x48000004u && ST_FRAMED_TEXT == 0x4800000Du && ST_EDIT_DIGITS_ALT == 0x49000200u &&
              EX_COMBO_EDITABLE == 0x10000000u);
// A check box whose caption is drawn as text beside its box.
constexpr DWORD ST_CHECK_TEXT = ST_CHILD | BS_CAP_TEXT | BS_AUTOCHECKBOX;
static_assert(ST_CHECK_TEXT == 0x48000073u);
// One line without wrap that takes clicks, without a hilite frame (the
// encoding pages' bit-rate range).
constexpr DWORD ST_TEXT_LINE_NOTIFY = ST_CHILD | STYLE_NOHILITEFRAME | 0x4000u | SS_NOTIFY;
static_assert(ST_TEXT_LINE_NOTIFY == 0x4800C100u);
// A push button sized to its content with its picture before its caption,
// made hidden (the area pages' zone buttons, each with its zone's colour).
constexpr DWORD ST_IMAGE_PUSH_FIT_HIDDEN = ST_CHILD_HIDDEN | BS_SIZETOCONTENT | BS_IMAGEPUSHBUTTON;
static_assert(ST_IMAGE_PUSH_FIT_HIDDEN == 0x40008007u);
// The picture page's section sheets: no tab row, scrolling pages, the
// first shown and the others made hidden.
constexpr DWORD ST_TABS_SCROLLING_PLAIN_HIDDEN = ST_TABS_HIDDEN | PSS_SCROLLABLE;
// The picture page's camera list: editable, framed, with two more bits
// the class does not read.
constexpr DWORD EX_CAMERA_LIST_PICTURE = CBS_EX_EDITABLE | EX_FRAME | 0x00090000u;
static_assert(ST_TABS_SCROLLING_PLAIN_HIDDEN == 0x42u && EX_CAMERA_LIST_PICTURE == 0x10F90000u);
// A one-line label on its own background with a border (the picture
// page's colour values).
constexpr DWORD ST_LABEL_BORDERED = ST_CHILD | STYLE_BORDER | SS_LABEL;
static_assert(ST_LABEL_BORDERED == 0x4840000Bu);
// A read-only digits field made hidden (the picture page's slider values),
// and the two-sided frame over the parent's background (its day/night slider).
constexpr DWORD ST_EDIT_DIGITS_READONLY_HIDDEN = ST_CHILD_HIDDEN | ES_READONLY | ES_DIGITSONLY;
constexpr DWORD EX_FRAMED_SIDES = EX_FRAME_SIDES | EXSTYLE_TRANSPARENT;
static_assert(ST_EDIT_DIGITS_READONLY_HIDDEN == 0x40000A00u && EX_FRAMED_SIDES == 0x00500020u);
// A value shown as framed text, vertically centred, without a hilite frame
// (the alarm output's status).
constexpr DWORD ST_FIELD_FRAMED_TEXT = ST_CHILD | STYLE_NOHILITEFRAME | SS_VCENTER | SS_FRAMEDTEXT;
static_assert(ST_FIELD_FRAMED_TEXT == 0x4800840Du);
// A check list with both scroll bars (the exceptions tab's alarm outputs).
constexpr DWORD ST_CHECK_LIST_WIDE = ST_CHECK_LIST | STYLE_HSCROLL;
static_assert(ST_CHECK_LIST_WIDE == 0x480C4000u);
// The smart event page's type tiles: the picture with its caption in the
// third picture layout, notifying.
constexpr DWORD ST_TYPE_TILE = ST_CHILD | BS_NOTIFY | BS_LAYOUT_IMAGE_C | CBTS_TILE;
static_assert(ST_TYPE_TILE == 0x48004C01u);
// A see-through text with a bit the static class does not read (the
// smart analysis task's channel).
constexpr DWORD EX_TEXT_MARKED = 0x10000000u | EXSTYLE_TRANSPARENT;
static_assert(EX_TEXT_MARKED == 0x10000020u);
// A push button sized to its content with its picture (the traffic page's
// export), and a centred text made hidden (its period labels).
constexpr DWORD ST_IMAGE_PUSH_FIT = ST_CHILD | BS_SIZETOCONTENT | BS_IMAGEPUSHBUTTON;
constexpr DWORD ST_TEXT_CENTRED_HIDDEN = ST_CHILD_HIDDEN | SS_CENTER;
static_assert(ST_IMAGE_PUSH_FIT == 0x48008007u && ST_TEXT_CENTRED_HIDDEN == 0x40000001u);
// One line of framed text that takes clicks (the disk mode page's
// encryption password).
constexpr DWORD ST_TEXT_LINE_FRAMED = ST_TEXT_LINE_NOTIFY | SS_FRAMEDTEXT;
static_assert(ST_TEXT_LINE_FRAMED == 0x4800C10Du);
// The local disk dialog's frame round its group buttons: the frame
// painter's corner group with bits the painter does not read.
constexpr DWORD EX_GROUP_FRAME_BOX = EX_FRAME | 0x00090011u;
static_assert(EX_GROUP_FRAME_BOX == 0x00F90011u);
// Several lines, centred on the control's height when they fit (the format
// dialog's warning).
constexpr DWORD ST_TEXT_MULTILINE_VCENTER = ST_TEXT_MULTILINE | SS_VCENTER;
static_assert(ST_TEXT_MULTILINE_VCENTER == 0x48010400u);
// One line without wrap and without a hilite frame (the S.M.A.R.T. page's
// explanation).
constexpr DWORD ST_TEXT_LINE_NOFRAME = ST_TEXT_LINE | STYLE_NOHILITEFRAME;
static_assert(ST_TEXT_LINE_NOFRAME == 0x4800C000u);
// One line that takes clicks, bordered (the bad-sector page's values), and
// one line centred without a hilite frame (its state).
constexpr DWORD ST_TEXT_LINE_BORDERED = ST_TEXT_LINE_NOTIFY | STYLE_BORDER;
constexpr DWORD ST_TEXT_LINE_CENTRED = ST_TEXT_LINE_NOFRAME | SS_CENTER;
static_assert(ST_TEXT_LINE_BORDERED == 0x4840C100u && ST_TEXT_LINE_CENTRED == 0x4800C001u);
// ---- the maintenance pages and the set-up wizard
// A list view with a border, both scroll bars and stripes, its rows as a
// tree's (the record plan state and device state lists).
constexpr DWORD ST_LIST_VIEW_BORDERED_TREE = ST_LIST_VIEW_BORDERED | LVSTYLE_TREE;
// The log detail's S.M.A.R.T. list: the same, hidden, told of releases.
constexpr DWORD ST_LIST_VIEW_SMART_HIDDEN = (ST_LIST_VIEW_BORDERED_TREE | LVSTYLE_RELEASENOTIFY) & ~STYLE_VISIBLE;
// Fields the page's show disables at once, made so: a password and titles.
constexpr DWORD ST_PASSWORD_OFF = ST_CHILD | STYLE_DISABLED | ES_PASSWORD;
constexpr DWORD ST_TEXT_VCENTER_OFF = ST_TEXT_VCENTER | STYLE_DISABLED;
constexpr DWORD ST_TEXT_OFF = ST_TEXT | STYLE_DISABLED;
// Edits made disabled until the page's load enables them (the NTP tab's).
constexpr DWORD ST_EDIT_OFF = ST_EDIT | STYLE_DISABLED;
constexpr DWORD ST_EDIT_DIGITS_OFF = ST_EDIT_DIGITS | STYLE_DISABLED;
static_assert(ST_EDIT_OFF == 0x4C000000u && ST_EDIT_DIGITS_OFF == 0x4C000200u);
// A field title made hidden; a text of two lines or more, made hidden.
constexpr DWORD ST_FIELD_TITLE_HIDDEN = ST_FIELD_TITLE & ~STYLE_VISIBLE;
constexpr DWORD ST_TEXT_MULTILINE_HIDDEN = ST_TEXT_MULTILINE & ~STYLE_VISIBLE;
static_assert(ST_LIST_VIEW_BORDERED_TREE == 0x484C4010u && ST_LIST_VIEW_SMART_HIDDEN == 0x404C4011u &&
              ST_PASSWORD_OFF == 0x4C000020u && ST_TEXT_VCENTER_OFF == 0x4C000400u && ST_TEXT_OFF == 0x4C000000u &&
              ST_FIELD_TITLE_HIDDEN == 0x40008400u && ST_TEXT_MULTILINE_HIDDEN == 0x40010000u);
