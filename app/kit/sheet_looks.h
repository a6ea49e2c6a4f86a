// Looks by name. A sheet names the colour of a role (the dialog's white,
// the panel grey, dimmed text...) and the look of a control (a primary push
// button, a title in white...), never a colour value: the palette is the
// one table in sheet_looks.cpp. A role the configuration's element colours
// carry ("windowelementcolors", "extracolors") is read from them; a colour
// a sheet fixes and the configuration does not carry keeps its value there.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum LookColor : uint8_t {
    COLOR_NONE,        // no colour: leave the control's own
    COLOR_DIALOG,      // a dialog's client area (white)
    COLOR_PAGE,        // a settings page's background (the palette's white)
    COLOR_PANEL,       // side panels and lists beside a sheet
    COLOR_SEPARATOR,   // the line above a dialog's button row
    COLOR_SELECTION,   // a selected row or control
    COLOR_TEXT,        // text on a light background (the controls' own text colour)
    COLOR_TEXT_LIGHT,  // text on a dark background or a coloured face (the palette's white)
    COLOR_TEXT_TITLE,  // a title over a picture (white)
    COLOR_TEXT_DIMMED, // secondary text and links
    COLOR_TEXT_TIP,    // a tip line under a field
    COLOR_TEXT_ALERT,  // an amount that needs attention (red)
    COLOR_TEXT_NOTICE, // a time that is running out (amber)
    COLOR_STRIP,       // the dark strip of the PTZ window's pages
    COLOR_TILES,       // behind a strip of picture tiles
    COLOR_HINT,        // the hint box's translucent background
    COLOR_HINT_TEXT,   // the hint box's text
    COLOR_POPUP_PANEL, // a small input window over the bars (the cut time input)
    COLOR_PLAYER_FRAME, // the small player's frame round its video
    COLOR_PLAYER_TEXT, // texts on the small player's frame
    COLOR_PANE_DARK,   // the instant playback pane over the video
    COLOR_VIDEO_KEY,   // the transparent key through which the video layer shows
    COLOR_TIP_WINDOW,  // the PTZ tip window's translucent background
    COLOR_POPUP_FRAME, // the framed pop-up's frame round a clicked point
    COLOR_BAR,         // the live view's and the playback's bottom bars; their windows' outlines
    COLOR_WINDOW_FRAME, // the frame round the live view's or the playback's current window
    COLOR_PAGE_NUMBER, // the bottom bar's page number
    COLOR_BAR_SHADE,   // the camera tool bar's half-dark black over the video
    COLOR_LIST_SELECTED, // the selected row of a channel list
    COLOR_TEXT_LIST,   // a channel list's row text
    COLOR_RUBBER_BAND, // the PTZ window's zoom rectangle (the palette's red)
    COLOR_PTZ_BAR,     // the PTZ side bar's light grey
    COLOR_PTZ_DIVIDER, // the divider line of the PTZ side bar
    COLOR_PTZ_OUTLINE, // the outline round the PTZ side bar's pad
    COLOR_BUSY_PANEL,  // the shutdown progress window's grey
    COLOR_TOPBAR,      // the top bar's dark band
    COLOR_TOPBAR_DIVIDER, // the dotted line before the top bar's power button
    COLOR_PAGE_PANEL,  // a top-level page without content of its own
    COLOR_PAGE_TITLE,  // that page's title
    // The playback page.
    COLOR_BAR_INFO,      // the playback bottom bars' information strip
    COLOR_BAR_ROWS,      // the time bar's record rows with nothing in them
    COLOR_BAR_TEXT,      // tips on the bottom bars
    COLOR_BAR_SPEED,     // the speed text on the bottom bars
    COLOR_TIMEBAR_TAGS,  // the time bar's tag track
    COLOR_TIMEBAR_CURSOR, // the time bar's cursor; a row's normal records
    COLOR_RECORD_EVENT,  // a row's event records
    COLOR_RECORD_TAG,    // a tag's mark on a row
    COLOR_WINDOW_SHADE,  // the shade over a playback window without video
    COLOR_SEARCH_AREA,   // a smart-search area drawn over the video
    COLOR_SEARCH_RULE,   // a window's smart-search rule shown over its video
    COLOR_THUMB_STRIP,   // the thumbnail bar's translucent strip
    COLOR_SPLIT_LINE,    // a side bar's split line
    COLOR_FILE_PANEL,    // the file side bar's background
    COLOR_TEXT_BANNER, // texts under the password reset sheet's banner
    COLOR_TEXT_ACTIVATE, // the activation sheet's title
    COLOR_TEXT_RULE,   // the password rule under a password field
    COLOR_PATTERN_LINE, // the line an unlock pattern draws between its nodes
    COLOR_MENU_PAGE,   // the menu pages' grey-blue behind their tree
    COLOR_GRID_LINE,   // the thin frames round the areas of a settings page

    COLOR_CONDITION_TITLE, // the file management page's band behind its saved conditions' title
    COLOR_DIVIDER,     // a dividing line between a page's panes
    COLOR_RESULT_BAND, // the band between a result page's choices and its grid
    COLOR_TEXT_BLACK,  // the system's black text; as a list cell's selected text, the list's
                       // own (it draws that default in its selected text colour)
    COLOR_CHOICE,      // the current choice's text on a result page (blue)
    COLOR_HEAD_STRIP,  // the header strips over a page's lists (the linkage tab)
    COLOR_ZONE_1,      // an area editor's zone outlines: yellow, green, blue, light grey
    COLOR_ZONE_2,
    COLOR_ZONE_3,
    COLOR_ZONE_4,
    COLOR_AREA_MARK,   // an area editor's cell outlines, live motion and dragged zone (red)
    COLOR_AREA_DRAG,   // the cells being dragged over on an area grid (green)
    COLOR_VIEWER_BAND,   // the picture viewer's edges beside its picture area: the caption bar's dark
    COLOR_VIEWER_MARGIN, // the picture viewer's area beside a smaller picture, and its caption
    COLOR_CONTROL_FACE,  // a control's own face (the configuration's bkc_control_normal): the tampering area's picture frame
    COLOR_SHARE_RECORD,  // the storage shares: normal recording (purple),
    COLOR_SHARE_FRAMES,  // frame extraction (blue)
    COLOR_SHARE_PICTURES, // and pictures (green)
    COLOR_DISCOVERY_RULE, // the LAN discovery window's left edge and its rule under the top strip
    COLOR_WEEK_RULE,      // the copy-week dialog's rule under its title
    COLOR_CHART_BAND,     // the traffic and heat map charts' title band
    COLOR_TRAFFIC_ENTER,  // the traffic chart's entering bars and their legend
    COLOR_TRAFFIC_EXIT,   // its leaving bars and their legend
    COLOR_CELL_FAILING,   // a list cell of a failing value (system pixel 12, red)
    COLOR_RIGHTS_RULE,    // the rule above the user rights tabs' buttons
    COLOR_TRAFFIC_SENT, // the network traffic's sent curve and its key; a good block of the bad-sector map
    COLOR_RULE_LIGHT,  // the light rule under the title of the wizard's network and platform steps
    COLOR_TEXT_SELECTED_BLUE, // a caption in its own colours when selected or focused (the page skip tool's Go)
    COLOR_TEXT_GREY,   // grey text: the notes beside the restore buttons, the page skip tool's Go
    COLOR_COUNT
};

// The pixel of a role in the screen's pixel format (with its alpha for the
// translucent ones); 0 for COLOR_NONE or before the screen exists.
uint32_t gui_look_pixel(LookColor color);

// The pixel of a role in the DC's pixel format (a memory DC's may differ
// from the screen's).
uint32_t gui_look_dc_pixel(HDC hdc, LookColor color);

// Fills the window's client area in a role's colour: the erase handlers'
// fill (see gui_fill_client for the DC and the rectangle).
void gui_look_fill(HDC hdc, const Rect* rect, HWND hwnd, LookColor color);

// How a sheet's background is painted (MSG_ERASEBKGND), by name.
enum SheetBackground : uint8_t {
    BACK_DEFAULT,      // the default procedure's
    BACK_DIALOG,       // white with the separator above the button row (gui_dialog_erase_bk)
    BACK_BUTTON_BAR,   // the same for the small dialogs with a button bar (gui_dialog_paint_btnbar_bk)
    BACK_PAGE,         // a settings page's white (gui_sheet_page_paint_bk)
    BACK_PANEL,        // the panel colour
    BACK_STRIP,        // the PTZ pages' dark strip
    BACK_VIDEO,        // the transparent key, so the video layer shows through
    BACK_OWN,          // the sheet's own painter (its on_erase step)
    BACK_FILL,         // one colour role (painted_fill)
    BACK_PICTURE,      // one of the sheet's bitmaps at the client's origin (painted_picture)
    BACK_PICTURE_STRETCHED,  // the same stretched over the client area
    BACK_DIALOG_FRAMED,  // BACK_DIALOG with a one-pixel frame: a window that opens over a page's white
    BACK_NONE,         // nothing erased: the sheet's controls or its paint cover it
};

// The look of a control of a sheet's table: its picture faces when they
// are the common ones, its text colour and how the control takes it.
enum SheetLook : uint8_t {
    LOOK_PLAIN,           // the control as its class draws it
    LOOK_PUSH_PRIMARY,    // the common primary push button: blue face, white text
    LOOK_PUSH_SECONDARY,  // the common secondary push button: white face, black text in
                          // every state (focus shows on the face: the accent outline)
    LOOK_TITLE,           // a title in COLOR_TEXT_TITLE
    LOOK_TIP,             // a tip in COLOR_TEXT_TIP
    LOOK_DIMMED,          // text and links in COLOR_TEXT_DIMMED
    LOOK_ALERT,           // a value in COLOR_TEXT_ALERT
    LOOK_NOTICE,          // a value in COLOR_TEXT_NOTICE
    LOOK_FACE_LIGHT_TEXT, // a picture button with its caption in COLOR_TEXT_LIGHT; disabled
                          // in the disabled text, on its pale disabled face
    LOOK_ON_PANEL,        // a control over the panel colour
    LOOK_ON_TILES,        // a scroll window behind picture tiles
    LOOK_PLAYER_TEXT,     // a text on the small player's frame in COLOR_PLAYER_TEXT
    LOOK_TEXT_LIGHT,      // text in COLOR_TEXT_LIGHT over a dark or video background
    LOOK_PAGE_NUMBER,     // the bottom bar's page number in COLOR_PAGE_NUMBER
    LOOK_ON_SHADE,        // a button over the camera tool bar's half-dark black
    LOOK_BAR_TEXT,        // a tip on the playback bars in COLOR_BAR_TEXT
    LOOK_BAR_SPEED,       // the playback bars' speed text in COLOR_BAR_SPEED
    LOOK_SPLIT_LINE,      // a line drawn as a control in COLOR_SPLIT_LINE
    LOOK_FACE_DARK_TEXT,  // a picture button with its caption in COLOR_TEXT
    LOOK_BANNER_TEXT,     // a text of the password reset sheet in COLOR_TEXT_BANNER
    LOOK_ACTIVATE_TITLE,  // the activation sheet's title in COLOR_TEXT_ACTIVATE
    LOOK_RULE,            // the password rule in COLOR_TEXT_RULE
    LOOK_TEXT,            // text in COLOR_TEXT where the control's own colour differs
    LOOK_CHOSEN_ON_ACCENT, // a picture button disabled while it is the current choice, its
                           // face then the accent: its caption there in COLOR_TEXT_LIGHT
    LOOK_SEGMENT,          // a half of a segmented pair (one choice of two or three push
                           // buttons): the secondary's faces and text; the chosen half,
                           // disabled while it is the current one, the primary's accent
                           // face with COLOR_TEXT_LIGHT
    LOOK_TAB,              // a tab head of a row of buttons: the property sheet's tab faces
                           // (the panel grey; the shown tab, disabled while it shows, and
                           // the one under the pointer white with the accent bar under its
                           // caption), COLOR_TEXT in every state (gui_ctrl_choose); drawn
                           // by the look on a button of any kind (tab_head.h)
    LOOK_TEXT_BLACK,       // text in COLOR_TEXT_BLACK (the analysis charts' titles on their band)
    LOOK_GREY_TEXT,        // text in COLOR_TEXT_GREY
};

// Fills the client area in a role's colour and draws banner stretched
// across its full width at the top (its own height): the full-screen
// password sheets' background. A null or empty banner is left out.
void gui_look_fill_banner(HDC hdc, const Rect* rect, HWND hwnd, LookColor color, const Bitmap* banner);

// Gives a made control its look (faces of LOOK_PUSH_* are set by the kit
// when it makes the button; see sheet.h).
void gui_look_apply(HWND control, SheetLook look);
// The small screen's type as an extended style word: the small font on the
// 720x576 output, whose rows cannot hold the body font, else 0.
DWORD gui_small_screen_font();
// Gives control the small font on the 720x576 output; nothing elsewhere.
void gui_use_small_screen_font(HWND control);
// The width of control's text in the font it draws with (on the 720x576
// output that may be the small font, not the window's).
int gui_window_text_width(HWND control);
