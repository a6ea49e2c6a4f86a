// What the track bar's kinds share: layout, position changes, notifications
// and the class bitmaps; the day bar and the time line add their own parts.
#pragma once

#include "trackbar.h"

namespace trackbar {

// Where the parts of a track bar lie, in client coordinates.
struct Layout {
    Rect channel;
    Rect thumb;
    Rect label;  // day bar: the cursor text
};

inline bool IsTimeBar(DWORD style) { return (style & (TBS_DAYBAR | TBS_DAYBAR_TOP | TBS_TIMELINE)) != 0; }
inline bool IsDayBar(DWORD style) {
    return (style & (TBS_DAYBAR | TBS_DAYBAR_TOP)) != 0 && !(style & TBS_TIMELINE);
}
inline bool IsTimeLine(DWORD style) { return (style & TBS_TIMELINE) != 0; }

TrackBarData* Data(HWND hwnd);
// Notifies the parent; conditional notifications need TBS_NOTIFY.
void Notify(HWND hwnd, int code, bool always = false, DWORD_PTR data = 0);
// The class copy of a stock bitmap for the current output.
const Bitmap* ClassBitmap(const char* key);
int BitmapWidth(const Bitmap* b);
int BitmapHeight(const Bitmap* b);
// Height of the control's font (0 without one).
int FontHeight(HWND hwnd);
int TextWidth(HWND hwnd, const char* text);

void TrackBarLayout(HWND hwnd, const TrackBarData* d, Layout* l);
// The end check of a position change: notifications 3, 12/11, 1/2 and the
// clamp to the ends.
void EndCheck(HWND hwnd, TrackBarData* d, int v);
void TrackBarSetPosition(HWND hwnd, TrackBarData* d, int v);

// ---- the day time bar (day_time_bar.cpp) ----
void DayBarCreate(HWND hwnd, TrackBarData* d);
void DayBarSetRange(HWND hwnd, TrackBarData* d);
void DayBarLayout(HWND hwnd, const TrackBarData* d, Layout* l);
void DayBarPaint(HWND hwnd, HDC hdc, TrackBarData* d);
// Writes the cursor text of the pixel.
void DayBarWriteCursorText(TrackBarData* d, int pixel);
int DayBarTimeToPixel(const TrackBarData* d, int hours, int minutes, int seconds);
int DayBarPixelToSeconds(const TrackBarData* d, int pixel);
// Messages whose day-bar meaning differs; true when handled (result in *result).
bool DayBarMessage(HWND hwnd, TrackBarData* d, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// ---- the playback time line (time_line.cpp) ----
void TimeLineLayout(HWND hwnd, const TrackBarData* d, Layout* l);
void TimeLinePaint(HWND hwnd, HDC hdc, TrackBarData* d);
bool TimeLineMessage(HWND hwnd, TrackBarData* d, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace trackbar
