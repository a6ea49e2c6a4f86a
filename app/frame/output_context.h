// What the application frame keeps per output and lends the toolkit: the
// output sizes, the output contexts with the login handle selected before
// back-end calls, the output modes, the modal levels, the force-logout and
// right-to-left hooks, and the application's copy of the display settings.
#pragma once

#include <cstdint>

#include "backend/records_device.h"

// One per output index 0..3; the first word is the login handle of the
// output's user, selected before every back-end call.
struct OutputContext {
    int32_t loginHandle;
    int32_t reserved[3];
};

struct OutputSize {
    int32_t width, height;
};

extern VoutCfg g_vout_cfg;
// What each output is busy with: [0] the main output, [1] the other one.
extern int g_output_mode[2];
// Negative while an application modal sheet runs: [0] main, [1] other output.
extern int g_modal_level[2];
// Login handles of the users of [0] the main output and [1] the other one.
extern int32_t g_login_handle[2];

// Fills the size table of outputs 1..4: output 1 is 704 x 480 when its video
// standard byte is 1, else 704 x 576; outputs 2, 3 and 4 are 1920 x 1080.
void gui_output_sizes_init(void);
// Indexes 0..3: stores the output's login handle in its entry and returns it;
// any other index returns the current output's entry unchanged.
OutputContext* gui_output_ctx_select(int output);
// Fills size for outputs 1..4; 0, or -1 for a null size or another index
// (size untouched).
int gui_output_size_lookup(OutputSize* size, int output);
// The size the configuration cfg gives the output; 0, or -1 as above.
int gui_output_size_default(VoutCfg cfg, int output, OutputSize* size);
// g_output_mode of the main or the auxiliary output, 0 for other indexes.
int gui_output_mode_get(int output);
// After an idle close: logs the output's user out when the operation
// password is on and the output is not the auxiliary one. 1 when a user was
// logged out, else 0.
int gui_output_force_logout(int output);
// The answer of a yes/no box over owner (6 for yes); -1 while its text is
// missing.
int gui_msgbox_shutdown_confirm(uintptr_t owner);
// Non-zero when the interface language (g_vout_cfg) is 31 or 56.
int gui_lang_is_rtl(void);
