// Counts of the device's alarm inputs and outputs.
#include "app/events/alarm_io.h"

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "dc.h"
#include "draw.h"

namespace {

// False also when the ability block is absent, so code that has seen true may read
// g_device_ability without its own null check.
bool HasAnalog() { return g_device_ability && (g_device_ability->coax_alarm_flags & 1); }

int DeviceCount(int kind) {
    if (!g_device_ability) return 0;
    return kind == ALARMIO_INPUTS ? g_device_ability->alarm_in_count : g_device_ability->alarm_out_count;
}

}  // namespace

int gui_alarmio_local_count(int kind) {
    const int count = DeviceCount(kind);
    // The device's count includes the analog ones, and the same analog count is taken off for
    // inputs and outputs.
    return HasAnalog() ? count - g_device_ability->coax_alarm_count : count;
}

int gui_alarmio_count(int kind) {
    const int count = DeviceCount(kind);
    if (!HasAnalog()) return count;
    const int local = gui_alarmio_local_count(kind);
    // With 56 in total and 40 analog, local is 16 and the 40 are cut to 32, giving 48; with 20
    // analog the total of 36 stands.
    return count - local > ALARMIO_ANALOG_MAX ? local + ALARMIO_ANALOG_MAX : count;
}

bool gui_alarmio_is_analog(int kind, int number) {
    if (!HasAnalog()) return false;
    // Analog numbers start right after the local ones: with 16 local, 16 is local and 17 is
    // analog.
    return number - 1 < ALARMIO_ANALOG_NUMBERS && number - 1 >= gui_alarmio_local_count(kind);
}

void gui_alarm_dialog_erase_bk(HWND dialog, HDC hdc, const Rect* rect) {
    const EraseDC erase(dialog, hdc, rect);
    if (!erase.hdc()) return;
    const Rect& client = erase.client();
    SetBrushColor(erase.hdc(), gui_look_dc_pixel(erase.hdc(), COLOR_PAGE));
    FillBox(erase.hdc(), 0, 0, client.right - client.left, client.bottom - client.top);
    int band = 0;
    gui_res_rect("commons", "btn_bg_height", nullptr, &band, nullptr, nullptr);
    SetBrushColor(erase.hdc(), gui_look_dc_pixel(erase.hdc(), COLOR_GRID_LINE));
    // The rule is one pixel high, at the top edge of the button band: a client 400 high with a
    // band of 50 gets it at y = 350.
    FillBox(erase.hdc(), 0, client.bottom - client.top - band, client.right - client.left, 1);
}
