// The smart analysis page: top-level page 3.
// Until its sheets exist the page shows its background and title.
#include "app/events/smartanalysis_page.h"

#include "app/kit/output_context.h"
#include "app/kit/toplevel_page.h"
#include "backend/sc_interface.h"

LRESULT gui_sheet_smartanalysis_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 3);
}

namespace {

constexpr int kPages = 3;  // records, traffic, heat map
constexpr int kRecordsPage = 0;
constexpr int kRefused = -129, kNoCameraConnected = -130, kNoChannel = -131;
// The device offers no record analysis, so the records page is refused.
constexpr bool kRecordAnalysis = false;

}  // namespace

int gui_smartanalysis_page_check(int index) {
    if (index < 0 || index >= kPages) return kRefused;
    if (index == kRecordsPage && !kRecordAnalysis) return kRefused;
    if (g_login_user[gui_output_cur_slot()] == 0) return 0;
    ChannelSet channels{};
    sc_get_dev_chan_set(&channels);
    for (uint32_t n = 0; n < 16; n++)
        if (big_bit_check(&channels, n)) return 0;
    return sc_get_dev_chan_set(nullptr) <= 0 ? kNoCameraConnected : kNoChannel;
}

int gui_sheet_smartanalysis_first_item(void) {
    int first = 0;
    for (int i = 0; i < kPages; i++) {
        const int answer = gui_smartanalysis_page_check(i);
        if (answer == 0) return i;
        if (i == 0) first = answer;
    }
    return first;
}
