// Back-end calls for device information, display, time and the live-view
// layout.
#include <mutex>

#include "backend/local_time.h"
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_get_device_info(DeviceInfo* info) {
    SC_ROUTE(sc_get_device_info, info);
    if (!info) return -1;
    DeviceInfo reply{};
    ScCopyText(reply.name, sizeof reply.name, "Network Video Recorder");
    ScCopyText(reply.model, sizeof reply.model, "QX-40718N-K12/P");
    ScCopyText(reply.serial, sizeof reply.serial, "1720170101XQPT903815522MKZRA");
    reply.version = 0x04000000;  // 4.0.0
    reply.build_date = 0;
    ScReply(info, reply);
    return -1;
}

namespace {

// The display, GUI and time records as last stored: the device answers what
// it was given, as a recorder keeps its settings. The GUI thread stores;
// any thread may read.
struct StoredSettings {
    std::mutex lock;
    bool vout_set = false, gui_set = false;
    VoutCfg vout{};
    GuiCfg gui{};
    int16_t zone_code = 0;
    uint8_t zone_value = 0;
};
StoredSettings& Stored() {
    static StoredSettings settings;
    return settings;
}

}  // namespace

void ScSimulatedSettingsRestore(bool clock) {
    {
        std::lock_guard<std::mutex> hold(Stored().lock);
        Stored().vout_set = Stored().gui_set = false;
        Stored().zone_code = 0;
        Stored().zone_value = 0;
    }
    if (clock) ScDeviceClockReset();
}

void ScSimulatedSettingsForget(void) { ScSimulatedSettingsRestore(true); }

int sc_if_get_vout_cfg(VoutCfg* cfg) {
    SC_ROUTE(sc_if_get_vout_cfg, cfg);
    VoutCfg reply{};
    reply.language = 1;
    {
        std::lock_guard<std::mutex> hold(Stored().lock);
        if (Stored().vout_set) reply = Stored().vout;
    }
    ScReply(cfg, reply);
    return -1;
}

int sc_if_get_gui_cfg(GuiCfg* cfg) {
    SC_ROUTE(sc_if_get_gui_cfg, cfg);
    GuiCfg reply{};
    reply.startup_wizard = 1;
    {
        std::lock_guard<std::mutex> hold(Stored().lock);
        if (Stored().gui_set) reply = Stored().gui;
    }
    ScReply(cfg, reply);
    return -1;
}

int sc_if_get_time_cfg(TimeCfg* cfg) {
    SC_ROUTE(sc_if_get_time_cfg, cfg);
    if (!cfg) return -1;
    TimeCfg reply{};
    ScDeviceClockRead(&reply);
    {
        std::lock_guard<std::mutex> hold(Stored().lock);
        reply.zone_code = Stored().zone_code;
        reply.zone_value = Stored().zone_value;
    }
    ScReply(cfg, reply);
    return -1;
}

int sc_if_get_preview_cfg(PreviewCfg* cfg) {
    SC_ROUTE(sc_if_get_preview_cfg, cfg);
    if (!cfg) return -1;
    PreviewCfg reply{};
    for (int w = 0; w < 16; ++w) reply.layout[0][w] = static_cast<uint8_t>(w + 1);
    ScReply(cfg, reply);
    return -1;
}

int sc_get_dev_chan_set(ChannelSet* set) {
    SC_ROUTE(sc_get_dev_chan_set, set);
    ChannelSet reply;
    std::memset(&reply, 0xFF, sizeof reply);  // all 256 channels exist
    ScReply(set, reply);
    return 0;
}

ChannelSet* sc_get_rec_chan_set(ChannelSet* set) {
    SC_ROUTE(sc_get_rec_chan_set, set);
    ScReplyZeros(set);  // no channel is recording
    return set;
}

int sc_get_type_text(int id, char* text) {
    SC_ROUTE(sc_get_type_text, id, text);
    if (!text) return -1;
    ScReplyZeros(text, TYPE_TEXT_SIZE);
    return 0;
}

// The stores of these three records are kept: a later read answers them.
// A time that gives no date or time is refused and the clock runs on.
int sc_if_set_time_cfg(const TimeCfg* cfg) {
    SC_ROUTE(sc_if_set_time_cfg, cfg);
    if (!cfg || ScDeviceClockSet(*cfg) != 0) return -1;
    std::lock_guard<std::mutex> hold(Stored().lock);
    Stored().zone_code = cfg->zone_code;
    Stored().zone_value = cfg->zone_value;
    return 0;
}
int sc_if_set_gui_cfg(const GuiCfg* cfg) {
    SC_ROUTE(sc_if_set_gui_cfg, cfg);
    if (!cfg) return -1;
    std::lock_guard<std::mutex> hold(Stored().lock);
    Stored().gui = *cfg;
    Stored().gui_set = true;
    return 0;
}
int sc_if_set_vout_cfg(const VoutCfg* cfg) {
    SC_ROUTE(sc_if_set_vout_cfg, cfg);
    if (!cfg) return -1;
    std::lock_guard<std::mutex> hold(Stored().lock);
    Stored().vout = *cfg;
    Stored().vout_set = true;
    return 0;
}

int sc_if_get_rs232_cfg(Rs232Cfg* cfg) {
    SC_ROUTE(sc_if_get_rs232_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}
int sc_if_set_rs232_cfg(const Rs232Cfg* cfg) {
    SC_ROUTE(sc_if_set_rs232_cfg, cfg);
    return -1;
}
