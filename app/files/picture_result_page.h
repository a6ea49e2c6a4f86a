// What the face and plate result pages share: both are built like the
// record-file page (view, time, media and grouping choices over the grouped
// grid, the found count, fold-all, check-all and export) and differ in
// their ids, their sections, the search request they stash (type 1 faces,
// type 2 plates) and their groupings. Each page describes itself with a
// PictureResultPage and hands its steps to these functions.
#pragma once

#include <cstdint>

#include "app/kit/app_messages.h"
#include "app/kit/sheet.h"
#include "app/search/result_grid_view.h"
#include "app/search/search_records.h"
#include "bitmap.h"
#include "message_numbers.h"
#include "mg_types.h"
#include "property_sheet.h"

// The page's bitmaps, in the order the pages read them.
enum {
    PICTURE_BMP_ITEM_NORMAL,
    PICTURE_BMP_ITEM_HOVER,
    PICTURE_BMP_ITEM_SELECTED,
    PICTURE_BMP_MID_NORMAL,
    PICTURE_BMP_MID_SELECTED,
    PICTURE_BMP_FILTRATE_NORMAL,
    PICTURE_BMP_FILTRATE_HOVER,
    PICTURE_BMP_FILTRATE_SELECTED,
    PICTURE_BMP_UNFOLD,
    PICTURE_BMP_FOLD,
    PICTURE_BMP_UNLOADED,
    PICTURE_BMP_COUNT,
};
// The grid's item faces (about 1 MB decoded), held only while a page is shown.
constexpr uint32_t kPictureItemFaces = 1u << PICTURE_BMP_ITEM_NORMAL | 1u << PICTURE_BMP_ITEM_HOVER |
                                       1u << PICTURE_BMP_ITEM_SELECTED | 1u << PICTURE_BMP_UNLOADED;

// Request words both pages write (byte offsets of the face and plate
// requests).
enum {
    PICREQ_MEDIA = 32,
    PICREQ_GROUPING = 36,
    PICREQ_ONE = 40,
    PICREQ_START = 44,
    PICREQ_END = 48,
};

struct PictureResultIds {
    int object, normal;           // the view buttons
    int rectime;                  // the time presets
    int all, video, picture;      // the media choices
    int filtrate;                 // the search button
    int info;                     // the found count
    int chkall, export_;
    int grid;                     // the scroll window
    int fold_all;
    int item, item_last;          // the grid's item controls
    int row_fold;                 // + live row
    int push_fold;
};

struct PictureResultPage {
    const char* section;
    const char* info_key;       // the found count's format ("faceinfo", "plateinfo")
    int kind;                   // of the search conditions window
    int request_type;           // of the stashed request
    PictureResultIds ids;
    const ResultGridView* grid;
    Bitmap* pictures;           // PICTURE_BMP_COUNT of them
    void (*default_request)(HWND page);
    void (*on_show)(HWND page, bool shown);  // the page's own show step
};

// The stashed request, restored into a buffer of the largest type.
struct PictureStash : StashedSearchRequest {
    int32_t* Word(int offset) { return gui_search_word(payload.get(), offset); }
    void Keep() { gui_search_request_save(&request); }
};
// The stash of the page's own type: another type stashed (not expected)
// gives way to the page's default request first.
PictureStash gui_picture_result_stash(const PictureResultPage& p, HWND page);
// Writes the words 0..12 of a face or plate request into payload.
void gui_picture_result_default_words(uint8_t* payload, int media, int grouping, int preset);

// The steps.
// The grid's rows and pitch in the model from the page's "scroll_info".
void gui_picture_result_load_layout(const PictureResultPage& p);
// The page's controls placed and coloured; the grid's background and container.
void gui_picture_result_create(const PictureResultPage& p, HWND page);
// The time presets (entry 1 chosen) and the grid's controls.
void gui_picture_result_create_grid(const PictureResultPage& p, HWND page);
int gui_picture_result_refill(const PictureResultPage& p, HWND page);
void gui_picture_result_show_results(const PictureResultPage& p, HWND page, const char* title);
// Shown: the page takes the result list and its picture receiver; hidden:
// the grid lets it go.
void gui_picture_result_show(const PictureResultPage& p, HWND page, bool shown);
// Pressed choice of a group: disabled (the current one), the others enabled.
void gui_picture_result_pick(HWND page, int pressed, const int* ids, int count);
// The target / normal pair: pressed the chosen half (gui_ctrl_choose).
void gui_picture_result_view_pick(const PictureResultPage& p, HWND page, int pressed);
// The handlers.
LRESULT gui_picture_result_on_time(const PictureResultPage& p, HWND page, const SheetCmd& cmd);
void gui_picture_result_media(const PictureResultPage& p, HWND page, int id);
void gui_picture_result_open_search(const PictureResultPage& p, HWND page);
void gui_picture_result_check_all(const PictureResultPage& p, HWND page);
void gui_picture_result_export(const PictureResultPage& p, HWND page);
void gui_picture_result_on_grid(const PictureResultPage& p, HWND page, WPARAM command, LPARAM part);
void gui_picture_result_fold_all(const PictureResultPage& p, HWND page, WPARAM command);
void gui_picture_result_fold_header(const PictureResultPage& p, HWND page, WPARAM command);
LRESULT gui_picture_result_on_scroll(const PictureResultPage& p, WPARAM command, HWND page, LPARAM lParam);
// The view buttons: the pressed one disabled, the thumbnails freed and an
// open search window closed; nothing is searched again.
void gui_picture_result_view(const PictureResultPage& p, HWND page, int pressed);
// A grouping chosen: the floating header redrawn, word 9 of the stash, refill.
void gui_picture_result_group(const PictureResultPage& p, HWND page, int grouping);
// A wheel turn over a page goes nowhere while the search window is the
// active one; else to the page's default handling.
LRESULT gui_picture_result_on_wheel(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// A key of a page: 0 taken (the result pages' keys, Page Up and Page Down
// moving the grid by a page), else 1.
int gui_picture_result_on_key(const PictureResultPage& p, HWND page, int key);
void gui_picture_result_erase_bk(const PictureResultPage& p, HWND page, HDC hdc, const Rect* area);

// The steps both pages hand to the kit that carry no name of their own
// (their show, wheel and key handling), bound to a page's description.
template <const PictureResultPage& P>
struct PictureResultSteps {
    // Every show and hide goes to the page's show step: the page is shown
    // and hidden with the tab that holds it, seen or not.
    static void OnShow(HWND page, bool shown) { P.on_show(page, shown); }
    static LRESULT OnWheelBack(HWND page, WPARAM wParam, LPARAM lParam) {
        return gui_picture_result_on_wheel(page, MSG_WHEELBACK, wParam, lParam);
    }
    static LRESULT OnWheelForward(HWND page, WPARAM wParam, LPARAM lParam) {
        return gui_picture_result_on_wheel(page, MSG_WHEELFORWARD, wParam, lParam);
    }
    static int AskKey(HWND page, int key) { return gui_picture_result_on_key(P, page, key); }
    static constexpr SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskKey}};
};
