// What the camera tool bar, side bar and object-detection tests share: the
// live view's bars found from the full-screen window, and detected-object
// pictures to hand to the pane's receiver.
#pragma once

#include <cstdint>
#include <cstring>

#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/picture_receiver.h"
#include "app/liveview/preview_page.h"
#include "bitmap.h"
#include "dc.h"
#include "dialog.h"
#include "message.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

inline HWND LivePageOf(HWND allwin) {
    return static_cast<HWND>(mg_SendMessage(mg_GetDlgItem(allwin, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 0, 0));
}

// Shows the camera tool bar for channel v over window index (screen rectangle
// of the four-window layout), as the live view places it.
inline void ShowCambarOver(HWND live, int v, int index) {
    Rect r{};
    gui_preview_win_rect(index, &r);
    mg_ScreenToClient(live, &r.left, &r.top);
    mg_ScreenToClient(live, &r.right, &r.bottom);
    gui_preview_cambar_show(live, v, 1, r.left, r.top, r.right, r.bottom);
}

// A detected-object picture of w x h in one colour, for channel at the time
// (year, month, day, hour, minute, second). The item owns its pixels: free
// them with FreePicture.
inline PicRecvItem MakePicture(int channel, int w, int h, uint8_t shade, int year, int month, int day, int hour,
                               int minute, int second) {
    PicRecvItem item{};
    InitBitmap(HDC_SCREEN, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 0, nullptr, &item.picture);
    if (item.picture.bmBits)
        std::memset(item.picture.bmBits, shade, static_cast<size_t>(item.picture.bmPitch) * item.picture.bmHeight);
    item.number = channel;
    const uint16_t time[8] = {static_cast<uint16_t>(year),   static_cast<uint16_t>(month),
                              0,                              static_cast<uint16_t>(day),
                              static_cast<uint16_t>(hour),   static_cast<uint16_t>(minute),
                              static_cast<uint16_t>(second), 0};
    std::memcpy(item.time, time, sizeof time);
    return item;
}

inline void FreePicture(PicRecvItem* item) { UnloadBitmap(&item->picture); }
