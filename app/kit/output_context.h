// What the application frame keeps per output and lends the toolkit
// through its services (app_services.h): the output sizes, the output
// contexts with the login handle selected before back-end calls, the
// per-output login state, the force-logout and right-to-left hooks, and the
// channel-availability and rights tests.
//
// Per-output globals hold two slots: [0] the main output (g_MainOutput),
// [1] every other output.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/kit/channel_set.h"
#include "app_services.h"  // OutputContext, OutputSize and the shared globals
#include "backend/records_device.h"
#include "mg_types.h"

enum {
    LOGIN_NOBODY = -2,  // g_login_user / g_login_handle: nobody logged in
    OUTPUT_COUNT = 4,   // outputs 1..4; contexts of output indexes 0..3
};

// The UI size of each output, indexed by output 1..4 (entry 0 unused).
extern OutputSize g_output_size[OUTPUT_COUNT + 1];
// The context of each output index 0..3: its first word the login handle
// selected before a back-end call.
extern OutputContext g_output_ctx[OUTPUT_COUNT];

// The login words of each output. The desktop's idle logout writes them on
// its own thread while the sheets read them: each word is atomic.
// Index in the user table of the user logged in: 0..31, LOGIN_NOBODY.
extern std::atomic<int> g_login_user[2];
// The back-end login handle of that user: -1 at load, LOGIN_NOBODY.
extern std::atomic<int32_t> g_login_handle[2];
// 1 after a login on the output, 0 while its login sheet is open.
extern std::atomic<int> g_logged_in[2];
// 1 after a logout with the operation password on, 0 after a login.
extern std::atomic<int> g_logged_out[2];
// The user last logged in, by output index 0..3.
extern int g_last_login_user[4];
// The open login sheet of the output, HWND_INVALID when none.
extern HWND g_login_hwnd[2];

// The slot of an output: 0 for g_MainOutput, 1 for any other.
int gui_output_slot(int output);
// The slot of g_CurOutput.
int gui_output_cur_slot(void);
// Lowers (raises) the modal level of the output's slot by one: a sheet
// that holds an output lowers it while it runs and raises it once when it
// ends (the kit's sheets have it done for them), so the desktop's idle
// logout leaves the output alone meanwhile.
void gui_modal_level_lower(int output);
void gui_modal_level_raise(int output);

// Fills the size table of outputs 1..4: output 1 is 704 x 480 when its video
// standard byte is 1, else 704 x 576; outputs 2, 3 and 4 are 1920 x 1080.
void gui_output_sizes_init(void);
// Indexes 0..3: stores the output's login handle in its entry and returns it;
// any other index returns the current output's entry unchanged.
OutputContext* gui_output_ctx_select(int output);
// Fills size for outputs 1..4; 0, or -1 for a null size or another index
// (size untouched).
int gui_output_size_lookup(OutputSize* size, int output);
// The size cfg gives the output: 1920 x 1080 for outputs 2 and 3, else 704
// wide and 480 (NTSC) or 576 high. 0, or -1 for a null size.
int gui_output_size_from_vout(int output, VoutCfg cfg, OutputSize* size);
// The toolkit's entry to gui_output_size_from_vout.
int gui_output_size_default(VoutCfg cfg, int output, OutputSize* size);
// Mode of g_MainOutput or g_AuxOutput; other outputs: set ignored, get 0.
void gui_output_mode_set(int output, int mode);
int gui_output_mode_get(int output);
// Size of the system font of the output's text (slot 6 on the CVBS output,
// else slot 1); 0 when that slot is empty.
int gui_output_font_height(int output);
// 1 when output 1's video standard (read afresh) equals standard.
int gui_video_std_is(int standard);

int gui_login_user_get(int output);
int gui_output_logged_in(int output);
// Logs the current output's user out (LOGIN_NOBODY); returns 1.
int gui_output_logout(void);
// Logs the output's user out; returns -1.
int gui_output_logout_ex(int output);
// The desktop's idle logout: with the operation password on (read from
// the back end) and an output other than g_AuxOutput, the output's user
// becomes nobody and g_logged_out 1. 1 when so, else 0.
int gui_output_force_logout(int output);

// 1 for the nine rights type codes of the user record.
int gui_right_type_valid(int type);
// The channels of the user's right of the type: empty for a user above 31
// or an unknown type, all channels for type -1. Returns out.
ChannelSet* gui_user_rights_get(uint32_t user, ChannelSet* out, int type);
// 1 when channel 1..16 may be used on the current output.
int gui_chan_is_available(int channel);
// 1 for kind 11, or kind 0 with a device channel among 1..16.
int gui_chan_any_available(int kind);
// 1 for channel 1..16 with kind 0 or 11.
int gui_chan_kind_supported(int channel, int kind);
// 1 when supported; 0 for channels outside 1..16, or after telling the user
// and setting the combobox combo of dialog back to previous.
int gui_chan_check_supported(int channel, int kind, int previous, HWND dialog, int combo);

// Non-zero when the interface language (g_vout_cfg) is 31 or 56.
int gui_lang_is_rtl(void);
