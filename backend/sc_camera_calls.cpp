// Back-end calls for cameras, channels, encoding and intelligent analysis.
// Every camera answers empty: no name, no area, no capability.
#include "backend/ipc_param_check.h"
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

int sc_if_get_chan_cfg(CameraChannelConfig* cfg) {
    SC_ROUTE(sc_if_get_chan_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_chan_cfg(int32_t channel, const CameraChannelConfig* cfg) {
    SC_ROUTE(sc_if_set_chan_cfg, channel, cfg);
    return -1;
}

int sc_if_get_ipc_cfg(IpcChannelParam* param, int32_t* count) {
    SC_ROUTE(sc_if_get_ipc_cfg, param, count);
    ScReplyZeros(param);
    if (count) *count = 0;
    return -1;
}

int sc_get_ipc_proto_info(IpcProtoInfo* info) {
    SC_ROUTE(sc_get_ipc_proto_info, info);
    ScReplyZeros(info);
    return -1;
}

int sc_if_get_custom_proto_cfg(CustomProtoCfg* cfg) {
    SC_ROUTE(sc_if_get_custom_proto_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_custom_proto_cfg(const CustomProtoCfg* all16) {
    SC_ROUTE(sc_if_set_custom_proto_cfg, all16);
    return -1;
}

int sc_get_ipc_chans_by_ip(const char* filter, ChannelSet* set) {
    SC_ROUTE(sc_get_ipc_chans_by_ip, filter, set);
    ScReplyZeros(set);
    return 0;
}

int sc_add_list_ipc(uint32_t* word) {
    SC_ROUTE(sc_add_list_ipc, word);
    ScReplyZeros(word);
    return -1;
}

int sc_ipc_activate(const IpcActivateList* list) {
    SC_ROUTE(sc_ipc_activate, list);
    return -1;
}

int sc_get_ipc_activate_list(IpcActivateList* list) {
    SC_ROUTE(sc_get_ipc_activate_list, list);
    ScReplyZeros(list);
    return -1;
}

int sc_ipc_update_passwd(const char* password) {
    SC_ROUTE(sc_ipc_update_passwd, password);
    return -1;
}

int sc_get_dev_type_name(char* name, int type) {
    SC_ROUTE(sc_get_dev_type_name, name, type);
    if (!name) return -1;
    ScReplyZeros(name, DEV_TYPE_NAME_SIZE);
    return 0;
}

int sc_if_get_encode_cfg(EncodeCfg* cfg) {
    SC_ROUTE(sc_if_get_encode_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_get_encode_abi(EncodeAbility* ability, int channel) {
    SC_ROUTE(sc_get_encode_abi, ability, channel);
    if (!ability) return -1;
    ScReplyZeros(ability);
    return -1;
}

int sc_get_bitrate_limit(uint32_t* first, uint32_t* second) {
    SC_ROUTE(sc_get_bitrate_limit, first, second);
    if (!first || !second) return -1;
    *first = *second = 0;
    return 0;
}

int sc_get_bitrate_range(const void* request, uint32_t* lower, uint32_t* upper) {
    SC_ROUTE(sc_get_bitrate_range, request, lower, upper);
    if (!request || !lower || !upper) return -1;
    *lower = *upper = 0;
    return 0;
}

namespace {
int ZeroList(OptionListEntry* list, size_t entries, int nullResult) {
    if (!list) return nullResult;
    ScReplyZeros(list, entries * sizeof(OptionListEntry));
    return 0;
}
}  // namespace

int sc_get_framerate_list(OptionListEntry* list) {
    SC_ROUTE(sc_get_framerate_list, list);
    return ZeroList(list, OPTION_LIST_LONG, -1);
}
int sc_get_resolution_list(OptionListEntry* list) {
    SC_ROUTE(sc_get_resolution_list, list);
    return ZeroList(list, OPTION_LIST_LONG, -1);
}
int sc_get_picres_list(OptionListEntry* list) {
    SC_ROUTE(sc_get_picres_list, list);
    return ZeroList(list, OPTION_LIST_SHORT, -1);
}
int sc_get_mirror_option_list(OptionListEntry* list) {
    SC_ROUTE(sc_get_mirror_option_list, list);
    return ZeroList(list, OPTION_LIST_LONG, -1);
}
int sc_get_image_option_list(OptionListEntry* list) {
    SC_ROUTE(sc_get_image_option_list, list);
    return ZeroList(list, OPTION_LIST_LONG, 0);
}

int sc_get_chan_resolution(char* text) {
    SC_ROUTE(sc_get_chan_resolution, text);
    if (!text) return -1;
    ScReplyZeros(text, CHAN_RESOLUTION_SIZE);
    return 0;
}

int sc_get_stream_info(StreamInfo* info) {
    SC_ROUTE(sc_get_stream_info, info);
    ScReplyZeros(info);
    return -1;
}

int sc_if_get_osd_cfg(OsdConfig* cfg) {
    SC_ROUTE(sc_if_get_osd_cfg, cfg);
    ScReplyZeros(cfg);
    return 0;
}

int sc_get_motion_abi(MotionAreaCaps* caps) {
    SC_ROUTE(sc_get_motion_abi, caps);
    if (!caps) return -1;
    ScReplyZeros(caps);
    return 0;
}

int sc_get_privacy_abi(PrivacyMaskCaps* caps) {
    SC_ROUTE(sc_get_privacy_abi, caps);
    if (!caps) return -1;
    ScReplyZeros(caps);
    return 0;
}

int sc_if_get_zerochan_cfg(ZeroChanCfg* cfg) {
    SC_ROUTE(sc_if_get_zerochan_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_alarmout_cfg(AlarmOutRecord* cfg) {
    SC_ROUTE(sc_if_get_alarmout_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_get_vca_chan_abi(VcaChanAbility* ability) {
    SC_ROUTE(sc_get_vca_chan_abi, ability);
    ScReplyZeros(ability);
    return -1;
}

int sc_get_smd_event_abi(SmdEventAbility* ability) {
    SC_ROUTE(sc_get_smd_event_abi, ability);
    ScReplyZeros(ability);
    return -1;
}

int sc_if_get_vca_crossline_cfg(VcaCrosslineCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_crossline_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_region_cfg(VcaRegionCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_region_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_vlpr_cfg(VcaVlprCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_vlpr_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_pir_cfg(VcaPirCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_pir_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_pir_ext_cfg(VcaPirExtCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_pir_ext_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_face_cfg(VcaRuleCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_face_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_defocus_cfg(VcaRuleCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_defocus_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_scene_cfg(VcaRuleCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_scene_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_get_vca_audio_cfg(VcaAudioCfg* cfg) {
    SC_ROUTE(sc_if_get_vca_audio_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_vlpr_query_list(const VlprQuery* query, VlprList* list, int32_t* count) {
    SC_ROUTE(sc_vlpr_query_list, query, list, count);
    if (!query || !list || !count) return -1;
    ScReplyZeros(list);
    *count = 0;
    return -1;
}

int sc_get_ptz_state(PtzState* state) {
    SC_ROUTE(sc_get_ptz_state, state);
    ScReplyZeros(state);
    return -1;
}

int sc_get_ptz_abi(int32_t camera, PtzAbility* ability) {
    SC_ROUTE(sc_get_ptz_abi, camera, ability);
    if (ability) *ability = PtzAbility{-1, -1, -1};
    return -1;
}

int sc_ptz_direction(int32_t camera, int32_t direction, int32_t speed) {
    SC_ROUTE(sc_ptz_direction, camera, direction, speed);
    return -1;
}

int sc_ptz_preset_call(int32_t camera, int32_t preset) {
    SC_ROUTE(sc_ptz_preset_call, camera, preset);
    return -1;
}

int sc_ptz_preset_store(int32_t camera, int32_t preset, const char* name) {
    SC_ROUTE(sc_ptz_preset_store, camera, preset, name);
    return -1;
}

int sc_get_ipc_proto_list(IpcProtoList* list) {
    SC_ROUTE(sc_get_ipc_proto_list, list);
    ScReplyZeros(list);
    return -1;
}

int sc_if_set_ipc_cfg(int32_t channel, const IpcChannelParam* param) {
    SC_ROUTE(sc_if_set_ipc_cfg, channel, param);
    if (!param || channel < 1 || channel > 16) return -1;
    const int refused = sc_ipc_param_check(param);
    return refused ? refused : -1;
}

int sc_add_ipc(const IpcChannelParam* param, int32_t channel) {
    SC_ROUTE(sc_add_ipc, param, channel);
    if (!param || channel < 1 || channel > 16) return -1;
    const int refused = sc_ipc_param_check(param);
    return refused ? refused : -1;
}

int sc_lan_search(TrovDeviceInfo* list, int32_t capacity, int32_t* count) {
    SC_ROUTE(sc_lan_search, list, capacity, count);
    if (!list || !count || capacity < 0) return -1;
    *count = 0;
    return 0;
}

int sc_add_trov_ipc(const TrovDeviceInfo* devices, int32_t count) {
    SC_ROUTE(sc_add_trov_ipc, devices, count);
    return -1;
}

int sc_trov_set_net(const TrovNetParam* param) {
    SC_ROUTE(sc_trov_set_net, param);
    if (!param) return -1;
    const int refused = sc_trov_net_check(param);
    return refused ? refused : -2;
}

int sc_if_get_sip_cfg(SipServerCfg* cfg) {
    SC_ROUTE(sc_if_get_sip_cfg, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_sip_cfg(const SipServerCfg* cfg) {
    SC_ROUTE(sc_if_set_sip_cfg, cfg);
    return -1;
}

int sc_save_custom_proto_cfg(void) {
    SC_ROUTE(sc_save_custom_proto_cfg);
    return -1;
}

int sc_get_encode_stream_mode(int32_t channel, int32_t* mode) {
    SC_ROUTE(sc_get_encode_stream_mode, channel, mode);
    if (mode) *mode = 0;
    return -1;
}

int sc_get_encode_event_flags(int32_t channel, EncodeEventFlags* flags) {
    SC_ROUTE(sc_get_encode_event_flags, channel, flags);
    ScReplyZeros(flags);
    return -1;
}

int sc_get_video_encode_list(OptionListEntry* list) {
    SC_ROUTE(sc_get_video_encode_list, list);
    if (!list) return -1;
    ScReplyZeros(list, OPTION_LIST_LONG * sizeof(OptionListEntry));
    for (int i = 0; i < OPTION_LIST_LONG; i++) list[i].value = -1;
    return -1;
}

int sc_if_set_encode_cfg(int32_t channel, const EncodeCfg* cfg) {
    SC_ROUTE(sc_if_set_encode_cfg, channel, cfg);
    return -1;
}

int sc_if_get_capture_pic_cfg(int32_t channel, CapturePicCfg* cfg) {
    SC_ROUTE(sc_if_get_capture_pic_cfg, channel, cfg);
    ScReplyZeros(cfg);
    return -1;
}

int sc_if_set_capture_pic_cfg(int32_t channel, const CapturePicCfg* cfg) {
    SC_ROUTE(sc_if_set_capture_pic_cfg, channel, cfg);
    return -1;
}

int sc_get_image_abi(ImageAbility* ability) {
    SC_ROUTE(sc_get_image_abi, ability);
    ScReplyZeros(ability);
    return -1;
}

int sc_if_set_image_cfg(int32_t channel, const CameraChannelConfig* cfg) {
    SC_ROUTE(sc_if_set_image_cfg, channel, cfg);
    return -1;
}

int sc_if_set_vca_cfg(int32_t type, const void* record, uint32_t size, int32_t* report) {
    SC_ROUTE(sc_if_set_vca_cfg, type, record, size, report);
    if (report) ScReplyZeros(report, VCA_STORE_REPORT_WORDS * sizeof(int32_t));
    return -1;
}
