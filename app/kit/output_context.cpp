// Per-output state of the application frame that the toolkit and every
// sheet read.
#include "app/kit/output_context.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "app/kit/message_hints.h"
#include "message.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "dialog.h"
#include "font.h"
#include "outputs.h"

// Holds the login, mode and size state of each output and answers what a user or channel may do
// there. Login state, output modes and modal levels are indexed by slot, 0 for the main output and
// 1 for any other, while sizes and contexts are indexed by output number. Login state is atomic,
// so single reads and writes are whole across threads, but a user and its handle are stored in two
// steps. gui_output_sizes_init must run before gui_output_size_lookup can give the configured
// sizes.
std::atomic<int> g_login_user[2];
std::atomic<int32_t> g_login_handle[2] = {-1, -1};
std::atomic<int> g_logged_in[2];
std::atomic<int> g_logged_out[2];
int g_last_login_user[4];
HWND g_login_hwnd[2] = {HWND_INVALID, HWND_INVALID};
// One entry more than there are outputs, so that numbers from 1 index it directly; entry 0 is not
// filled.
OutputSize g_output_size[OUTPUT_COUNT + 1];
OutputContext g_output_ctx[OUTPUT_COUNT];

namespace {

constexpr int kOutputs = OUTPUT_COUNT;
constexpr int kChannels = 16;

bool IsOutput(int output) { return output >= 1 && output <= kOutputs; }

// Output 1 is 704 x 480 when its video standard is 1, else 704 x 576. The others get 1920 x 1080
// whatever their own configuration says.
OutputSize SizeFromConfig(const VoutCfg& cfg, int output) {
    if (output == 1) return OutputSize{704, cfg.display[0].video_standard == 1 ? 480 : 576};
    return OutputSize{1920, 1080};
}

bool ChannelInRange(int channel) { return channel >= 1 && channel <= kChannels; }

// Where each rights type keeps its channel set in the user record.
struct RightPlace {
    int type;
    int index;  // of UserRecord::camera_rights (offset 96 + 32 * index)
};
// A type is matched as a whole number, not bit by bit: 0x400 and 2 each have a row, but 0x402 has
// none.
constexpr RightPlace kRightPlaces[] = {
    {0x400, 0}, {0x80000, 1}, {2, 2}, {0x2000, 3}, {4, 4},
    {0x4000, 5}, {1, 6}, {0x1000, 7}, {0x100, 8},
};
// Index 3, the set of type 0x2000, then starts at 96 + 32 * 3 = 192. The build stops if a change
// to the record moves the sets.
static_assert(offsetof(UserRecord, camera_rights) == 96, "rights start at byte 96");

}  // namespace

// An unknown output also maps to slot 1, so the result always fits the two-entry arrays.
int gui_output_slot(int output) { return output == g_MainOutput ? 0 : 1; }

int gui_output_cur_slot(void) { return gui_output_slot(g_CurOutput); }

// Each raise needs one lower for the same output, or the level stays off by one; nothing here
// stops it at 0.
void gui_modal_level_lower(int output) { g_modal_level[gui_output_slot(output)]--; }

void gui_modal_level_raise(int output) { g_modal_level[gui_output_slot(output)]++; }

void gui_output_sizes_init(void) {
    for (int output = 1; output <= kOutputs; output++) {
        g_output_size[output] = SizeFromConfig(g_vout_cfg, output);
    }
}

OutputContext* gui_output_ctx_select(int output) {
    // As unsigned, a negative number becomes a huge one, so one test catches both ends. The
    // current output's context is given instead, or the first one, without refreshing its login
    // handle.
    if (static_cast<unsigned>(output) >= static_cast<unsigned>(kOutputs)) {
        const int now = g_CurOutput;
        const int cur = now >= 0 && now < kOutputs ? now : 0;
        return &g_output_ctx[cur];
    }
    g_output_ctx[output].loginHandle = g_login_handle[gui_output_slot(output)];
    return &g_output_ctx[output];
}

int gui_output_size_lookup(OutputSize* size, int output) {
    if (!size || !IsOutput(output)) return -1;
    *size = g_output_size[output];
    return 0;
}

int gui_output_size_from_vout(int output, VoutCfg cfg, OutputSize* size) {
    if (!size) return -1;
    if (output == 2 || output == 3) {
        *size = OutputSize{1920, 1080};
    } else {
        // The height follows the output's own display entry, such as display[0] for output 1; a
        // number that is no output borrows display[0].
        const int slot = IsOutput(output) ? output - 1 : 0;
        *size = OutputSize{704, cfg.display[slot].video_standard == 1 ? 480 : 576};
    }
    return 0;
}

int gui_output_size_default(VoutCfg cfg, int output, OutputSize* size) {
    return gui_output_size_from_vout(output, cfg, size);
}

void gui_output_mode_set(int output, int mode) {
    if (output == g_MainOutput) {
        g_output_mode[0] = mode;
    } else if (output == g_AuxOutput) {
        g_output_mode[1] = mode;
    }
}

int gui_output_mode_get(int output) {
    if (output == g_MainOutput) return g_output_mode[0];
    if (output == g_AuxOutput) return g_output_mode[1];
    // 0 also answers for an output that is neither main nor auxiliary; gui_output_mode_set ignores
    // such an output.
    return 0;
}

int gui_output_font_height(int output) {
    const LogFont* font = g_SysLogFont[IsCvbsOutput(output) ? 6 : 1];
    return font ? font->size : 0;
}

int gui_video_std_is(int standard) {
    const int cur = g_CurOutput;
    // Called for its effect alone: it copies the slot's login handle into the context. The
    // standard tested is always that of display[0], whichever output is current.
    if (cur >= 0 && cur < kOutputs) gui_output_ctx_select(cur);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    return cfg.display[0].video_standard == standard ? 1 : 0;
}

int gui_login_user_get(int output) { return g_login_user[gui_output_slot(output)]; }

int gui_output_logged_in(int output) { return g_logged_in[gui_output_slot(output)]; }

int gui_output_logout(void) {
    const int slot = gui_output_cur_slot();
    g_login_user[slot] = LOGIN_NOBODY;
    g_login_handle[slot] = LOGIN_NOBODY;
    return 1;
}

int gui_output_logout_ex(int output) {
    const int slot = gui_output_slot(output);
    g_login_user[slot] = LOGIN_NOBODY;
    g_login_handle[slot] = LOGIN_NOBODY;
    // The answer is -1 although the logout was done, while gui_output_logout answers 1. Neither
    // touches g_logged_out.
    return -1;
}

int gui_output_force_logout(int output) {
    if (output >= 0 && output < kOutputs) gui_output_ctx_select(output);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    // Without an operation password, or on the auxiliary output, the login stays as it is and the
    // answer is 0.
    if (!cfg.operation_passwd || output == g_AuxOutput) return 0;
    const int slot = gui_output_slot(output);
    g_login_user[slot] = LOGIN_NOBODY;
    g_login_handle[slot] = LOGIN_NOBODY;
    g_logged_out[slot] = 1;
    return 1;
}

int gui_right_type_valid(int type) {
    for (const RightPlace& place : kRightPlaces)
        if (place.type == type) return 1;
    return 0;
}

ChannelSet* gui_user_rights_get(uint32_t user, ChannelSet* out, int type) {
    if (!out) return out;
    // Cleared first, so a user above 31 or an unknown type leaves an empty set, not the caller's
    // old bits.
    big_bit_zero(out);
    if (user > 31) return out;
    gui_output_ctx_select(g_CurOutput);
    auto table = std::make_unique<UserTable>();
    sc_if_get_user_cfg(table.get());
    if (type == -1) return big_bit_izero(out);
    for (const RightPlace& place : kRightPlaces) {
        if (place.type == type) {
            *out = table->user[user].camera_rights[place.index];
            break;
        }
    }
    return out;
}

int gui_chan_is_available(int channel) {
    if (!ChannelInRange(channel)) return 0;
    const int cur = g_CurOutput;
    const bool hasMode = cur == g_MainOutput || cur == g_AuxOutput;
    // User 0 in mode 9 gets every channel from 1 to 16 without the device's set being asked.
    if (g_login_user[gui_output_cur_slot()] == 0 && hasMode && gui_output_mode_get(cur) == 9) return 1;
    ChannelSet device{};
    sc_get_dev_chan_set(&device);
    // Channels count from 1 and bits from 0: channel 16 is bit 15.
    return big_bit_get(&device, static_cast<uint32_t>(channel - 1)) ? 1 : 0;
}

int gui_chan_any_available(int kind) {
    if (kind == 11) return 1;
    if (kind != 0) return 0;
    ChannelSet device{};
    sc_get_dev_chan_set(&device);
    for (int channel = 1; channel <= kChannels; channel++)
        if (big_bit_get(&device, static_cast<uint32_t>(channel - 1))) return 1;
    return 0;
}

int gui_chan_kind_supported(int channel, int kind) {
    return ChannelInRange(channel) && (kind == 0 || kind == 11) ? 1 : 0;
}

int gui_chan_check_supported(int channel, int kind, int previous, HWND dialog, int combo) {
    // A channel outside 1 to 16 is refused silently: neither the box nor the list below is
    // touched.
    if (!ChannelInRange(channel)) return 0;
    if (ChannelInRange(previous) && gui_chan_kind_supported(channel, kind)) return 1;
    // Refused: said, and the list goes back to the channel the page edits.
    // A page that edits none (no channel was named for it) goes back to no
    // choice too, rather than show a camera it does not edit and whose
    // edits Apply would not store.
    gui_msgbox_key("chan_not_sup", dialog, "commons", 64);
    mg_SendDlgItemMessage(dialog, combo, COMBOBOX_SETSELECTED, static_cast<WPARAM>(previous), 0);
    return 0;
}

int gui_lang_is_rtl(void) {
    const int32_t language = VoutCfgLanguage();  // read by every GUI thread's text drawing
    // The column flags and the order of values in the hints both hang on this test, so another
    // right-to-left language is added here.
    return language == 31 || language == 56;
}
