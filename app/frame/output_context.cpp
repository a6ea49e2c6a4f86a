// Per-output state of the application frame that the toolkit reads.
//
// To be grown with the application frame: login and logout, the hint boxes.
#include "app/frame/output_context.h"

#include "outputs.h"

// Keeps the settings, modes and login handles of the outputs and answers the toolkit's questions
// from them. The two-element arrays use slot 0 for the main output and slot 1 for the other, while
// the tables below are indexed by output number. Sizes and contexts are copies, refreshed by
// gui_output_sizes_init and gui_output_ctx_select.
VoutCfg g_vout_cfg;
int g_output_mode[2];
int g_modal_level[2];
int32_t g_login_handle[2];

namespace {

constexpr int kOutputs = 4;
OutputSize g_OutputSizes[kOutputs + 1];  // indexed by output 1..4
OutputContext g_OutputCtx[kOutputs];     // indexed by output 0..3

bool IsOutput(int output) { return output >= 1 && output <= kOutputs; }

OutputSize SizeFromConfig(const VoutCfg& cfg, int output) {
    if (output == 1) return OutputSize{704, cfg.display[0].video_standard == 1 ? 480 : 576};
    return OutputSize{1920, 1080};
}

}  // namespace

// Run it after g_vout_cfg is filled and again when the video standard changes; until the first run
// the lookup succeeds with 0 x 0.
void gui_output_sizes_init(void) {
    for (int output = 1; output <= kOutputs; output++) {
        g_OutputSizes[output] = SizeFromConfig(g_vout_cfg, output);
    }
}

OutputContext* gui_output_ctx_select(int output) {
    if (output < 0 || output >= kOutputs) {
        // Read once, so the range test and the index use the same value.
        int now = g_CurOutput;
        int cur = now >= 0 && now < kOutputs ? now : 0;
        return &g_OutputCtx[cur];
    }
    // The handle is copied at this moment: a login or logout reaches the context only at the next
    // select.
    g_OutputCtx[output].loginHandle = g_login_handle[output == g_MainOutput ? 0 : 1];
    return &g_OutputCtx[output];
}

int gui_output_size_lookup(OutputSize* size, int output) {
    if (!size || !IsOutput(output)) return -1;
    *size = g_OutputSizes[output];
    return 0;
}

int gui_output_size_default(VoutCfg cfg, int output, OutputSize* size) {
    if (!size || !IsOutput(output)) return -1;
    *size = SizeFromConfig(cfg, output);
    return 0;
}

int gui_output_mode_get(int output) {
    if (output == g_MainOutput) return g_output_mode[0];
    if (output == g_AuxOutput) return g_output_mode[1];
    return 0;
}

int gui_output_force_logout(int output) {
    if (!g_vout_cfg.operation_passwd || output == g_AuxOutput) return 0;
    int32_t& handle = g_login_handle[output == g_MainOutput ? 0 : 1];
    // Zero counts as nobody logged in, so a second call returns 0.
    if (handle == 0) return 0;
    handle = 0;
    return 1;
}

int gui_msgbox_shutdown_confirm(uintptr_t owner) { return -1; }

int gui_lang_is_rtl(void) { return g_vout_cfg.language == 31 || g_vout_cfg.language == 56; }
