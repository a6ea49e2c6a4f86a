// The table of application services and the state the toolkit shares with
// the application. The defaults answer as an application with nobody
// logged in, no sheets open and no layout of its own would.
#include "app_services.h"

#include "outputs.h"

#include <cstddef>
#include <cstring>

// Shared between threads as separate 32-bit words: VoutCfgStore writes and the readers below load
// one word at a time. Each word is whole, but two loads may straddle a store and see different
// configurations.
VoutCfg g_vout_cfg;
// Entry 0 holds the main output's mode and entry 1 the auxiliary output's, as DefaultModeGet reads
// them.
std::atomic<int> g_output_mode[2];
std::atomic<int> g_modal_level[2];
uint8_t g_date_format = 0;

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "output modes and modal levels stay plain words");
// The store loop copies size / 4 words, so a size that is no multiple of 4 would lose its last
// bytes.
static_assert(sizeof(VoutCfg) % 4 == 0 && alignof(VoutCfg) >= 4, "the display configuration is whole words");

namespace {

// The record seen as the words it is moved in.
typedef uint32_t __attribute__((may_alias)) VoutWord;

VoutWord* Words() { return reinterpret_cast<VoutWord*>(&g_vout_cfg); }

// The offset is in bytes and rounds down to the word holding it, so a 32-bit field must start on a
// word boundary.
uint32_t WordAt(size_t offset) { return __atomic_load_n(&Words()[offset / 4], __ATOMIC_RELAXED); }

// Counts bytes from the low end of the word, which matches memory on a little-endian machine:
// offset 6 is word 1 shifted right by 16.
uint8_t ByteAt(size_t offset) { return static_cast<uint8_t>(WordAt(offset) >> (8 * (offset % 4))); }

}  // namespace

void VoutCfgStore(const VoutCfg& cfg) {
    // Storing the shared record into itself would change nothing.
    if (&cfg == &g_vout_cfg) return;
    uint32_t word;
    for (size_t i = 0; i < sizeof(VoutCfg) / 4; i++) {
        std::memcpy(&word, reinterpret_cast<const uint8_t*>(&cfg) + 4 * i, 4);
        __atomic_store_n(&Words()[i], word, __ATOMIC_RELAXED);
    }
}

int32_t VoutCfgLanguage(void) { return static_cast<int32_t>(WordAt(offsetof(VoutCfg, language))); }

uint32_t VoutCfgOperationPasswd(void) { return WordAt(offsetof(VoutCfg, operation_passwd)); }

// Outputs count from 0 here, and an output or index out of range reads as 0.
uint8_t VoutCfgDisplayByte(int output, int index) {
    if (output < 0 || output >= 4 || index < 0 || index >= 32) return 0;
    return ByteAt(offsetof(VoutCfg, display) + sizeof(VoutDisplayRecord) * output + index);
}

// Low byte first: bytes 0x34 and 0x12 give 0x1234.
int VoutCfgIdleCode(int output) {
    // The 16-bit word after the standard and transparency bytes.
    return VoutCfgDisplayByte(output, 2) | VoutCfgDisplayByte(output, 3) << 8;
}

namespace {

constexpr int kOutputs = 4;

OutputContext g_DefaultCtx[kOutputs];  // login handle -1: nobody

// Output numbers run from 1 to 4, while DefaultCtxSelect takes slots 0 to 3.
bool IsOutput(int output) { return output >= 1 && output <= kOutputs; }

void DefaultSizesInit(void) {}

// Output 1 is the standard-definition output; the others are 1920 x 1080.
int DefaultSizeLookup(OutputSize* size, int output) {
    // On failure the caller's size is left untouched. For output 1, a first display byte of 1
    // gives 704 x 480 and other values 704 x 576.
    if (!size || !IsOutput(output)) return -1;
    if (output == 2 || output == 3 || output == 4)
        *size = OutputSize{1920, 1080};
    else
        *size = OutputSize{704, VoutCfgDisplayByte(0, 0) == 1 ? 480 : 576};
    return 0;
}

// The main output is tested first, so its mode wins should both numbers be equal. An output that
// is neither reports 0.
int DefaultModeGet(int output) {
    if (output == g_MainOutput) return g_output_mode[0];
    if (output == g_AuxOutput) return g_output_mode[1];
    return 0;
}

OutputContext* DefaultCtxSelect(int output) {
    if (output < 0 || output >= kOutputs) {
        // Read once, so that the value checked is the value used as index even if another thread
        // switches outputs.
        const int cur = g_CurOutput;
        return &g_DefaultCtx[cur >= 0 && cur < kOutputs ? cur : 0];
    }
    // Written again at every selection by a valid index, so a login handle set through the
    // returned pointer does not last past the next one.
    g_DefaultCtx[output].loginHandle = -1;
    return &g_DefaultCtx[output];
}

// Works from the configuration passed in, not the shared one, so a caller can ask about settings
// not yet stored.
int DefaultSizeDefault(VoutCfg cfg, int output, OutputSize* size) {
    if (!size) return -1;
    if (output == 2 || output == 3) {
        *size = OutputSize{1920, 1080};
    } else {
        // An unknown output falls back to slot 0 instead of failing; output 4 reads slot 3.
        const int slot = IsOutput(output) ? output - 1 : 0;
        *size = OutputSize{704, cfg.display[slot].video_standard == 1 ? 480 : 576};
    }
    return 0;
}

int DefaultForceLogout(int) { return 0; }

int DefaultLangIsRtl(void) {
    // Loaded once so that both comparisons judge the same language.
    const int32_t language = VoutCfgLanguage();
    return language == 31 || language == 56;
}

int DefaultLangConvertChar(const char*) { return -1; }

// The character set of every language without one of its own.
int DefaultLangCharsetId(int) { return 22; }

// 2024 and 2000 are leap years; 1900, divisible by 100 but not by 400, is not.
int DefaultIsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Months count from 1, and others give -1: month 2 of 2024 has 29 days, of 2023 it has 28.
int DefaultDaysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return -1;
    return month == 2 && DefaultIsLeapYear(year) ? 29 : kDays[month - 1];
}

int DefaultBtnOffsetHeight(void) { return 0; }

int DefaultShutdownConfirm(uintptr_t) { return -1; }

int DefaultRestorePending(VoutCfg*) { return 0; }

// Filled by position, so the order must follow the members of GuiAppServices. Several entries
// share a signature, and swapping two of those would still compile.
constexpr GuiAppServices kDefaults = {
    DefaultSizesInit,       DefaultSizeLookup,      DefaultModeGet,
    DefaultCtxSelect,       DefaultSizeDefault,     DefaultForceLogout,
    DefaultLangIsRtl,       DefaultLangConvertChar, DefaultLangCharsetId,
    DefaultIsLeapYear,      DefaultDaysInMonth,     DefaultBtnOffsetHeight,
    DefaultShutdownConfirm, DefaultRestorePending,
};

// Starts as a copy of the defaults, so services can be called before anything is registered.
GuiAppServices g_Services = kDefaults;

// Writes only what changes, so that a test swapping one entry while GUI
// threads run does not touch the entries they read.
template <typename Fn>
void Take(Fn& slot, Fn given, Fn fallback) {
    // A null entry takes the default, which keeps every registered slot callable.
    Fn want = given ? given : fallback;
    if (slot != want) slot = want;
}

}  // namespace

// Entries are copied, so the caller's table need not outlive the call. Null restores all defaults,
// and a partly filled table resets its null entries to the defaults instead of keeping earlier
// registrations. A service added to the table needs its own line here, or registering it has no
// effect.
void gui_app_services_register(const GuiAppServices* services) {
    const GuiAppServices& s = services ? *services : kDefaults;
    const GuiAppServices& d = kDefaults;
    GuiAppServices& t = g_Services;
    Take(t.gui_output_sizes_init, s.gui_output_sizes_init, d.gui_output_sizes_init);
    Take(t.gui_output_size_lookup, s.gui_output_size_lookup, d.gui_output_size_lookup);
    Take(t.gui_output_mode_get, s.gui_output_mode_get, d.gui_output_mode_get);
    Take(t.gui_output_ctx_select, s.gui_output_ctx_select, d.gui_output_ctx_select);
    Take(t.gui_output_size_default, s.gui_output_size_default, d.gui_output_size_default);
    Take(t.gui_output_force_logout, s.gui_output_force_logout, d.gui_output_force_logout);
    Take(t.gui_lang_is_rtl, s.gui_lang_is_rtl, d.gui_lang_is_rtl);
    Take(t.gui_lang_convert_char, s.gui_lang_convert_char, d.gui_lang_convert_char);
    Take(t.gui_lang_charset_id, s.gui_lang_charset_id, d.gui_lang_charset_id);
    Take(t.gui_is_leap_year, s.gui_is_leap_year, d.gui_is_leap_year);
    Take(t.gui_days_in_month, s.gui_days_in_month, d.gui_days_in_month);
    Take(t.gui_btn_offset_height, s.gui_btn_offset_height, d.gui_btn_offset_height);
    Take(t.gui_msgbox_shutdown_confirm, s.gui_msgbox_shutdown_confirm, d.gui_msgbox_shutdown_confirm);
    Take(t.gui_defaults_restore_pending, s.gui_defaults_restore_pending, d.gui_defaults_restore_pending);
}

// Refers to the live table, so a reference kept by a caller sees later registrations.
const GuiAppServices& gui_app_services(void) { return g_Services; }

// Stays the same whatever is registered, so a replacement service can still call the default it
// replaced.
const GuiAppServices& gui_app_services_defaults(void) { return kDefaults; }
