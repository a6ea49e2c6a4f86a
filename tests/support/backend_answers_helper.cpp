// The test back end's answers: what a configured recorder with sixteen IP
// cameras would report. Getters copy from the fixture's records, setters
// store into them; records known here only by size answer zeros.
#include "support/backend_fixture_internal.h"

#include "app_services.h"
#include "backend/ipc_param_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <jpeglib.h>

namespace {

// The reference is to the live records, so what a setter stores through it the next getter reads.
// A FixtureBackend has to be active before any answer that reads records is called, because the
// pointer from Active() is used at once.
FixtureRecords& Records() {
    return FixtureBackend::Active()->records();
}

// Text longer than the field is cut to size - 1 characters and still terminated. Bytes behind the
// terminator keep what they held, so callers that want the rest of a buffer zero clear it first,
// as sc_get_type_text does. Going through "%s" keeps a percent sign in the text from being read as
// a format.
void Text(char* field, size_t size, const char* text) {
    std::snprintf(field, size, "%s", text);
}
// For arrays only: on a char pointer sizeof would give the pointer's size. Functions that get a
// plain char* call Text with the size spelled out instead.
#define TEXT(field, text) Text(field, sizeof(field), text)

// Copies a whole record out as raw bytes, so T has to be plain data. Both parameters fix T, which
// makes a getter with the wrong record type fail to compile. A null destination gives -1 and
// nothing is written.
template <class T>
int Give(T* out, const T& record) {
    if (!out) return -1;
    std::memcpy(static_cast<void*>(out), &record, sizeof(T));
    return 0;
}

// Null gives -1 instead of a write, so error paths can call this on a pointer they have just found
// to be null, and callers can use the result as their null check.
template <class T>
int Zeros(T* out) {
    if (!out) return -1;
    std::memset(static_cast<void*>(out), 0, sizeof(T));
    return 0;
}

// Replaces the whole record; a null input gives -1 and leaves the stored one as it was. memmove
// allows the caller to pass a pointer to the stored record itself.
template <class T>
int Keep(T* store, const T* in) {
    if (!in) return -1;
    std::memmove(static_cast<void*>(store), in, sizeof(T));
    return 0;
}

// Index of the channel the per-channel calls answer for.
int ChannelIndex() {
    // The record's channel counts from 1, the arrays from 0, and values outside the range are
    // clamped rather than refused: 0 and 1 give index 0, 16 gives 15, and 20 gives 15 too.
    const int c = Records().channel;
    return c < 1 ? 0 : c > FIXTURE_CHANNELS ? FIXTURE_CHANNELS - 1 : c - 1;
}

// Channels count from 1 and channel c is bit (c - 1) % 32 of word (c - 1) / 32: 1 to 16 gives word
// 0 the value 0xFFFF, and channel 33 would be bit 0 of word 1. The set is cleared first, so a call
// replaces the earlier content, and first > last leaves it empty.
void SetChannels(ChannelSet* set, int first, int last) {
    std::memset(set, 0, sizeof *set);
    for (int c = first; c <= last; ++c) set->word[(c - 1) / 32] |= 1u << ((c - 1) % 32);
}

// Writes a field that is reached by its byte offset. memcpy is used since the offset need not be
// aligned for a uint32_t; the caller has to leave four bytes of the record from offset on.
template <class T>
void PutU32(T* record, size_t offset, uint32_t value) {
    static_assert(std::is_trivially_copyable<T>::value, "records are plain bytes");
    std::memcpy(reinterpret_cast<uint8_t*>(record) + offset, &value, sizeof value);
}

// Fills an option list of entries slots: the given rows, then value -1.
struct Option {
    int32_t value;
    const char* text;
};
// The list must really have room for entries slots, since all of them are written, not just the
// rows given. Rows beyond entries are dropped. When the list is exactly full there is no slot with
// -1 behind the last row, so a reader must also stop at the slot count.
int FillOptions(OptionListEntry* list, size_t entries, std::initializer_list<Option> rows) {
    if (!list) return -1;
    std::memset(list, 0, entries * sizeof *list);
    size_t i = 0;
    for (const Option& row : rows) {
        if (i == entries) break;
        list[i].value = row.value;
        TEXT(list[i].text, row.text);
        ++i;
    }
    for (; i < entries; ++i) list[i].value = -1;
    return 0;
}

// In channel order: index 0 is camera 1. The array is sized by FIXTURE_CHANNELS, so a change of
// that count needs this table changed with it.
const char* const kCameraNames[FIXTURE_CHANNELS] = {
    "Front Door",  "Back Door",    "Parking Lot", "Loading Bay", "Lobby",     "Reception",
    "Warehouse 1", "Warehouse 2",  "Office Hall", "Stairs",      "Server Room", "Car Park East",
    "Car Park West", "Main Gate",  "Yard",        "Roof",
};

// The first cameraRightSets sets of camera rights get all sixteen cameras; the remaining sets are
// not touched and so stay empty in a cleared record. The last MAC byte is the level, which gives
// the three default users different addresses.
void FillUser(UserRecord* user, const char* name, const char* password, uint8_t level,
              UserRightBits rights, int cameraRightSets) {
    TEXT(user->name, name);
    TEXT(user->password, password);
    user->level = level;
    user->rights = rights;
    for (int r = 0; r < cameraRightSets; ++r) SetChannels(&user->camera_rights[r], 1, FIXTURE_CHANNELS);
    const uint8_t mac[6] = {0x00, 0x1B, 0x2C, 0x3D, 0x4E, static_cast<uint8_t>(level)};
    std::memcpy(user->mac, mac, sizeof mac);
}

// Whether the device speaks Chinese (its display language code 2): the
// texts it makes itself (default names) are then Chinese.
bool SpeaksChinese() { return g_vout_cfg.language == 2; }

// The device's own protocol's name.
const char* PrivateProtocol() { return SpeaksChinese() ? "\xcb\xbd\xd3\xd0" : "Private"; }

}  // namespace

void FixtureDefaultRecords(FixtureRecords* r) {
    // Clears first, so a field not set below answers zero, and so do the counters and notes kept
    // by the setters. Later blocks build on earlier ones: the channel states copy the camera
    // names, and the bond copies the first network card. Keep that order when moving code.
    std::memset(static_cast<void*>(r), 0, sizeof *r);

    TEXT(r->device.name, "Warehouse NVR");
    TEXT(r->device.model, "NVR-3216-P16");
    TEXT(r->device.serial, "NVR3216P1620240315AAWR7781234");
    r->device.version = 0x04010002;                    // V4.1.2
    r->device.build_date = 24u << 16 | 3u << 8 | 15u;  // build 240315

    // Alarm inputs named by number, every other one normally closed; the
    // names a device gives are in the language it speaks (GB2312 bytes for
    // Chinese).
    const bool chinese = SpeaksChinese();
    for (int i = 0; i < FIXTURE_ALARM_INPUTS; i++) {
        // Both texts hold the %d for the number, which counts from 1. The last hex escape ends at
        // the percent sign because that is no hex digit; a letter from a to f or a digit there
        // would be taken into the escape.
        std::snprintf(r->alarm_in[i].name, sizeof r->alarm_in[i].name,
                      chinese ? "\xb1\xa8\xbe\xaf\xca\xe4\xc8\xeb%d" : "Alarm input %d", i + 1);
        r->alarm_in[i].type = static_cast<uint8_t>(i % 2);
    }
    for (int i = 0; i < FIXTURE_ALARM_OUTPUTS; i++) {
        std::snprintf(r->alarm_out[i].name, sizeof r->alarm_out[i].name,
                      chinese ? "\xb1\xa8\xbe\xaf\xca\xe4\xb3\xf6%d" : "Alarm output %d", i + 1);
        // The index itself serves as the delay, so the outputs can be told apart by it.
        r->alarm_out[i].delay = static_cast<uint32_t>(i);
        r->alarm_out_holiday[i][0] = TimeSegment{20, 0, 24, 0};
    }
    r->exception.link[0].flags = EXCEPTION_LINK_AUDIO | EXCEPTION_LINK_OUTPUTS;
    r->exception.link[0].outputs = 1;
    r->exception.link[2].flags = EXCEPTION_LINK_EMAIL;
    r->eventset.hidden[11] = 1;

    SmdEventAbility& smd = r->smd_ability;
    // Read as the area types read it: sensitivity 1..100 (words 0..2), time
    // 5..600 (words 3..5), 4 rules (words 6, 10, 15), ratio 10..90 (words 11, 12).
    const int32_t kWords[] = {1, 1, 100, 1, 5, 600, 4, 4, 0, 0, 4, 10, 90, 0, 0, 4};
    // Sets words 0 to 15 at once. The words behind them stay zero from the clearing above, apart
    // from word 27, set on the next line.
    std::memcpy(smd.word, kWords, sizeof kWords);
    smd.word[27] = 2;
    VcaLineRecord& line = r->vca_crossline.lines[0];
    line = VcaLineRecord{2, {100, 200}, {900, 800}, 1, 50, {}};
    r->vca_crossline.arming.schedule[0][0] = TimeSegment{8, 0, 18, 0};
    r->vca_crossline.arming.holidays[0] = TimeSegment{10, 0, 12, 0};
    r->vca_crossline.arming.linkage.flags = 1;
    SetChannels(&r->vca_crossline.arming.trigger, 1, 1);
    r->vca_crossline.arming.ptz[0][15] = 3;
    r->vca_crossline.arming.ptz[0][16] = 9;  // camera 17: not the menus'
    VcaRegionRecord& region = r->vca_region.regions[0];
    region.time = 30;
    region.sensitivity = 60;
    region.ratio = 40;
    // Has to match the number of points filled below. The four are the corners of a square listed
    // in order around it, from (200, 200) over (800, 200) and (800, 800) to (200, 800).
    region.count = 4;
    region.points[0] = VcaRulePoint{200, 200};
    region.points[1] = VcaRulePoint{800, 200};
    region.points[2] = VcaRulePoint{800, 800};
    region.points[3] = VcaRulePoint{200, 800};
    r->vca_region.arming.schedule[1][0] = TimeSegment{0, 0, 24, 0};
    r->vca_audio.rise_enable = 1;
    r->vca_audio.rise_sensitivity = 20;
    r->vca_audio.intensity = 70;
    r->vca_pir_holidays.holidays[0] = TimeSegment{6, 0, 7, 0};
    r->nic_present = 1;
    // Each traffic read adds these steps to the interface's counters, and each clock read adds
    // clock_step_us, one second here. One read of each per sample therefore shows 125000 bytes a
    // second received, 1000000 bits, and 62500 sent, 500000 bits.
    r->nic_rx_step = 125000;
    r->nic_tx_step = 62500;
    // Widened to 64 bits before the multiplication, as seconds since 1970 times a million do not
    // fit in 32. sc_get_traffic_clock adds the step before it answers, so its first reading is one
    // second after FIXTURE_NOW.
    r->clock_us = int64_t{FIXTURE_NOW} * 1000000;
    r->clock_step_us = 1000000;
    // Four sent and three received, so a connection test reports 25 percent loss.
    r->ping_sent = 4;
    r->ping_received = 3;
    VcaVlprCfg& vlpr = r->vca_vlpr;
    VlprSceneRecord& scene = vlpr.scenes[0];
    scene.lanes = 2;
    scene.main_a = VcaRulePoint{100, 700};
    scene.main_b = VcaRulePoint{900, 700};
    scene.province = 2;
    scene.lane[0] = VlprLaneRecord{{300, 100}, {300, 900}, 4, {{100, 100}, {300, 100}, {300, 900}, {100, 900}}};
    TEXT(scene.name, "Gate A");
    vlpr.overlay = 1;
    vlpr.order[0] = 10;
    vlpr.order[1] = 8;
    vlpr.order[2] = 3;
    vlpr.font_color = 0xFFFFFF;
    vlpr.back_color = 0x000000;
    TEXT(vlpr.monitor_no, "M01");
    TEXT(vlpr.device_no, "D7");
    TEXT(vlpr.monitor_name, "North gate");
    vlpr.picture_quality = 80;
    vlpr.picture_size = 200;
    vlpr.other.schedule[0][0] = VlprTimeSegment{8, 0, 18, 0, 1};
    vlpr.lists[0].linkage.flags = 1;
    vlpr.lists[1].schedule[6][0] = TimeSegment{20, 0, 22, 0};
    const char* kPlates[] = {"A12345", "B67890", "C24680"};
    // The bound, kPlates and vlpr_count below are three separate statements of the same number; a
    // plate added to the table needs all three changed.
    for (int i = 0; i < 3; ++i) {
        r->vlpr_list.entries[i].word = i;
        TEXT(r->vlpr_list.entries[i].plate, kPlates[i]);
        r->vlpr_list.entries[i].type = i;
    }
    r->vlpr_count = 3;

    // Sets only the record's language. The alarm names above were already chosen by
    // SpeaksChinese(), which reads g_vout_cfg and not this record, so changing this value does not
    // change them.
    r->vout.language = 1;
    TEXT(r->vout.device_name, "Warehouse NVR");
    r->vout.device_number = 255;
    for (VoutDisplayRecord& d : r->vout.display) d.video_standard = 2;  // PAL
    r->vout.mouse_speed[0] = 3;
    r->vout.mouse_speed[1] = 6;
    // Both outputs at 1920*1080/60HZ(1080P), a code each output's list offers,
    // so their combos show a value as on a set-up device.
    r->vout.resolution[1].code = 111;  // HDMI
    r->vout.resolution[2].code = 111;  // VGA
    // Daylight saving off, its rule set: last Sunday of March 2:00 to last
    // Sunday of October 3:00.
    const uint8_t dst[] = {0, 0, 3, 5, 7, 2, 10, 5, 7, 3};
    std::memcpy(r->vout.daylight_saving, dst, sizeof dst);

    r->gui.startup_wizard = 0;  // set up long ago

    r->rs232 = Rs232Cfg{9, 3, 0, 0, 0, 1, {}};  // 9600 baud, 8 data bits, 1 stop bit, console

    for (int c = 0; c < FIXTURE_CHANNELS; c++) {
        RecordScheduleConfig& rec = r->record[c];
        rec.enable = 1;
        // Sunday gets neither a day header nor a span, so it stays blank, and Saturday has a span
        // without a header. The week thus holds three different kinds of day.
        for (int d = 0; d < 5; d++) rec.day[d] = RecordDayHeader{1, 0, 0};  // Monday..Friday on time
        rec.span[5][0] = RecordSpan{8, 0, 18, 0, 1, {}};                   // Saturday on motion
        rec.post_record = 2;  // 30 s
        rec.pre_record = 2;   // 10 s
        rec.expire_days = 30;
        r->record_holiday[c].span[0] = RecordSpan{0, 0, 12, 0, 2, {}};      // holiday mornings on alarm
        CaptureScheduleConfig& cap = r->capture[c];
        cap.enable = 1;
        // Day 0 is set by its header and day 1 by a span from 9:00 to 17:00, so both ways to
        // describe a day occur. The other days stay blank.
        cap.day[0] = CaptureDayHeader{1, 0, {}};
        cap.span[1][0] = RecordSpan{9, 0, 17, 0, 1, {}};
    }
    HolidayRecord* h = r->holidays.holiday;
    h[0].state = 1;
    h[0].mode = HOLIDAY_BY_DATE;
    // Months count from 0 here, as the 4 for May below shows, so the month that is not set stays
    // at January: the holiday is 1 January 2025 alone.
    h[0].date_start_year = h[0].date_end_year = 2025;
    h[0].date_start_day = h[0].date_end_day = 1;
    TEXT(h[0].name, "New Year");
    h[1].state = 1;
    h[1].mode = HOLIDAY_BY_MONTH;
    h[1].mon_start_month = h[1].mon_end_month = 4;  // May
    h[1].mon_start_day = 1;
    h[1].mon_end_day = 3;
    TEXT(h[1].name, "Labour Day");
    // Unlike the first two entries this one leaves state at 0, so the table also holds a holiday
    // that is filled in but not switched on.
    h[2].mode = HOLIDAY_BY_WEEK;
    h[2].week_start_month = h[2].week_end_month = 10;  // November
    h[2].week_start_week = h[2].week_end_week = 4;
    h[2].week_start_weekday = h[2].week_end_weekday = 4;  // Thursday
    TEXT(h[2].name, "Thanksgiving");

    r->time = TimeCfg{2024, 5, 14, 10, 30, 0, 1, 0, 0};

    r->preview.header[2] = 50;  // volume
    r->preview.header[6] = 10;  // dwell seconds
    for (auto& block : r->preview.layout) {
        // In each layout block window s shows the camera with index s, counted from 0, and the
        // windows past the sixteenth hold 0xFF in place of a camera.
        for (int s = 0; s < PREVIEW_LAYOUT_WINDOWS; ++s)
            block[s] = s < FIXTURE_CHANNELS ? static_cast<uint8_t>(s) : 0xFF;
    }

    const int64_t hour = 3600;
    const int64_t now = FIXTURE_NOW;
    // The three tasks are at different stages: finished at 100, running at 45 and not begun at 0.
    // Their times are laid one after the other, each an hour long, from five hours before
    // FIXTURE_NOW to one hour before it.
    r->downloads[0] = DownloadTask{1, DOWNLOAD_STATE_FINISHED, 1, 100, now - 5 * hour, now - 4 * hour};
    r->downloads[1] = DownloadTask{2, 1, 3, 45, now - 3 * hour, now - 2 * hour};
    r->downloads[2] = DownloadTask{3, 0, 12, 0, now - 2 * hour, now - hour};
    r->download_count = 3;
    r->download_waiting = 2147483648ull;  // 2 GB
    r->download_seconds = 754;
    // Names task 2 by its id, and the progress below repeats the 45 stored in that task. These are
    // separate copies, as sc_backup_get_current answers from them and sc_backup_get_tasks from the
    // task list, so change them together.
    r->download_current = 2;
    r->download_progress = 45;
    r->ptz = PtzAbility{16, 8, 32};

    SetChannels(&r->dev_channels, 1, FIXTURE_CHANNELS);
    SetChannels(&r->rec_channels, 1, FIXTURE_CHANNELS);

    FillUser(&r->users.user[0], "admin", FIXTURE_ADMIN_PASSWORD, 2, 0xFFFFFFFFu, USER_CAMERA_RIGHTS);
    FillUser(&r->users.user[1], "operator", FIXTURE_OPERATOR_PASSWORD, 1, 0x0000FFFFu, USER_CAMERA_RIGHTS);
    // The guest gets only the first set of camera rights and the two lowest right bits; the others
    // have all the sets. This gives the pages one user for whom most things are denied.
    FillUser(&r->users.user[2], "guest", FIXTURE_GUEST_PASSWORD, 0, 0x00000003u, 1);

    // The getters without a channel argument answer for this channel through ChannelIndex(), so by
    // default they read index 0.
    r->channel = 1;
    for (int i = 0; i < FIXTURE_CHANNELS; ++i) {
        CameraChannelConfig& cam = r->camera[i];
        TEXT(cam.name, kCameraNames[i]);
        // A camera keeps its own colour mode (custom), the one its list offers.
        for (ImageEnhanceSet& set : cam.enhance_sets) set.color_mode = 255;
        cam.day_start_hour = 6;
        cam.day_end_hour = 18;
        cam.rotate = 1;
        cam.mirror = 1;
        cam.exposure_time = 40000;
        cam.vloss_enable = 1;
        cam.motion_sensitivity = 3;
        cam.motion_enable = 1;
        for (int d = 0; d < SCHEDULE_DAYS; ++d) {
            cam.vloss_schedule[d][0] = TimeSegment{0, 0, 24, 0};
            cam.motion_schedule[d][0] = TimeSegment{0, 0, 24, 0};
            cam.tamper_schedule[d][0] = TimeSegment{0, 0, 24, 0};
        }
        // Each camera's motion triggers that camera alone: camera 3 sets only bit 2.
        SetChannels(&cam.motion_trigger, i + 1, i + 1);

        IpcChannelParam& ipc = r->ipc[i];
        std::snprintf(ipc.address, sizeof ipc.address, "192.168.1.%d", 101 + i);
        ipc.port = 80;
        ipc.protocol = 1;  // ONVIF, one of the protocols the device lists
        TEXT(ipc.user, "admin");
        TEXT(ipc.password, "Cam12345");
        ipc.flag = 1;
        ipc.channel = 1;
    }

    // Live stream of the selected channel: 25 fps, 1920 x 1080, H.264.
    PutU32(&r->stream, 64, 25);
    PutU32(&r->stream, 68, 1920);
    PutU32(&r->stream, 72, 1080);
    PutU32(&r->stream, 76, 1);
    const uint64_t streamBytes = 73400320000ull;
    // A 64-bit counter at offset 88, copied directly because PutU32 stores four bytes only. The
    // value, 70000 times 1048576 bytes, would not fit in 32 bits.
    std::memcpy(r->stream.data + 88, &streamBytes, sizeof streamBytes);

    r->zero_chan.data[0] = 1;
    // The shift by 10 turns 2048 Kbps into 2097152, counting 1024 bits to the kilobit.
    PutU32(&r->zero_chan, 8, 2048u << 10);  // 2048 Kbps
    PutU32(&r->zero_chan, 12, 25);

    r->privacy_caps = PrivacyMaskCaps{0, 4, 0, {704, 576}, {22, 18}, {704, 576}, {8, 8}, {16, 16}};
    r->motion_caps.caps = PrivacyMaskCaps{0, 0, 1, {704, 576}, {22, 18}, {704, 576}, {32, 32}, {32, 32}};

    // Two cards on their own (mode 2), LAN1 carrying the default route;
    // LAN2 by DHCP. The live status gives LAN2's leased addresses.
    const auto ip = [](int a, int b, int c, int d) {
        return static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8 | static_cast<uint32_t>(c) << 16 |
               static_cast<uint32_t>(d) << 24;
    };
    // Card n gets 192.168.(1 + n).64 with gateway 192.168.(1 + n).1, and a MAC that ends in 01 or
    // 02. The two cards are thus on different networks.
    for (int n = 0; n < 2; ++n) {
        NicBlock& nic = r->net.nic[n];
        nic.mtu = 1500;
        nic.link_type = 5;
        nic.ipv4.ipv4 = ip(192, 168, 1 + n, 64);
        nic.mask.ipv4 = ip(255, 255, 255, 0);
        const uint8_t mac[6] = {0x00, 0x1b, 0x2c, 0x3d, 0x4e, static_cast<uint8_t>(0x01 + n)};
        std::memcpy(nic.mac, mac, sizeof mac);
        r->net.gateway[n].ipv4 = ip(192, 168, 1 + n, 1);
    }
    r->net.nic[0].service_port = 8000;
    r->net.dhcp[1] = 1;
    r->net.pre_dns.ipv4 = ip(8, 8, 8, 8);
    r->net.alt_dns.ipv4 = ip(8, 8, 4, 4);
    r->net.work_mode = 2;
    r->net.default_route = 0;
    // Copies the first card whole, so it has to come after the loop and after service_port is set;
    // a field of the card set later would be missing from the bond. The same goes for the gateway
    // below.
    r->net.bond = r->net.nic[0];
    r->net.bond_gateway = r->net.gateway[0];
    TEXT(r->net.pppoe_user, "dialer");
    TEXT(r->net.pppoe_password, "Pppoe12345");
    r->net.http_port = 80;
    r->net.rtsp_port = 554;
    r->net.alarm_host_port = 7200;
    r->net.alarm_host.ipv4 = ip(192, 168, 1, 200);
    r->net.multicast.ipv4 = ip(239, 0, 0, 1);
    r->net.fast_load = 1;
    r->net.bandwidth_mode = 2;

    r->upnp.enable = 1;
    r->upnp.mapping = 1;
    // Entry k belongs to port kind k + 1, as sc_set_upnp_port and sc_get_upnp_map_status count
    // kinds from 1. The four ports differ, because a port used by another kind is refused there.
    const uint16_t upnpPorts[UPNP_PORT_KINDS] = {8080, 8000, 10554, 8443};
    for (int k = 0; k < UPNP_PORT_KINDS; ++k) r->upnp.port[k].external_port = upnpPorts[k];
    const int32_t upnpStatus[UPNP_PORT_KINDS] = {UPNP_STATUS_ACTIVE, UPNP_STATUS_ACTIVE, UPNP_STATUS_INACTIVE,
                                                 UPNP_STATUS_CONFLICT};
    // One state for each port kind, with an inactive and a conflicting one among them, so that the
    // pages have more than success to show.
    std::memcpy(r->upnp_status, upnpStatus, sizeof upnpStatus);
    r->platform.type = 2;
    r->platform.national_switch[0] = r->platform.national_switch[1] = 1;
    TEXT(r->poe_addr, "192.168.254.1");
    r->ddns_status = 9;
    r->net_status.nic[0][0] = ip(192, 168, 1, 64);
    r->net_status.nic[0][1] = ip(192, 168, 1, 1);      // NIC 0: gateway, then mask
    r->net_status.nic[0][2] = ip(255, 255, 255, 0);
    r->net_status.nic[1][0] = ip(10, 0, 0, 23);
    r->net_status.nic[1][1] = ip(255, 0, 0, 0);        // NIC 1: mask, then gateway
    r->net_status.nic[1][2] = ip(10, 0, 0, 1);
    TEXT(r->net_status.pre_dns, "10.0.0.2");
    TEXT(r->net_status.alt_dns, "10.0.0.3");
    // The bond follows the order of NIC 1, address, mask, gateway, and not that of NIC 0, where
    // the gateway stands before the mask.
    r->net_status.bond[0] = ip(192, 168, 1, 64);
    r->net_status.bond[1] = ip(255, 255, 255, 0);
    r->net_status.bond[2] = ip(192, 168, 1, 1);

    TEXT(r->email.user, "nvr-alerts");
    TEXT(r->email.password, "Mail12345");
    TEXT(r->email.sender_name, "Warehouse NVR");
    TEXT(r->email.sender_address, "nvr@example.com");
    TEXT(r->email.receiver[0].name, "Security");
    TEXT(r->email.receiver[0].address, "security@example.com");
    TEXT(r->email.receiver[1].name, "Facilities");
    TEXT(r->email.receiver[1].address, "facilities@example.com");
    TEXT(r->email.server, "smtp.example.com");
    r->email.authentication = 1;
    r->email.attach_picture = 1;
    r->email.capture_interval = 1;
    r->email.ssl = 1;
    // The port usual for mail sent over a connection encrypted from the start, in keeping with ssl
    // above.
    r->email.port = 465;

    r->snmp.enable = 1;
    r->snmp.version = 1;
    r->snmp.port = 161;
    TEXT(r->snmp.read_community, "public");
    TEXT(r->snmp.write_community, "private");
    TEXT(r->snmp.trap_address, "192.168.1.10");
    r->snmp.trap_port = 162;

    TEXT(r->ntp_ddns.ntp_server, "pool.ntp.org");
    r->ntp_ddns.ntp_port = 123;
    r->ntp_ddns.ntp_enable = 1;
    r->ntp_ddns.ntp_interval = 60;
    TEXT(r->ntp_ddns.ddns[0].user, "warehouse");
    TEXT(r->ntp_ddns.ddns[0].password, "Ddns12345");
    TEXT(r->ntp_ddns.ddns[0].domain, "warehouse.example.net");
    TEXT(r->ntp_ddns.ddns[0].server, "ddns.example.net");
    TEXT(r->ntp_ddns.ddns[1].user, "dyn-user");
    TEXT(r->ntp_ddns.ddns[1].password, "Dyn12345");
    TEXT(r->ntp_ddns.ddns[1].domain, "nvr.dyndns.example");
    TEXT(r->ntp_ddns.ddns[1].server, "members.dyndns.example");
    TEXT(r->ntp_ddns.ddns[4].domain, "nvr.easyddns.example");
    r->ntp_ddns.ddns[4].region = 200;
    r->ntp_ddns.ddns[4].country = 248;
    r->ntp_ddns.ddns_enable = 1;
    r->ntp_ddns.ddns_type = 1;

    const struct {
        int32_t id;
        const char* name;
    } protocols[] = {{1, "ONVIF"}, {14, PrivateProtocol()}, {37, "GB28181"}, {128, "Custom 1"}, {129, "Custom 2"}};
    // The remaining entries of the list stay zero. The second name depends on the language at the
    // time of this call and is stored, unlike in sc_get_type_text, where it is made anew each
    // time.
    for (size_t i = 0; i < sizeof protocols / sizeof *protocols; ++i) {
        r->ipc_protocols.entry[i].id = protocols[i].id;
        TEXT(r->ipc_protocols.entry[i].name, protocols[i].name);
    }
    TEXT(r->custom_proto[0].name, "Custom 1");
    TEXT(r->custom_proto[0].main.path, "/live/main");
    r->custom_proto[0].main.type = 1;
    r->custom_proto[0].main.port = 554;
    r->custom_proto[0].main.enabled = 1;
    TEXT(r->sip.server_id, "34020000002000000001");
    r->sip.port = 5060;
    TEXT(r->sip.password, "Sip12345");
    r->sip.heartbeat_period = 60;
    r->sip.heartbeat_count = 3;
    r->sip.auto_add = 1;
    const struct {
        const char* serial;
        uint8_t last;      // of the MAC and the address
        uint16_t protocol;
        const char* name;
        const char* devid;
        int32_t activated;
        uint32_t status;
    } found[] = {
        {"IPC2043G2I20240101AAWR01", 64, 1, "Gate camera", "", 1, 0},
        {"IPC2T47G2L20231120AAWR02", 65, 37, "", "34020000001320000007", 0, 1},
        {"IPC2347G2P20230815AAWR03", 66, 1, "Yard", "", 4, 0},
    };
    for (size_t i = 0; i < sizeof found / sizeof *found; ++i) {
        TrovDeviceInfo& d = r->found[i];
        TEXT(d.serial, found[i].serial);
        const uint8_t mac[6] = {0x44, 0x19, 0xb6, 0x01, 0x02, found[i].last};
        std::memcpy(d.mac, mac, sizeof mac);
        d.port = 8000;
        d.type_code = 3;
        d.channel_count = 1;
        TEXT(d.firmware, "V5.7.3 build 220112");
        d.protocol = found[i].protocol;
        TEXT(d.type_name, "IPC-2043");
        TEXT(d.name, found[i].name);
        TEXT(d.devid, found[i].devid);
        d.activated = found[i].activated;
        d.status = found[i].status;
        d.ipv4 = 192u | 168u << 8 | 1u << 16 | static_cast<uint32_t>(found[i].last) << 24;  // network order
        d.mask = 255u | 255u << 8 | 255u << 16;
    }
    // Taken from the table, so a row added there is counted by itself. The loop above writes one
    // record per row, which means that the table must not outgrow FIXTURE_FOUND_MAX.
    r->found_count = sizeof found / sizeof *found;

    // Only the number is stored: sc_log_get_detail makes each entry from its index when asked, so
    // a test changes the length of the log by changing this one value.
    r->log_count = FIXTURE_LOG_ENTRIES;
    r->play_begin = FIXTURE_NOW - 3 * 86400;
    r->play_end = FIXTURE_NOW - 300;
    // Two groups of twelve make 24 items, numbered from 1 across the groups: 1 to 12 in the first
    // and 13 to 24 in the second.
    r->search_groups = 2;
    r->search_group_items = 12;

    for (int c = 0; c < FIXTURE_CHANNELS; ++c) {
        EncodeCfg& e = r->encode[c];
        e.normal.stream_type = 1;
        e.normal.quality = 1;
        e.normal.bit_rate = 22;
        e.normal.frame_rate = 25;
        e.normal.video_encode = VIDEO_ENCODE_H264;
        e.normal.resolution = 3;
        // Event and sub streams start as copies of the normal one and then change what differs, so
        // normal has to be complete before this line. The sub stream keeps H.264 and stream type
        // 1, while the event stream keeps quality, bit rate and resolution.
        e.event = e.normal;
        e.event.stream_type = 3;
        e.event.frame_rate = 15;
        e.sub = e.normal;
        e.sub.quality = 2;
        e.sub.bit_rate = 19;
        e.sub.frame_rate = 15;
        e.sub.resolution = 4;
        r->capture_pic[c] = CapturePicCfg{{3, 80}, {}, 5, {4, 60}, {}, 3};
    }
    r->encode_ability.enhanced = 3;
    r->encode_ability.codec[0] = CodecAbility{{0, 0, 0, 0}, CODEC_CONST_RATE | CODEC_VAR_RATE};
    r->encode_ability.codec[1] = CodecAbility{{0, 0, 0, 1}, CODEC_CONST_RATE};
    r->encode_stream_mode = ENCODE_INDEPENDENT;
    for (int32_t& f : r->encode_event_flags.flag) f = 1;
    // Two 4 TB local disks of group 1, the first a third full, the second half full.
    r->disks.disk[0] = DiskEntry{0x00000000u, 3815447u, 2543631u, DISK_STATE_NORMAL, 0, 0, 0, 1, DISK_TYPE_LOCAL};
    r->disks.disk[1] = DiskEntry{0x00010000u, 3815447u, 1907723u, DISK_STATE_NORMAL, 0, 0, 0, 1, DISK_TYPE_LOCAL};
    // Kept apart from the list: sc_get_hd_list returns it and the disk lookups stop at it, so a
    // disk added above is not found until this is raised.
    r->disk_count = 2;
    for (int i = 0; i < FIXTURE_RAID_PDS; ++i) {
        RaidPdInfo& pd = r->raid_pd[i];
        pd.number = static_cast<uint16_t>(i);
        pd.capacity = 1907729u;
        // Disks 0 and 1 belong to array 0, and 0xffff means no array. With disk 3 as the hot
        // spare, disk 2 is free for a new array. These marks have to agree with the member and
        // spare lists of raid_vd[0] below.
        pd.array = i < 2 ? 0 : 0xffffu;
        pd.hotspare = i == 3 ? 1 : 0;
        pd.state = 5;
        pd.task = 0xffff0000u;
        std::snprintf(pd.model, sizeof pd.model, "ST2000NM000%d", i);
    }
    r->raid_pd_count = FIXTURE_RAID_PDS;
    r->raid_hotspare_permit = 1;
    RaidVdInfo& vd = r->raid_vd[0];
    vd.number = 0;
    vd.level = 1;
    vd.state = 5;
    // Equal to the capacity of one member, as the two disks mirror each other; RaidCapacity comes
    // to the same figure for level 1. About half of it is free.
    vd.totalMb = 1907729u;
    vd.freeMb = 953864u;
    std::snprintf(vd.name, sizeof vd.name, "Array1");
    vd.memberCount = 2;
    vd.member[0] = 0;
    vd.member[1] = 1;
    vd.spareCount = 1;
    vd.spare[0] = 3;
    vd.task = 0xffff0000u;
    // The array answers only while this flag is set. sc_raid_delete_vd clears the flag alone and
    // leaves the record, and sc_raid_create_vd takes a slot whose flag is 0.
    r->raid_vd_present[0] = 1;
    std::snprintf(r->raid_adapter.version, sizeof r->raid_adapter.version, "2.130.403-4660");
    r->raid_adapter.pdCount = FIXTURE_RAID_PDS;
    r->raid_adapter.arrayCount = 1;
    r->raid_adapter.vdCount = 1;
    r->raid_adapter.levelMask = 0x3f;  // RAID 0, 1, 5, 6, JBOD, RAID 10
    r->raid_adapter.spareType = 2;
    r->raid_adapter.rebuild = 1;
    r->raid_adapter.migration = 1;
    r->raid_adapter.cfg.autoRebuild = 1;
    r->hd_redundancy = 1;
    r->format_progress = 40;
    r->esata.recovery = 1;
    r->esata.usage[0] = 0;
    r->esata.usage[1] = 1;
    r->storage_mode.mode = 0;
    r->storage_mode.total_gb = 1024;
    r->storage_mode.group_mask = 0x3;
    r->storage_mode.groups[0].word[0] = 0x1;
    // The sizes are in MB: 100 << 10 is 102400 MB or 100 GB for recordings, and 20 << 10 is 20480
    // MB or 20 GB for pictures.
    r->storage_mode.record_mb[0] = 100u << 10;
    r->storage_mode.picture_mb[0] = 20u << 10;
    r->storage_mode.plan_normal = 3;
    r->storage_mode.plan_event = 1;
    r->storage_mode.frame_shares[0] = 30;
    r->storage_mode.frame_shares[1] = 90;
    r->plan_mode = 3;
    for (int c = 0; c < FIXTURE_CHANNELS; c++) {
        ChannelStateInfo& st = r->chan_state[c];
        // Copied here and not linked: the loop that names the cameras has to run before this one,
        // and a camera renamed later through its configuration keeps the old name in its state.
        std::snprintf(st.name, sizeof st.name, "%s", r->camera[c].name);
        // The last camera is offline. Its recording flag follows from this below, so its byte
        // counter stands still in sc_get_chan_record_state while those of the others grow.
        st.connected = c < FIXTURE_CHANNELS - 1;
        st.motion_enabled = c % 2 == 0;
        st.motion_on = c == 0;
        st.tamper_enabled = c == 1;
        st.videoloss_enabled = 1;
        ChannelRecordState& rec = r->rec_state[c];
        rec.recording = st.connected;
        rec.stream_type = 1;
        rec.record_type = 0;
        rec.bitrate = 22;
        rec.bytes = 1u << 30;
        r->plan[c] = PlanStateInfo{c % 2 == 0 ? PLAN_RELEASED : PLAN_UNRELEASED, FIXTURE_NOW - 3600};
    }
    // 262144 bytes are added at each read of a recording channel's state, on top of the 1 GiB that
    // the counters start with.
    r->rec_bytes_step = 256u << 10;
    for (int i = 0; i < FIXTURE_ALARM_INPUTS; i++) {
        AlarmInStateInfo& in = r->alarmin_state[i];
        std::snprintf(in.name, sizeof in.name, "Door %d", i + 1);
        in.contact_type = i % 2;
        in.enabled = 1;
        // Only the second input is in alarm, and it is one of those with contact type 1.
        in.alarm_on = i == 1;
        in.channels.word[0] = 0xF;
    }
    for (int i = 0; i < FIXTURE_ALARM_OUTPUTS; i++) {
        std::snprintf(r->alarmout_state[i].name, sizeof r->alarmout_state[i].name, "Siren %d", i + 1);
        r->alarmout_state[i].active = i == 0;
    }
    r->dev_state = DeviceStateInfo{23, 41, {1, 2, FAN_ABSENT, FAN_ABSENT}, 52, 38};
    // The days repeat in threes: 1 released, 2 unreleased, 3 none, 4 released again, up to 31. The
    // table covers 31 days whatever month is asked for, so the reader has to know where the month
    // ends.
    for (int d = 1; d <= 31; d++) r->plan_days.day[d - 1] = d % 3 == 1 ? PLAN_RELEASED : d % 3 == 2 ? PLAN_UNRELEASED : PLAN_NONE;
    r->smart_status = 255;
    // Half of a test per read: after sc_hd_smart_test the first sc_get_hd_smart_info reports 50
    // and the second 100, with the test ended.
    r->smart_step = 50;
    // Stays at -1 until sc_set_hd_smart_guard stores a value, so a test can tell whether that call
    // was made at all.
    r->smart_guard = -1;
    // Three parallel lists, where position i describes one attribute. The last one has the value
    // 90 against a threshold of 95, and a value at or below its threshold counts as failed in
    // S.M.A.R.T., so the table holds one bad attribute.
    const uint8_t ids[5] = {1, 5, 9, 194, 197};
    const uint8_t values[5] = {100, 100, 88, 35, 90};
    const uint8_t thresholds[5] = {6, 36, 0, 0, 95};
    for (int i = 0; i < 5; i++) {
        SmartAttribute& a = r->smart.attr[i];
        a.id = ids[i];
        a.flags[0] = 0x0F;
        a.value = values[i];
        a.worst = values[i];
        a.raw[0] = static_cast<uint8_t>(i + 1);
        r->smart.threshold[i] = SmartThreshold{ids[i], thresholds[i], {}};
    }
    // Has to follow the loop, which put 3 in this byte. The raw value is stored with the low byte
    // first: 0x2EE0 is 12000, the same hours as in smart_health below.
    r->smart.attr[2].raw[0] = 0xE0;  // 12000 hours
    r->smart.attr[2].raw[1] = 0x2E;
    r->smart_health = SmartHealth{35, 0, 12000, 0};
    r->bad_data[0].count = 1;
    r->bad_data[0].range[0] = BadSectorRange{1000000000u, 1100000000u};
    // 1048576 MB, or 1 TB, free on both ports.
    r->esata.free_mb[0] = r->esata.free_mb[1] = 1u << 20;
    r->clone_progress = 25;
}

namespace fixture_answer {

// ---- device, display and time ----------------------------------------------
int sc_get_device_info(DeviceInfo* info) { return Give(info, Records().device); }
int sc_if_get_vout_cfg(VoutCfg* cfg) { return Give(cfg, Records().vout); }
int sc_if_get_gui_cfg(GuiCfg* cfg) { return Give(cfg, Records().gui); }
int sc_if_get_time_cfg(TimeCfg* cfg) { return Give(cfg, Records().time); }
int sc_if_get_preview_cfg(PreviewCfg* cfg) { return Give(cfg, Records().preview); }
int sc_get_dev_chan_set(ChannelSet* set) {
    // A null set is passed over and still answered with 0, unlike in Give, which returns -1.
    if (set) *set = Records().dev_channels;
    return 0;
}
ChannelSet* sc_get_rec_chan_set(ChannelSet* set) {
    // The result is the caller's own pointer and no status, so null comes back as null.
    if (set) *set = Records().rec_channels;
    return set;
}
int sc_get_type_text(int id, char* text) {
    if (!text) return -1;
    // Made at each call: the device's own protocol is named in the language
    // it speaks now.
    const struct {
        // These ids are a numbering separate from the list in FixtureDefaultRecords: the device's
        // own protocol is 0 here and 14 there, so asking here for 14 gives "Protocol 14".
        int id;
        const char* name;
    } kProtocols[] = {{0, PrivateProtocol()}, {1, "ONVIF"}, {2, "RTSP"}, {37, "GB/T 28181"}};
    char name[TYPE_TEXT_SIZE];
    // The fallback for ids outside the table, written first and replaced when the loop finds the
    // id.
    std::snprintf(name, sizeof name, "Protocol %d", id);
    for (const auto& p : kProtocols) {
        if (p.id == id) TEXT(name, p.name);
    }
    // The whole buffer is cleared, so the caller must provide TYPE_TEXT_SIZE bytes even for a
    // short name, and no old text is left behind the new one.
    std::memset(text, 0, TYPE_TEXT_SIZE);
    Text(text, TYPE_TEXT_SIZE, name);
    return 0;
}
int sc_if_set_time_cfg(const TimeCfg* cfg) { return Keep(&Records().time, cfg); }
int sc_if_set_gui_cfg(const GuiCfg* cfg) { return Keep(&Records().gui, cfg); }
int sc_if_set_vout_cfg(const VoutCfg* cfg) { return Keep(&Records().vout, cfg); }
int sc_if_get_rs232_cfg(Rs232Cfg* cfg) { return Give(cfg, Records().rs232); }
int sc_if_set_rs232_cfg(const Rs232Cfg* cfg) { return Keep(&Records().rs232, cfg); }

// ---- users and login ---------------------------------------------------------
int sc_if_get_user_cfg(UserTable* table) { return Give(table, Records().users); }
int sc_if_set_user_cfg(const UserTable* table) { return Keep(&Records().users, table); }

int sc_user_login(int32_t* handle, const char* name, const char* passwd) {
    if (!handle || !name || !passwd) return -1;
    const UserTable& users = Records().users;
    for (int i = 0; i < USER_COUNT; ++i) {
        // The first user with the name decides: a wrong password ends the search, and a later user
        // of the same name is not tried. Slots without a name are passed over, so an empty name
        // finds nobody. The handle is written on success only and is 100 plus the slot, 100 for
        // the first user.
        const UserRecord& u = users.user[i];
        if (!u.name[0] || strncmp(u.name, name, sizeof u.name) != 0) continue;
        if (strncmp(u.password, passwd, sizeof u.password) != 0) return 3;  // wrong password
        *handle = 100 + i;
        return 0;
    }
    return 3;  // an unknown user is told the same as a wrong password
}

int sc_get_passwd_level(const char* name, const char* passwd, int32_t* level) {
    if (!name || !passwd || !level) return -1;
    // Risk below 8 characters, then weak, fair or strong by character classes.
    bool lower = false, upper = false, digit = false, other = false;
    size_t n = 0;
    // Counts the length and notes the classes in one pass. "Cam12345" has eight characters and
    // three classes and gives 3, "abcdefgh" gives 1, and "Ab1!" gives 0, as length is judged
    // before classes.
    for (; passwd[n]; ++n) {
        const unsigned char c = static_cast<unsigned char>(passwd[n]);
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
        digit |= c >= '0' && c <= '9';
        // Whatever is no ASCII letter or digit falls here, including spaces and the bytes of
        // GB2312 or UTF-8 text. The unsigned type keeps bytes above 127 from comparing as negative
        // numbers.
        other |= !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9');
    }
    const int classes = lower + upper + digit + other;
    *level = n < 8 ? 0 : classes >= 3 ? 3 : classes == 2 ? 2 : 1;
    return 0;
}

// 0 means that the name can be used. An empty name and one that a user already has both answer -1,
// so the caller cannot tell these two cases apart.
int sc_check_user_name(const char* name) {
    if (!name || !name[0]) return -1;
    for (const UserRecord& u : Records().users.user) {
        if (u.name[0] && strncmp(u.name, name, sizeof u.name) == 0) return -1;  // taken
    }
    return 0;
}

int sc_get_default_rights(UserRecord* user) {
    if (!user) return -1;
    // The defaults are built in a record of their own and only the part from USER_RIGHTS_OFFSET to
    // the end is copied. What lies before that offset in the caller's record is kept; fields
    // behind it that are not set here become zero.
    UserRecord defaults{};
    defaults.rights = 0x0000000Fu;
    for (ChannelSet& set : defaults.camera_rights) SetChannels(&set, 1, FIXTURE_CHANNELS);
    defaults.level = 1;
    std::memcpy(reinterpret_cast<uint8_t*>(user) + USER_RIGHTS_OFFSET,
                reinterpret_cast<const uint8_t*>(&defaults) + USER_RIGHTS_OFFSET,
                sizeof(UserRecord) - USER_RIGHTS_OFFSET);
    return 0;
}

int sc_check_reset_code(const char* code) { return code ? 0 : -1; }

int sc_unlock_verify(const UnlockVerifyRequest* request, int32_t* handle) {
    // The user is a slot index from 0 and not a name. The handle is 100 plus this index, the same
    // number that sc_user_login gives for that user.
    if (!request || !handle || request->user < 0 || request->user >= USER_COUNT) return -1;
    const UserRecord& u = Records().users.user[request->user];
    // The stored pattern is not terminated when all nine nodes are drawn.
    const size_t stored = strnlen(reinterpret_cast<const char*>(u.pattern), sizeof u.pattern);
    const size_t drawn = strnlen(request->pattern, sizeof request->pattern);
    // The lengths must agree before the bytes are compared; otherwise a drawing that is only the
    // beginning of the stored pattern would pass. A user without a pattern is refused with 3, even
    // for an empty drawing.
    if (!stored || stored != drawn || std::memcmp(u.pattern, request->pattern, stored) != 0) return 3;
    *handle = 100 + request->user;
    return 0;
}

// ---- cameras, channels, encoding, intelligent analysis -------------------------
int sc_if_get_chan_cfg(CameraChannelConfig* cfg) { return Give(cfg, Records().camera[ChannelIndex()]); }
int sc_if_set_chan_cfg(int32_t channel, const CameraChannelConfig* cfg) {
    // The range is wider than the fixture's sixteen cameras: channels 17 to 96 answer 0, and -1 is
    // left for null and for numbers outside 1 to 96.
    if (!cfg || channel < 1 || channel > 96) return -1;
    // Channels beyond the fixture's cameras are accepted and forgotten.
    if (channel <= FIXTURE_CHANNELS) Records().camera[channel - 1] = *cfg;
    return 0;
}
int sc_if_get_ipc_cfg(IpcChannelParam* param, int32_t* count) {
    if (!param) return -1;
    Give(param, Records().ipc[ChannelIndex()]);
    if (count) *count = 1;
    return 0;
}
int sc_get_ipc_proto_info(IpcProtoInfo* info) {
    if (!info) return -1;
    // The record is both question and answer. The protocol has to be read before Zeros clears it,
    // and is then put back.
    const uint16_t protocol = info->protocol;
    Zeros(info);
    info->protocol = protocol;
    // Tested from left to right: 37 gives 5060, 14 gives 554, ids from CUSTOM_PROTO_FIRST_ID on
    // give 0, and what remains, ONVIF with id 1 among it, gives 80.
    info->port = protocol == 37 ? 5060 : protocol == 14 ? 554 : protocol >= CUSTOM_PROTO_FIRST_ID ? 0 : 80;
    TEXT(info->user, "admin");
    return 0;
}
int sc_if_get_custom_proto_cfg(CustomProtoCfg* cfg) { return Give(cfg, Records().custom_proto[0]); }
int sc_if_set_custom_proto_cfg(const CustomProtoCfg* all16) {
    if (!all16) return -1;
    // The pointer stands for the whole array and not for one entry: as many bytes are read from it
    // as the store holds. The getter above, in contrast, hands out only the first entry.
    std::memcpy(Records().custom_proto, all16, sizeof Records().custom_proto);
    return 0;
}
int sc_get_ipc_chans_by_ip(const char* filter, ChannelSet* set) {
    if (!set) return -1;
    std::memset(set, 0, sizeof *set);
    if (!filter) return 0;
    // The length is limited since the filter may fill its field without a terminator; the copy is
    // then a proper string for strstr.
    const std::string wanted(filter, strnlen(filter, IPC_FILTER_SIZE));
    for (int i = 0; i < FIXTURE_CHANNELS; ++i) {
        if (!wanted.empty() && std::strstr(Records().ipc[i].address, wanted.c_str()))
            set->word[i / 32] |= 1u << (i % 32);
    }
    return 0;
}
int sc_add_list_ipc(uint32_t* word) {
    if (!word) return -1;
    *word = 0;
    return 0;
}
int sc_ipc_activate(const IpcActivateList* list) { return list ? 0 : -1; }
// The found devices not activated yet.
int sc_get_ipc_activate_list(IpcActivateList* list) {
    if (Zeros(list) != 0) return -1;
    int n = 0;
    // Stops at whichever ends first: the count, the size of the found table or the room in the
    // reply. n counts the entries written, so they stand without gaps although devices are passed
    // over.
    for (int i = 0; i < Records().found_count && i < FIXTURE_FOUND_MAX && n < IPC_ACTIVATE_ENTRIES; i++) {
        const TrovDeviceInfo& d = Records().found[i];
        if (d.activated == 1) continue;
        IpcActivateEntry& e = list->entry[n++];
        std::memcpy(e.mac, d.mac, sizeof e.mac);
        e.protocol = d.protocol;
        const uint32_t a = d.ipv4;
        // The lowest byte is the first octet, so 192 is printed first for the found devices.
        std::snprintf(e.address, sizeof e.address, "%u.%u.%u.%u", a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF, a >> 24);
    }
    return 0;
}
int sc_ipc_update_passwd(const char* password) {
    if (!password) return -1;
    TEXT(Records().camera_password, password);
    // Counts the calls as well as keeping the text, so that a test can see a second update with
    // the same password.
    Records().camera_password_updates++;
    return 0;
}
int sc_get_ipc_proto_list(IpcProtoList* list) { return Give(list, Records().ipc_protocols); }
int sc_if_set_ipc_cfg(int32_t channel, const IpcChannelParam* param) {
    if (!param || channel < 1 || channel > FIXTURE_CHANNELS) return -1;
    // The check comes before the store, and its own code goes back to the caller, so a refused
    // parameter leaves the old one in place.
    if (const int refused = sc_ipc_param_check(param)) return refused;
    return Keep(&Records().ipc[channel - 1], param);
}
int sc_add_ipc(const IpcChannelParam* param, int32_t channel) {
    if (!param || channel < 1 || channel > FIXTURE_CHANNELS) return -1;
    if (const int refused = sc_ipc_param_check(param)) return refused;
    // Marks the channel as present only after the checks have passed; adding channel 3 sets bit 2.
    // sc_if_set_ipc_cfg stores the same record without this step, so use it for channels that
    // already exist.
    Records().dev_channels.word[(channel - 1) / 32] |= 1u << ((channel - 1) % 32);
    return Keep(&Records().ipc[channel - 1], param);
}
int sc_lan_search(TrovDeviceInfo* list, int32_t capacity, int32_t* count) {
    if (!list || !count || capacity < 0) return -1;
    // The reply is cut to the caller's capacity, and count tells how many were copied, not how
    // many were found. A capacity of 0 is valid and gives 0.
    const int32_t n = std::min(capacity, std::min<int32_t>(Records().found_count, FIXTURE_FOUND_MAX));
    for (int32_t i = 0; i < n; ++i) list[i] = Records().found[i];
    *count = n;
    return 0;
}
int sc_add_trov_ipc(const TrovDeviceInfo* devices, int32_t count) {
    if (!devices || count < 1) return -1;
    // More devices than fit are dropped without an error. Each call replaces the devices of the
    // one before, and added_count says how many entries are current.
    const int32_t n = std::min<int32_t>(count, FIXTURE_FOUND_MAX);
    for (int32_t i = 0; i < n; ++i) Records().added[i] = devices[i];
    Records().added_count = n;
    return 0;
}
int sc_trov_set_net(const TrovNetParam* param) { return sc_trov_net_check(param); }
int sc_if_get_sip_cfg(SipServerCfg* cfg) { return Give(cfg, Records().sip); }
int sc_if_set_sip_cfg(const SipServerCfg* cfg) { return Keep(&Records().sip, cfg); }
int sc_save_custom_proto_cfg(void) {
    Records().custom_proto_saves++;
    return 0;
}
int sc_get_dev_type_name(char* name, int type) {
    if (!name) return -1;
    std::memset(name, 0, DEV_TYPE_NAME_SIZE);
    Text(name, DEV_TYPE_NAME_SIZE, type == 0 ? "NVR" : "IP Camera");
    return 0;
}
int sc_if_get_encode_cfg(EncodeCfg* cfg) { return Give(cfg, Records().encode[ChannelIndex()]); }
int sc_get_encode_abi(EncodeAbility* ability, int channel) { return Give(ability, Records().encode_ability); }
int sc_get_bitrate_limit(uint32_t* first, uint32_t* second) {
    if (!first || !second) return -1;
    *first = 32;
    *second = 8192;
    return 0;
}
int sc_get_bitrate_range(const void* request, uint32_t* lower, uint32_t* upper) {
    if (!request || !lower || !upper) return -1;
    *lower = 32;
    *upper = 8192;
    return 0;
}
int sc_get_framerate_list(OptionListEntry* list) {
    const int filled = FillOptions(list, OPTION_LIST_LONG,
                                   {{1, "1fps"}, {2, "2fps"}, {4, "4fps"}, {6, "6fps"}, {8, "8fps"}, {10, "10fps"},
                                    {12, "12fps"}, {15, "15fps"}, {20, "20fps"}, {25, "25fps"}});
    // A filled list answers with bitrate_presets and not with a plain 0, so a result other than 0
    // is not by itself a failure here; only the null list gives -1.
    return filled != 0 ? filled : Records().bitrate_presets;
}
int sc_get_resolution_list(OptionListEntry* list) {
    return FillOptions(list, OPTION_LIST_LONG,
                       {{1, "3840*2160"}, {2, "2560*1440"}, {3, "1920*1080"}, {4, "1280*720"}, {5, "704*576"}});
}
int sc_get_picres_list(OptionListEntry* list) {
    return FillOptions(list, OPTION_LIST_SHORT, {{3, "1920*1080"}, {4, "1280*720"}, {5, "704*576"}});
}
int sc_get_mirror_option_list(OptionListEntry* list) {
    return FillOptions(list, OPTION_LIST_LONG, {{1, "Off"}, {2, "Horizontal"}, {4, "Vertical"}, {8, "Center"}});
}
int sc_get_image_option_list(OptionListEntry* list) {
    // The rotations offered; by position, the first four rows of the
    // picture's mode lists.
    return FillOptions(list, OPTION_LIST_LONG, {{1, "Off"}, {2, "90"}, {4, "180"}, {8, "270"}});
}
int sc_get_chan_resolution(char* text) {
    if (!text) return -1;
    std::memset(text, 0, CHAN_RESOLUTION_SIZE);
    Text(text, CHAN_RESOLUTION_SIZE, "1920*1080");
    return 0;
}
int sc_get_stream_info(StreamInfo* info) { return Give(info, Records().stream); }
int sc_if_get_osd_cfg(OsdConfig* cfg) { return Zeros(cfg); }
int sc_get_motion_abi(MotionAreaCaps* caps) { return Give(caps, Records().motion_caps); }
int sc_get_privacy_abi(PrivacyMaskCaps* caps) { return Give(caps, Records().privacy_caps); }
int sc_if_get_zerochan_cfg(ZeroChanCfg* cfg) { return Give(cfg, Records().zero_chan); }
int sc_if_get_alarmout_cfg(AlarmOutRecord* cfg) { return Zeros(cfg); }
int sc_get_vca_chan_abi(VcaChanAbility* ability) { return Zeros(ability); }
int sc_get_smd_event_abi(SmdEventAbility* ability) { return Give(ability, Records().smd_ability); }
int sc_if_get_vca_crossline_cfg(VcaCrosslineCfg* cfg) { return Give(cfg, Records().vca_crossline); }
int sc_if_get_vca_region_cfg(VcaRegionCfg* cfg) { return Give(cfg, Records().vca_region); }
int sc_if_get_vca_vlpr_cfg(VcaVlprCfg* cfg) { return Give(cfg, Records().vca_vlpr); }
int sc_if_get_vca_pir_cfg(VcaPirCfg* cfg) { return Give(cfg, Records().vca_pir); }
int sc_if_get_vca_pir_ext_cfg(VcaPirExtCfg* cfg) { return Give(cfg, Records().vca_pir_holidays); }
int sc_if_get_vca_face_cfg(VcaRuleCfg* cfg) { return Give(cfg, Records().vca_face); }
int sc_if_get_vca_defocus_cfg(VcaRuleCfg* cfg) { return Give(cfg, Records().vca_defocus); }
int sc_if_get_vca_scene_cfg(VcaRuleCfg* cfg) { return Give(cfg, Records().vca_scene); }
int sc_if_get_vca_audio_cfg(VcaAudioCfg* cfg) { return Give(cfg, Records().vca_audio); }
int sc_vlpr_query_list(const VlprQuery* query, VlprList* list, int32_t* count) {
    // The query must be given, but its conditions are not applied: the whole list and the stored
    // count are the answer to each one.
    if (!query || !list || !count) return -1;
    *count = Records().vlpr_count;
    return Give(list, Records().vlpr_list);
}
int sc_get_ptz_state(PtzState* state) { return Zeros(state); }
int sc_get_ptz_abi(int32_t camera, PtzAbility* ability) {
    if (!ability || camera < 1 || camera > FIXTURE_CHANNELS) return -1;
    return Give(ability, Records().ptz);
}
int sc_ptz_direction(int32_t camera, int32_t direction, int32_t speed) {
    return camera >= 1 && camera <= FIXTURE_CHANNELS && direction >= 0 && direction <= 8 && speed >= 1 && speed <= 7 ? 0 : -1;
}
int sc_ptz_preset_call(int32_t camera, int32_t preset) {
    return camera >= 1 && camera <= FIXTURE_CHANNELS && preset >= 1 && preset <= Records().ptz.preset_max ? 0 : -1;
}
int sc_ptz_preset_store(int32_t camera, int32_t preset, const char* name) {
    // Uses the range check of the preset call, so both accept the same cameras and presets. The
    // name has to be there but is not stored.
    return name && sc_ptz_preset_call(camera, preset) == 0 ? 0 : -1;
}

// ---- network and services ----------------------------------------------------
int sc_if_get_net_cfg(NetCfg* cfg) { return Give(cfg, Records().net); }
int sc_if_get_net_status(NetStatus* status) { return Give(status, Records().net_status); }
int sc_if_get_email_cfg(EmailCfg* cfg) { return Give(cfg, Records().email); }
int sc_if_get_snmp_cfg(SnmpCfg* cfg) { return Give(cfg, Records().snmp); }
int sc_if_get_ntp_ddns_cfg(NtpDdnsCfg* cfg) { return Give(cfg, Records().ntp_ddns); }
int sc_if_set_net_cfg(const NetCfg* cfg) { return Keep(&Records().net, cfg); }
int sc_if_set_ntp_ddns_cfg(const NtpDdnsCfg* cfg) { return Keep(&Records().ntp_ddns, cfg); }
void sc_get_nic_name(const void* nic, char* name) {
    if (!name) return;
    std::memset(name, 0, NIC_NAME_SIZE);
    // An interface entry starts with its name: the device shows it as it is.
    if (nic) {
        // Copies raw bytes up to one less than the buffer, so the last byte stays zero from the
        // clearing above and ends the text. The entry must have at least NIC_NAME_SIZE - 1
        // readable bytes.
        std::memcpy(name, nic, NIC_NAME_SIZE - 1);
        return;
    }
    Text(name, NIC_NAME_SIZE, "LAN1");
}
int sc_get_ipv6_addr(const char* ifname, char* address) {
    // The address belongs to LAN1's MAC 00:1b:2c:3d:4e:01: the usual rule flips one bit of the
    // first byte, giving 02, and puts ff:fe in the middle. The size is written out since sizeof of
    // the parameter would be that of a pointer.
    if (!ifname || !address) return -1;
    // The caller's buffer size is not passed; a link-local address fits
    // every buffer the pages hand in.
    Text(address, 40, "fe80::21b:2cff:fe3d:4e01");
    return 0;
}
// Answers success without storing anything, so the getters go on answering the earlier records.
int sc_if_set_cfg(const void* record, const void* extra) { return 0; }

// ---- storage, recording, logs, analysis, playing -------------------------------
// The per-channel schedules answer for channels 1..16 only.
bool ScheduleChannel(int32_t channel) { return channel >= 1 && channel <= FIXTURE_CHANNELS; }
int sc_if_get_record_cfg(int32_t channel, RecordScheduleConfig* cfg) {
    return ScheduleChannel(channel) ? Give(cfg, Records().record[channel - 1]) : -1;
}
int sc_if_get_record_extra_cfg(int32_t channel, RecordHolidaySchedule* cfg) {
    return ScheduleChannel(channel) ? Give(cfg, Records().record_holiday[channel - 1]) : -1;
}
int sc_if_set_record_cfg(int32_t channel, const RecordScheduleConfig* cfg) {
    return ScheduleChannel(channel) ? Keep(&Records().record[channel - 1], cfg) : -1;
}
int sc_if_set_record_extra_cfg(int32_t channel, const RecordHolidaySchedule* cfg) {
    return ScheduleChannel(channel) ? Keep(&Records().record_holiday[channel - 1], cfg) : -1;
}
int sc_if_get_capture_cfg(int32_t channel, CaptureScheduleConfig* cfg) {
    return ScheduleChannel(channel) ? Give(cfg, Records().capture[channel - 1]) : -1;
}
int sc_if_set_capture_cfg(int32_t channel, const CaptureScheduleConfig* cfg) {
    return ScheduleChannel(channel) ? Keep(&Records().capture[channel - 1], cfg) : -1;
}
int sc_if_get_holiday_cfg(HolidayTable* table) { return Give(table, Records().holidays); }
int sc_if_set_holiday_cfg(const HolidayTable* table) { return Keep(&Records().holidays, table); }
int sc_get_hd_list(DiskList* list) {
    if (!list) return -1;
    Give(list, Records().disks);
    // The result is the number of disks, so success is not 0 here. The list itself is copied in
    // full, with the unused entries.
    return Records().disk_count;
}
int sc_get_esata_info(EsataInfo* info) { return Give(info, Records().esata); }
int sc_get_hd_aes_cfg(HdAesCfg* cfg) { return Zeros(cfg); }
int sc_get_hd_badsector_data(BadSectorData* data, int disk, int block) {
    const int index = 2 * disk + block;  // port and sub-index
    // Only disk 0 with block 0 or 1 has data, as higher indexes lie past the two stored lists.
    // Other places are answered with an empty list and 0; -1 comes back only when data is null.
    if (!data || disk < 0 || block < 0 || block > 1 || index > 1) return Zeros(data);
    return Give(data, Records().bad_data[index]);
}
int sc_get_hd_badsector_status(BadSectorStatus* status) { return Give(status, Records().bad_status); }
int sc_remove_net_hd(NetHdRemoveReply* reply) { return Zeros(reply); }
int sc_get_raid_cfg(uint32_t* word) {
    if (!word) return -1;
    *word = 0;  // arrays off
    return 0;
}
int sc_raid_get_enable(int32_t* enabled) {
    if (!enabled) return -1;
    *enabled = Records().raid_enabled;
    return 0;
}
int sc_raid_get_vd_info(RaidVdInfo* info) {
    if (!info) return -1;
    // The caller puts the wanted array into info->number, so it has to be read before the record
    // is written. When there is no such array the record is cleared, the number with it, and the
    // answer is -1.
    const int number = info->number;
    if (number >= FIXTURE_RAID_VDS || !Records().raid_vd_present[number]) {
        Zeros(info);
        return -1;
    }
    *info = Records().raid_vd[number];
    return 0;
}
int sc_raid_get_pd_info(RaidPdInfo* info) {
    if (!info) return -1;
    // Works as for the arrays: the number in the record asks, and the same record takes the
    // answer.
    const int number = info->number;
    if (number >= Records().raid_pd_count || number >= FIXTURE_RAID_PDS) {
        Zeros(info);
        return -1;
    }
    *info = Records().raid_pd[number];
    return 0;
}
// A search asking for no minor type at all is refused (-3); one finding more
// entries than the condition's maximum answers -2, else the number found.
int sc_log_search(LogSearchCond* cond) {
    if (!cond) return -1;
    bool any = false;
    // Only the first word of each group is looked at. A condition with no bit there counts as
    // asking for nothing and is refused before any result is written.
    for (const auto& group : cond->minor) any = any || group[0] != 0;
    if (!any) return -3;
    const int32_t found = Records().log_count;
    // Written before the limit is tested, so a caller that gets -2 can still read how many entries
    // there are. A max_entries of 0 means no limit.
    if (cond->result) *cond->result = LogSearchResult{{0, 0, found}};
    if (cond->max_entries && found > static_cast<int32_t>(cond->max_entries)) return -2;
    return found > 0 ? found : 0;
}
// Entry item->index of the last search, made from its position: a minute
// apart up to a minute before now, the four major types in turn.
int sc_log_get_detail(const LogItem* item, LogDetail* detail) {
    if (!item || !detail) return -1;
    Zeros(detail);
    const int32_t i = item->index, count = Records().log_count;
    if (i < 0 || i >= count) return -1;
    static const uint32_t kMinors[4][4] = {
        {3, 4, 1, 2},          // motion start and stop, alarm input, alarm output
        {33, 36, 39, 40},      // video loss, disk error, network broken, record error
        {80, 82, 112, 124},    // local login, local parameters, remote login, voice talk
        {163, 164, 161, 170},  // record start and stop, disk information, run status
    };
    // The major type changes with each index and the minor type every four. Index 9 has major 1
    // and turn 2: type 2, minor 39 for a broken network, on channel 10. After sixteen entries the
    // sequence repeats.
    const int major = i % 4, turn = (i / 4) % 4;
    // The last entry, count - 1, is one minute before FIXTURE_NOW and entry 0 is count minutes
    // before it, so times rise with the index.
    detail->time = FIXTURE_NOW - static_cast<uint32_t>(count - i) * 60u;
    detail->major_type = static_cast<uint32_t>(major + 1);
    detail->minor_type = kMinors[major][turn];
    // Operations belong to no camera and give 0, apart from voice talk, which is turn 3. The other
    // types run through cameras 1 to 16.
    detail->channel = major == 2 && turn != 3 ? 0 : i % FIXTURE_CHANNELS + 1;
    detail->alarm_in = detail->alarm_out = 1;
    // A disk is named for all exceptions and for the disk information entry; elsewhere it stays 0.
    if (major == 1 || (major == 3 && turn == 2)) detail->disk = 1;
    if (major == 2) {
        detail->remote = turn == 2 ? 1 : 0;
        // The name goes into only one of the two user fields, chosen by the line above; the other
        // stays empty from the clearing at the start.
        std::snprintf(detail->remote ? detail->remote_user : detail->local_user, LOG_USER_SIZE, "admin");
        if (turn == 1) {
            detail->param_type = 0x4;  // encoding
            detail->has_text = 1;
            std::snprintf(detail->text, sizeof detail->text, "Camera %d: main stream 1920*1080, 25 fps",
                          i % FIXTURE_CHANNELS + 1);
        }
    }
    return 0;
}
int sc_export_heat_pic(uint8_t** picture, int32_t length) { return picture ? 0 : -1; }
int sc_play_start(const PlayStartRequest* request, int32_t* handle) {
    if (!request || !handle) return -1;
    *handle = 1;
    return 0;
}
int sc_play_start_instant(const PlayStartRequest* request) { return request ? 0 : -1; }
int sc_play_stop(int32_t handle) { return handle > 0 ? 0 : -1; }
int sc_play_get_time_range(uint32_t* begin, uint32_t* end) {
    if (!begin || !end) return -1;
    *begin = Records().play_begin;
    *end = Records().play_end;
    return 0;
}

namespace {

// A JPEG of one colour (RGB 48, 112, 192); a large one has a lighter left
// half, so that where it is drawn shows.
std::vector<uint8_t> Jpeg(int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, because that call may already report through it. The
    // standard handler ends the process on a fatal error, so no failure has to be checked for
    // below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself and enlarges it as
    // needed. It belongs to this function afterwards and is given back with free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves for all lines, since the picture does not change from top to bottom.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; x++) row[3 * x] = 48, row[3 * x + 1] = 112, row[3 * x + 2] = 192;
    // Only pictures wider than 64 get the lighter half: the snapshot of 32 columns stays plain,
    // and the one of 1920 has columns 0 to 959 lighter.
    for (int x = 0; x < width / 2 && width > 64; x++) row[3 * x] = 160, row[3 * x + 1] = 190, row[3 * x + 2] = 240;
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress, and the bytes have to be
    // copied before the buffer is freed.
    std::vector<uint8_t> picture(out, out + size);
    jpeg_destroy_compress(&info);
    free(out);
    return picture;
}

// The snapshot of a playing window: a small JPEG. A found item's picture:
// a full-HD one.
std::vector<uint8_t> SnapshotJpeg() { return Jpeg(32, 18); }
std::vector<uint8_t> FoundPictureJpeg() { return Jpeg(1920, 1080); }

// The heat map: a picture of the camera's size, red in its middle fading to
// blue at its edges.
std::vector<uint8_t> HeatmapJpeg() {
    constexpr int kW = 352, kH = 288;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = kW;
    info.image_height = kH;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(kW * 3);
    while (info.next_scanline < info.image_height) {
        // Read before the line is written, as jpeg_write_scanlines moves next_scanline on.
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < kW; x++) {
            // Both distances are scaled to about -255 to 255, so the picture's shape does not
            // matter: column 0 gives -255, column 176 gives 0 and column 351 gives 253.
            const int dx = (x - kW / 2) * 255 / (kW / 2), dy = (y - kH / 2) * 255 / (kH / 2);
            // The larger distance counts, which makes the rings rectangular. In the middle heat is
            // 255; at column 264 of the middle line dx is 127 and heat 128, giving the colour 128,
            // 42, 127.
            const int heat = std::max(0, 255 - std::max(std::abs(dx), std::abs(dy)));
            row[3 * x] = static_cast<uint8_t>(heat);
            row[3 * x + 1] = static_cast<uint8_t>(heat / 3);
            row[3 * x + 2] = static_cast<uint8_t>(255 - heat);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> picture(out, out + size);
    jpeg_destroy_compress(&info);
    free(out);
    return picture;
}

// The start of period k of a people-counting query (UTC): month k of the
// year (type 1), day k + 1 of the month (2), the Monday of the date's week
// plus k days (3), hour k of the date (4 and any other).
uint32_t TrafficPeriod(const TrafficQuery& q, int k) {
    std::tm t{};
    // The query's words go in unchanged, so the year counts from 1900 and the month from 0, as in
    // std::tm. A day of 0 is taken as the first.
    t.tm_year = static_cast<int>(q.word[3]), t.tm_mon = static_cast<int>(q.word[4]);
    t.tm_mday = q.word[5] ? static_cast<int>(q.word[5]) : 1;
    switch (q.word[2]) {
    case 1: t.tm_mon = k, t.tm_mday = 1; break;
    case 2: t.tm_mday = k + 1; break;
    case 3: {
        std::tm day = t;
        // Called for its side effect: timegm fills in the weekday. It works on a copy so that t
        // keeps the fields as they were set.
        timegm(&day);
        // The remainder is the number of days since Monday: 2 for a Wednesday, 6 for a Sunday. For
        // Wednesday 15 May 2024 period 0 is the 13th. The day may fall below 1, as for Sunday 1
        // September 2024 with -5, which timegm turns into 26 August.
        t.tm_mday += k - (day.tm_wday + 6) % 7;
        break;
    }
    default: t.tm_hour = k; break;
    }
    return static_cast<uint32_t>(timegm(&t));
}

}  // namespace

// People counting: an entry for every period asked (as many as the length
// holds, at most TRAFFIC_INFO_MAX bytes), enter 5 + 7k mod 40 and exit
// 3 + 11k mod 30 for period k.
int sc_gui_storage_read_traffic_info(const TrafficQuery* query, void* dest, int32_t* count, int32_t length) {
    if (!query || !dest || !count) return -1;
    // A negative length counts as 0 and gives no entries, with the answer still 0. Bytes at the
    // end that are too few for a whole entry are cleared but not counted.
    const int32_t n = length < 0 ? 0 : length < TRAFFIC_INFO_MAX ? length : TRAFFIC_INFO_MAX;
    std::memset(dest, 0, static_cast<size_t>(n));
    const int entries = n / static_cast<int>(sizeof(TrafficEntry));
    auto* out = static_cast<TrafficEntry*>(dest);
    // The remainder is taken of the product, before the addition: period 0 has 5 in and 3 out,
    // period 6 has 5 + 42 % 40 = 7 in and 3 + 66 % 30 = 9 out. A test can work out each value
    // itself.
    for (int k = 0; k < entries; k++)
        out[k] = TrafficEntry{TrafficPeriod(*query, k), 0, 5u + 7u * k % 40u, 3u + 11u * k % 30u};
    *count = entries * static_cast<int32_t>(sizeof(TrafficEntry));
    return 0;
}
// The heat map: the picture's JPEG bytes when the buffer holds them.
int sc_gui_storage_read_has_info(const void* query, void* dest, int32_t* count, int32_t length) {
    if (!query || !dest || !count) return -1;
    // Encoded at the first call and kept, so later calls copy the same bytes.
    static const std::vector<uint8_t> picture = HeatmapJpeg();
    *count = 0;
    // A buffer that is too small gets nothing, not a cut picture. The count is then 0, so the
    // caller does not learn the size needed.
    if (length < 0 || picture.size() > static_cast<size_t>(length)) return -1;
    std::memcpy(dest, picture.data(), picture.size());
    *count = static_cast<int32_t>(picture.size());
    return 0;
}
int sc_play_snapshot(int32_t window, uint8_t* buffer, int32_t capacity, int32_t* size) {
    // Windows count from 0 here, up to 15, whereas cameras and items count from 1.
    if (!buffer || !size || window < 0 || window >= 16) return -1;
    static const std::vector<uint8_t> picture = SnapshotJpeg();
    *size = 0;
    if (capacity < static_cast<int32_t>(picture.size())) return -1;
    std::memcpy(buffer, picture.data(), picture.size());
    *size = static_cast<int32_t>(picture.size());
    return 0;
}
int sc_usbdev_query(uint8_t* reply, int32_t size) {
    if (!reply || size <= 0) return -1;
    std::memset(reply, 0, static_cast<size_t>(size));
    return 0;
}


// ---- record-file search results ------------------------------------------------
int sc_search_record_files(const RecordSearchRequest* request, int32_t* groups) {
    if (!request || !groups) return -1;
    // The search leaves its kind, 0 for recordings, 1 for faces and 2 for plates, and its grouping
    // in the records. sc_search_get_group and sc_search_get_file read them, so a search has to
    // come first, and a new one changes what they answer.
    Records().search_kind = 0;
    Records().search_grouping = request->grouping;
    *groups = Records().search_groups;
    return 0;
}
int sc_search_face_files(const FaceSearchRequest* request, int32_t* groups) {
    if (!request || !groups) return -1;
    Records().search_kind = 1;
    Records().search_grouping = request->grouping;
    *groups = Records().search_groups;
    return 0;
}
int sc_search_plate_files(const PlateSearchRequest* request, int32_t* groups) {
    if (!request || !groups) return -1;
    Records().search_kind = 2;
    Records().search_grouping = request->grouping;
    *groups = Records().search_groups;
    return 0;
}
int sc_search_get_group(int32_t group, ResultGroupInfo* info) {
    if (!info) return -1;
    Zeros(info);
    const FixtureRecords& r = Records();
    // A group that does not exist is no error: the answer is 0 with a cleared record, and the item
    // count of 0 shows that it is empty.
    if (group < 1 || group > r.search_groups) return 0;
    // Items are numbered on through the groups: with twelve to a group the second one starts at
    // item 13.
    info->first_item = 1 + (group - 1) * r.search_group_items;
    info->item_count = r.search_group_items;
    if (r.search_kind == 1) {
        // The grouping's attribute carries the group's number.
        constexpr int kPlace[] = {GROUP_FACE_GENDER, GROUP_FACE_AGE, GROUP_FACE_GLASSES, GROUP_FACE_COAT,
                                  GROUP_FACE_BICYCLE, GROUP_FACE_BACKPACK};
        info->kind = r.search_grouping;
        // The groupings 4 to 9 pick the six offsets of kPlace in order, 4 the first and 9 the
        // last. For other groupings the record has only its kind and items.
        if (r.search_grouping >= 4 && r.search_grouping <= 9)
            PutU32(info, static_cast<size_t>(kPlace[r.search_grouping - 4]), static_cast<uint32_t>(group));
        return 0;
    }
    if (r.search_kind == 2) {
        info->kind = r.search_grouping;
        // The group's number is in the value, so groups can be told apart: group 2 has brand 1026
        // or the plate text "PLT-002".
        if (r.search_grouping == 3) PutU32(info, GROUP_PLATE_BRAND, static_cast<uint32_t>(1024 + group));
        else std::snprintf(reinterpret_cast<char*>(info) + GROUP_PLATE_NUMBER, GROUP_PLATE_NUMBER_SIZE, "PLT-%03d", group);
        return 0;
    }
    // For recordings the group's number is its channel, and the group reaches from a day before
    // FIXTURE_NOW to an hour before it.
    info->channel = group;
    info->start = FIXTURE_NOW - 86400;
    info->end = FIXTURE_NOW - 3600;
    return 0;
}
int sc_search_get_file(int32_t item, FileResultEntry* entry) {
    if (!entry) return -1;
    Zeros(entry);
    const FixtureRecords& r = Records();
    const int32_t total = r.search_groups * r.search_group_items;
    // Item numbers outside the groups give a cleared entry and 0. The test for an empty group size
    // also keeps the divisions below from dividing by zero.
    if (item < 1 || item > total || r.search_group_items < 1) return 0;
    FileRecord file{};
    if (r.search_kind == 1 || r.search_kind == 2) {
        // A picture: its channel and capture time.
        file.kind = 1;
        // The item's group, counted from 1, is the channel, in step with sc_search_get_group:
        // items 1 to 12 are on channel 1, item 13 is on channel 2.
        file.pic_channel = 1 + (item - 1) / r.search_group_items;
        file.pic_time = static_cast<int64_t>(FIXTURE_NOW) - 86400 + item * 60;
        entry->type = 1;
    } else {
        file.kind = 0;
        file.channel = 1 + (item - 1) / r.search_group_items;
        // One file a minute by item number, each 59 seconds long, so that neighbours do not
        // overlap. Item 1 begins 60 seconds into the day before FIXTURE_NOW.
        file.start = FIXTURE_NOW - 86400 + static_cast<uint32_t>(item) * 60;
        file.end = file.start + 59;
        // The lock is a character and not a number. Items 5, 10, 15 and so on are locked.
        file.lock = item % 5 == 0 ? '1' : '0';
    }
    // Where the record lies depends on the entry's type, so the type must be set before this line.
    // For recordings it is the 0 left by the clearing.
    std::memcpy(reinterpret_cast<uint8_t*>(entry) + FileEntryRecordOffset(entry->type), &file, sizeof file);
    return 0;
}
int sc_search_lock_file(const FileRecord* record, int32_t lock) { return record && (lock == 0 || lock == 1) ? 0 : -1; }
int sc_export_add_file(const FileRecord* record) { return record ? 0 : -1; }
int sc_search_get_picture(int32_t item, uint8_t* buffer, int32_t capacity, int32_t* size) {
    if (!buffer || !size || item < 1) return -1;
    static const std::vector<uint8_t> picture = FoundPictureJpeg();
    *size = 0;
    if (capacity < static_cast<int32_t>(picture.size())) return -1;
    std::memcpy(buffer, picture.data(), picture.size());
    *size = static_cast<int32_t>(picture.size());
    return 0;
}

// ---- download tasks ------------------------------------------------------------
int sc_backup_get_task_count(int32_t* count) {
    if (!count) return -1;
    *count = Records().download_count;
    return 0;
}
int sc_backup_get_tasks(int32_t first, int32_t count, DownloadTask* tasks) {
    if (!tasks || count < 0 || first < 1) return -1;
    const FixtureRecords& r = Records();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = first - 1 + i;
        // All count entries of the caller's array are written; those past the last task are empty.
        // first counts from 1, so first 3 and count 2 give task 3 and one empty entry.
        tasks[i] = index < r.download_count && index < FIXTURE_DOWNLOADS_MAX ? r.downloads[index] : DownloadTask{};
    }
    return 0;
}
int sc_backup_get_summary(uint64_t* waiting, int32_t* seconds) {
    if (!waiting || !seconds) return -1;
    *waiting = Records().download_waiting;
    *seconds = Records().download_seconds;
    return 0;
}
int sc_backup_get_current(uint32_t* task, int32_t* progress) {
    if (!task || !progress) return -1;
    *task = Records().download_current;
    *progress = Records().download_progress;
    return 0;
}
int sc_backup_delete_task(uint32_t task) {
    FixtureRecords& r = Records();
    for (int32_t i = 0; i < r.download_count; ++i) {
        if (r.downloads[i].id != task) continue;
        // Closes the gap and keeps the order of the tasks: after task 2 is deleted, 1 and 3 remain
        // in the first two places and the last slot is cleared.
        for (int32_t j = i; j + 1 < r.download_count; ++j) r.downloads[j] = r.downloads[j + 1];
        r.downloads[--r.download_count] = DownloadTask{};
        // The running task is remembered by id, so that id is dropped with the task and
        // sc_backup_get_current then answers 0.
        if (r.download_current == task) r.download_current = 0;
        return 0;
    }
    return -1;
}

int sc_get_encode_stream_mode(int32_t channel, int32_t* mode) {
    if (!mode || channel < 1 || channel > FIXTURE_CHANNELS) return -1;
    *mode = Records().encode_stream_mode;
    return 0;
}
int sc_get_encode_event_flags(int32_t channel, EncodeEventFlags* flags) {
    if (channel < 1 || channel > FIXTURE_CHANNELS) return -1;
    return Give(flags, Records().encode_event_flags);
}
int sc_get_video_encode_list(OptionListEntry* list) {
    return FillOptions(list, OPTION_LIST_LONG, {{VIDEO_ENCODE_H264, "H.264"}, {VIDEO_ENCODE_H265, "H.265"}});
}
int sc_if_set_encode_cfg(int32_t channel, const EncodeCfg* cfg) {
    if (channel < 1 || channel > FIXTURE_CHANNELS) return -1;
    return Keep(&Records().encode[channel - 1], cfg);
}
int sc_if_get_capture_pic_cfg(int32_t channel, CapturePicCfg* cfg) {
    if (channel < 1 || channel > FIXTURE_CHANNELS) return -1;
    return Give(cfg, Records().capture_pic[channel - 1]);
}
int sc_if_set_capture_pic_cfg(int32_t channel, const CapturePicCfg* cfg) {
    if (channel < 1 || channel > FIXTURE_CHANNELS) return -1;
    return Keep(&Records().capture_pic[channel - 1], cfg);
}
// A disk by its number (1-based), or null.
static DiskEntry* DiskOfNumber(uint32_t disk_no) {
    FixtureRecords& r = Records();
    for (int32_t i = 0; i < r.disk_count && i < DISK_LIST_MAX; ++i) {
        const DiskEntry& d = r.disks.disk[i];
        // The numbers follow the connection and not the place in the list: port 3 with sub-index 1
        // is disk 8 wherever it stands. The pointer leads into the live list, so changes made
        // through it show in sc_get_hd_list.
        if (2 * (d.port & 0xFFFFu) + (d.port >> 16) + 1 == disk_no) return &r.disks.disk[i];
    }
    return nullptr;
}
// Tells only whether the disk exists; its record is not changed. The same holds for expanding it.
int sc_hd_init(uint32_t disk_no) { return DiskOfNumber(disk_no) ? 0 : -1; }
int sc_hd_expand(uint32_t disk_no) { return DiskOfNumber(disk_no) ? 0 : -1; }
int sc_format_export_dev(int32_t) { return 0; }
int sc_get_format_progress(int32_t* percent) {
    if (!percent) return -1;
    *percent = Records().format_progress;
    return 0;
}
int sc_hd_load(uint32_t disk_no, int32_t load) {
    DiskEntry* disk = DiskOfNumber(disk_no);
    if (!disk) return -1;
    // Changes the listed disk itself, so the next sc_get_hd_list shows the new state.
    disk->state = load ? DISK_STATE_NORMAL : DISK_STATE_UNLOADED;
    return 0;
}
int sc_get_hd_redundancy_abi(void) { return Records().hd_redundancy; }
int sc_set_local_hd(uint32_t disk_no, int32_t read_only, int32_t redundant, int32_t group) {
    DiskEntry* disk = DiskOfNumber(disk_no);
    // Checked before anything is written, so a bad group leaves the flags as they were too. Groups
    // run from 0 to 16.
    if (!disk || group < 0 || group > 16) return -1;
    disk->read_only = read_only ? 1 : 0;
    disk->redundant = redundant ? 1 : 0;
    disk->group = static_cast<uint16_t>(group);
    return 0;
}

int sc_get_hd_state(uint8_t* state) {
    if (!state) return -1;
    *state = Records().hd_state;
    return 0;
}
int sc_get_clone_state(int32_t* count, int32_t* port) {
    if (!count || !port) return -1;
    *count = Records().clone_count;
    *port = Records().clone_port;
    return 0;
}
int sc_get_storage_mode_cfg(StorageModeCfg* cfg) {
    if (!cfg) return -1;
    *cfg = Records().storage_mode;
    return 0;
}
int sc_set_storage_mode_cfg(const StorageModeCfg* cfg) {
    if (!cfg) return -1;
    Records().storage_mode = *cfg;
    return 0;
}
int sc_get_frame_estimate(FrameEstimate* estimate) {
    if (!estimate) return -1;
    // A rate of 0 is taken as 1, since the result is divided by below.
    const uint64_t rate = estimate->rate_kbps ? estimate->rate_kbps : 1;
    // The rate of all the cameras together: at 1000 kbps each, 16 * 1000 * 1000 / 8 is 2000000
    // bytes a second.
    const uint64_t bytesPerSecond = FIXTURE_CHANNELS * rate * 1000 / 8;
    const uint64_t capacity = Records().storage_mode.total_gb << 30;
    const uint64_t normal = capacity / 100 * std::min<uint32_t>(estimate->shares[0], 100);
    // Taking the larger share keeps the difference below from going under zero in unsigned
    // arithmetic. Shares of 30 and 90 give 30 hundredths to normal and 60 to frames; 80 and 30
    // give frames none.
    const uint32_t frameEnd = std::min<uint32_t>(std::max(estimate->shares[1], estimate->shares[0]), 100);
    const uint64_t frames = capacity / 100 * (frameEnd - std::min<uint32_t>(estimate->shares[0], 100));
    estimate->seconds_plain = static_cast<int64_t>(normal / bytesPerSecond);
    // The space between the two shares counts four times, so it lasts four times as long as the
    // same space in seconds_plain. With equal shares both results are the same.
    estimate->seconds_now = static_cast<int64_t>((normal + 4 * frames) / bytesPerSecond);
    return 0;
}
int sc_set_disk_mode(const DiskModeCfg* cfg) {
    if (!cfg) return -1;
    Records().disk_mode = *cfg;
    // The settings are repeated in the eSATA record, so that sc_get_esata_info agrees with what
    // was set here.
    Records().esata.recovery = cfg->recovery;
    Records().esata.usage[0] = cfg->usage[0];
    Records().esata.usage[1] = cfg->usage[1];
    return 0;
}

// ---- local alarm inputs and outputs ---------------------------------------
int sc_if_get_alarmin_cfg(int32_t number, AlarmInReply* reply) {
    if (!reply || number < 1) return -1;
    std::memset(static_cast<void*>(reply), 0, sizeof *reply);
    reply->number = number;
    // Numbers above the fixture's inputs keep the cleared record and still answer 0 with their
    // number filled in. The state getters further down refuse such numbers with -1.
    if (number <= FIXTURE_ALARM_INPUTS) reply->record = Records().alarm_in[number - 1];
    return 0;
}
int sc_if_set_alarmin_cfg(int32_t number, const AlarmInRecord* cfg) {
    if (!cfg || number < 1) return -1;
    if (number <= FIXTURE_ALARM_INPUTS) Records().alarm_in[number - 1] = *cfg;
    return 0;
}
int sc_if_set_alarmout_cfg(int32_t number, const AlarmOutRecord* cfg) {
    if (!cfg || number < 1) return -1;
    if (number <= FIXTURE_ALARM_OUTPUTS) Records().alarm_out[number - 1] = *cfg;
    return 0;
}

// ---- maintenance: states, record plans, S.M.A.R.T. ---------------------------
int sc_get_record_plan_mode(uint8_t* mode) { return Give(mode, Records().plan_mode); }
int sc_get_chan_state(int32_t channel, ChannelStateInfo* info) {
    // A refused request also clears the caller's record, so no state of an earlier channel is left
    // in it. The pointer may be null at this point, which Zeros accepts.
    if (!info || channel < 1 || channel > FIXTURE_CHANNELS) {
        Zeros(info);
        return -1;
    }
    return Give(info, Records().chan_state[channel - 1]);
}
int sc_get_chan_record_state(int32_t channel, ChannelRecordState* state) {
    if (!state || channel < 1 || channel > FIXTURE_CHANNELS) {
        Zeros(state);
        return -1;
    }
    // A reference, so the growth is kept from one read to the next. The first read of a recording
    // channel gives 1 GiB plus 262144 bytes, the second 524288 above 1 GiB.
    ChannelRecordState& rec = Records().rec_state[channel - 1];
    if (rec.recording) rec.bytes += Records().rec_bytes_step;
    return Give(state, rec);
}
int sc_get_alarmin_state(int32_t number, AlarmInStateInfo* info) {
    if (!info || number < 1 || number > FIXTURE_ALARM_INPUTS) {
        Zeros(info);
        return -1;
    }
    return Give(info, Records().alarmin_state[number - 1]);
}
int sc_get_alarmout_state(int32_t number, AlarmOutStateInfo* info) {
    if (!info || number < 1 || number > FIXTURE_ALARM_OUTPUTS) {
        Zeros(info);
        return -1;
    }
    return Give(info, Records().alarmout_state[number - 1]);
}
int sc_get_device_state(DeviceStateInfo* state) { return Give(state, Records().dev_state); }
int sc_get_plan_state(int32_t channel, PlanStateInfo* state) {
    if (!state || channel < 1 || channel > FIXTURE_CHANNELS) {
        Zeros(state);
        return -1;
    }
    return Give(state, Records().plan[channel - 1]);
}
int sc_get_plan_day_states(int32_t channel, int32_t year, int32_t month, PlanDayStates* states) {
    (void)year;
    // The month is only checked for its range; each month and channel is answered with the same
    // pattern of days.
    if (!states || channel < 1 || channel > FIXTURE_CHANNELS || month < 1 || month > 12)
        {
        Zeros(states);
        return -1;
    }
    return Give(states, Records().plan_days);
}
int sc_hd_smart_select(uint32_t disk_no) {
    // The number is only noted, without looking for the disk.
    Records().smart_disk = disk_no;
    return 0;
}
int sc_hd_smart_test(uint32_t disk_no, int32_t type) {
    if (type < 1 || type > 3) return -1;
    FixtureRecords& r = Records();
    // Starts from 0 again, even when a test is already running. From here on the reads of
    // sc_get_hd_smart_info move the test forward; no time has to pass.
    r.smart_disk = disk_no;
    r.smart_status = SMART_STATUS_RUNNING;
    r.smart_progress = 0;
    return 0;
}
int sc_get_hd_smart_info(SmartInfo* info) {
    if (!info) return -1;
    FixtureRecords& r = Records();
    // The step comes before the reply is filled, so a read already shows its own progress. At 100
    // the status becomes 0, and later reads leave both values as they are.
    if (r.smart_status == SMART_STATUS_RUNNING) {
        r.smart_progress += r.smart_step;
        if (r.smart_progress >= 100) {
            r.smart_progress = 100;
            r.smart_status = 0;
        }
    }
    Zeros(info);
    const auto progress = static_cast<uint16_t>(r.smart_progress), status = static_cast<uint16_t>(r.smart_status);
    // Both values are 16-bit fields at byte offsets of the reply, copied as bytes because the
    // record has no members for them.
    std::memcpy(info->data + SMART_INFO_PROGRESS, &progress, sizeof progress);
    std::memcpy(info->data + SMART_INFO_STATUS, &status, sizeof status);
    return 0;
}
int sc_get_hd_smart_data(uint32_t disk_no, SmartData* data, SmartHealth* health) {
    (void)disk_no;
    if (!data || !health) return -1;
    Give(data, Records().smart);
    return Give(health, Records().smart_health);
}
int sc_set_hd_smart_guard(uint32_t disk_no, int32_t on) {
    (void)disk_no;
    Records().smart_guard = on;
    return 0;
}
int sc_if_get_alarmout_cfg_by_number(int32_t number, AlarmOutRecord* cfg) {
    if (!cfg || number < 1) return -1;
    // More outputs than the fixture has are answered with an empty record and 0, matching the
    // setter, which accepts such numbers and stores nothing.
    if (number > FIXTURE_ALARM_OUTPUTS) return Zeros(cfg);
    return Give(cfg, Records().alarm_out[number - 1]);
}
int sc_if_get_alarm_holiday(int32_t kind, int32_t number, AlarmHolidayReply* reply) {
    if (!reply || number < 1 || kind < 0 || kind > 1) return -1;
    std::memset(static_cast<void*>(reply), 0, sizeof *reply);
    reply->number = number;
    // Kind 0 asks for an input and 1 for an output, and each has its own count. A number above it
    // gets the cleared spans and 0.
    const int count = kind == 0 ? FIXTURE_ALARM_INPUTS : FIXTURE_ALARM_OUTPUTS;
    if (number <= count)
        std::memcpy(reply->spans, kind == 0 ? Records().alarm_in_holiday[number - 1] : Records().alarm_out_holiday[number - 1],
                    sizeof reply->spans);
    return 0;
}
int sc_if_get_exception_cfg(ExceptionCfg* cfg) { return Give(cfg, Records().exception); }
int sc_if_set_exception_cfg(const ExceptionCfg* cfg) { return Keep(&Records().exception, cfg); }
int sc_if_get_eventset_cfg(EventSelectCfg* cfg) { return Give(cfg, Records().eventset); }
int sc_if_set_eventset_cfg(const EventSelectCfg* cfg) { return Keep(&Records().eventset, cfg); }
// ---- a camera's picture --------------------------------------------------
int sc_get_image_abi(ImageAbility* ability) { return Give(ability, Records().image_ability); }
int sc_if_set_image_cfg(int32_t channel, const CameraChannelConfig* cfg) {
    if (!cfg || channel < 1 || channel > 96) return -1;
    // Stores into the same record as sc_if_set_chan_cfg, the whole camera and not just its picture
    // part, so the caller has to start from a complete record.
    if (channel <= FIXTURE_CHANNELS) Records().camera[channel - 1] = *cfg;
    return 0;
}

// ---- the RAID controller's physical disks -----------------------------------
int sc_raid_remove_hotspare(uint32_t disk) {
    if (disk >= static_cast<uint32_t>(Records().raid_pd_count) || disk >= FIXTURE_RAID_PDS) return -1;
    // Only a disk that is a hot spare now can be released, so a second call for the same disk
    // answers -1. Afterwards RaidCapacity accepts the disk, provided it is in no array.
    if (!Records().raid_pd[disk].hotspare) return -1;
    Records().raid_pd[disk].hotspare = 0;
    return 0;
}
int sc_raid_get_hotspare_permit(uint32_t disk) {
    return disk < static_cast<uint32_t>(Records().raid_pd_count) ? Records().raid_hotspare_permit : 0;
}
int sc_raid_onetouch_create(const char* name) { return name && name[0] ? 0 : -1; }
// ---- restoring the configuration ------------------------------------------
int sc_restore_config(int32_t kind) { return kind >= RESTORE_DEFAULT_PARAMS && kind <= RESTORE_INACTIVE ? 0 : -1; }
// ---- mail and SNMP ------------------------------------------------------------
int sc_if_set_email_cfg(const EmailCfg* cfg) { return Keep(&Records().email, cfg); }
int sc_email_send_test(const EmailCfg* cfg) { return cfg ? 0 : -1; }
int sc_if_set_snmp_cfg(const SnmpCfg* cfg) { return Keep(&Records().snmp, cfg); }
// ---- the bad-sector test and the disk clone ---------------------------------
}  // namespace fixture_answer

namespace {
// The index in the fixture's disk list of the disk numbered number0 (2a + b), -1 none.
int DiskIndexOf(int number0) {
    const FixtureRecords& r = Records();
    for (int i = 0; i < r.disk_count && i < DISK_LIST_MAX; i++) {
        const uint32_t port = r.disks.disk[i].port;
        // number0 counts from 0 and is one less than the disk number that DiskOfNumber takes: port
        // 0 with sub-index 1 is 1 here and disk 2 there.
        if (static_cast<int>(2 * (port & 0xffffu) + (port >> 16)) == number0) return i;
    }
    return -1;
}
// Moves a test in state from to state to.
int BadSectorMove(uint32_t from, uint32_t to) {
    BadSectorStatus& st = Records().bad_status;
    // A test in another state is left alone and gives -1, so pausing twice or resuming a running
    // test is refused.
    if (st.state != from) return -1;
    st.state = to;
    return 0;
}
}  // namespace

namespace fixture_answer {
int sc_hd_badsector_start(uint32_t port, uint32_t sub_index, int32_t kind) {
    FixtureRecords& r = Records();
    if (kind < BAD_KIND_WHOLE || kind > BAD_KIND_KEY_AREA || sub_index > 1) return -1;
    // Only one test at a time, and a paused one still counts. After a cancel the state is aborted,
    // which lets a new test begin.
    if (r.bad_status.state == BAD_STATE_RUNNING || r.bad_status.state == BAD_STATE_PAUSED) return -1;
    const int index = DiskIndexOf(static_cast<int>(2 * port + sub_index));
    if (index < 0) return -1;
    BadSectorStatus& st = r.bad_status;
    // Drops the figures of the previous test, so the fields that are not set below start from
    // zero.
    std::memset(static_cast<void*>(&st), 0, sizeof st);
    st.port = port;
    st.sub_index = sub_index;
    st.state = BAD_STATE_RUNNING;
    st.kind = static_cast<uint8_t>(kind);
    // The capacity is in MB, and one MB is 2048 sectors of 512 bytes: 3815447 MB end at sector
    // 7814035456. That is beyond 32 bits, hence the cast before the multiplication.
    st.end = static_cast<uint64_t>(r.disks.disk[index].capacity) * 2048u;
    return 0;
}
int sc_hd_badsector_pause(void) { return BadSectorMove(BAD_STATE_RUNNING, BAD_STATE_PAUSED); }
int sc_hd_badsector_resume(void) { return BadSectorMove(BAD_STATE_PAUSED, BAD_STATE_RUNNING); }
int sc_hd_badsector_cancel(void) {
    // Cancelling works from either state: the running one is tried first, then the paused one.
    // With neither the answer is -1.
    return BadSectorMove(BAD_STATE_RUNNING, BAD_STATE_ABORT) == 0 ? 0 : BadSectorMove(BAD_STATE_PAUSED, BAD_STATE_ABORT);
}
int sc_hd_clone_start(const HdCloneRequest* request) {
    FixtureRecords& r = Records();
    if (!request || request->count < 1 || request->count > DISK_LIST_MAX) return -1;
    if (request->target_port < 1 || request->target_port > 2) return -1;
    // The disks are looked up first and marked afterwards, so one wrong number refuses the request
    // without changing the state of any disk.
    std::vector<int> sources;
    for (uint32_t i = 0; i < request->count; i++) {
        // The request counts disks from 1 and DiskIndexOf from 0. A 0 in the request becomes -1,
        // which no disk has, and is refused.
        const int index = DiskIndexOf(static_cast<int>(request->disk[i]) - 1);
        if (index < 0) return -1;
        sources.push_back(index);
    }
    // The first disk is being copied and the others wait for their turn, in the order of the
    // request.
    for (size_t i = 0; i < sources.size(); i++)
        r.disks.disk[sources[i]].state = i == 0 ? DISK_STATE_CLONING : DISK_STATE_WAITING_CLONE;
    r.clone = *request;
    r.clone_count = static_cast<int32_t>(request->count);
    r.clone_port = static_cast<int32_t>(request->target_port);
    return 0;
}
int sc_get_clone_progress(int32_t* percent) {
    if (!percent) return -1;
    *percent = Records().clone_progress;
    return 0;
}

// ---- the RAID controller's arrays and adapter -------------------------------
namespace {
// RAID error codes the controller answers with.
enum { kRaidNameTaken = 101, kRaidNameEmpty = 102, kRaidBadParam = 103, kRaidNoArray = 110,
       kRaidDiskCount = 108, kRaidDiskNotFree = 118, kRaidSlotsFull = 125 };

// The capacity of the request's array from its members' sizes: a level's
// smallest disk count and the share the redundancy takes.
int RaidCapacity(const RaidCreateRequest& req, uint32_t* mb) {
    *mb = 0;
    // The checks run from the name over the disks to the number of disks for the level, so a
    // request with several mistakes gets the code of the first one. These codes are positive; -1
    // is left to the callers for null pointers.
    if (req.name[0] == '\0') return kRaidNameEmpty;
    // Has to come before the loop, which reads diskCount entries of the request's array.
    if (req.diskCount > RAID_CREATE_DISKS) return kRaidBadParam;
    uint64_t sum = 0, smallest = UINT64_MAX;
    for (int i = 0; i < req.diskCount; i++) {
        const uint16_t disk = req.disk[i];
        if (disk >= Records().raid_pd_count || disk >= FIXTURE_RAID_PDS) return kRaidBadParam;
        const RaidPdInfo& pd = Records().raid_pd[disk];
        // A member must belong to no array and must not be a hot spare. With the default records
        // this leaves disks 0, 1 and 3 out.
        if (pd.array != 0xffffu || pd.hotspare) return kRaidDiskNotFree;
        sum += pd.capacity;
        smallest = std::min<uint64_t>(smallest, pd.capacity);
    }
    const uint64_t n = req.diskCount;
    uint64_t total = 0;
    // With disks of 1907729 MB, four of them give 7630916 for level 0, 5723187 for level 5 and
    // 3815458 for levels 6 and 16. Redundant levels reckon with the smallest disk. Each level
    // demands at least one disk, so the starting value of smallest is not used as a size.
    switch (req.level) {
        case 0: case 15: if (n < 1) return kRaidDiskCount; total = sum; break;
        case 1: if (n != 2) return kRaidDiskCount; total = smallest; break;
        case 5: if (n < 3) return kRaidDiskCount; total = smallest * (n - 1); break;
        case 6: if (n < 4) return kRaidDiskCount; total = smallest * (n - 2); break;
        case 16: if (n < 4 || n % 2) return kRaidDiskCount; total = smallest * n / 2; break;
        default: return kRaidBadParam;
    }
    *mb = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    return 0;
}
}  // namespace

int sc_raid_vd_capacity(const RaidCreateRequest* req, uint32_t* capacityMb) {
    if (!req || !capacityMb) return -1;
    return RaidCapacity(*req, capacityMb);
}
// A new array takes the first empty slot; its members leave the free disks.
int sc_raid_create_vd(const RaidCreateRequest* req) {
    if (!req) return -1;
    uint32_t mb = 0;
    // Also serves as the check of the request, so nothing has been changed when it is refused.
    if (const int err = RaidCapacity(*req, &mb)) return err;
    int slot = -1;
    // Runs backwards so that slot ends as the lowest empty one, while all the names in use are
    // still compared. Stopping at the first empty slot would miss a taken name behind it.
    for (int i = FIXTURE_RAID_VDS - 1; i >= 0; i--) {
        if (!Records().raid_vd_present[i]) slot = i;
        else if (std::strncmp(Records().raid_vd[i].name, req->name, sizeof req->name) == 0) return kRaidNameTaken;
    }
    // Tested after the loop, so a taken name is reported even when the slots are full as well.
    if (slot < 0) return kRaidSlotsFull;
    RaidVdInfo vd{};
    vd.number = static_cast<uint16_t>(slot);
    vd.level = req->level;
    vd.state = 5;
    vd.totalMb = vd.freeMb = mb;
    std::memcpy(vd.name, req->name, sizeof vd.name);
    vd.memberCount = static_cast<uint16_t>(std::min<int>(req->diskCount, RAID_VD_MEMBERS));
    for (int i = 0; i < vd.memberCount; i++) vd.member[i] = req->disk[i];
    // Marks the members as used, which is what keeps RaidCapacity from accepting them for a second
    // array.
    for (int i = 0; i < req->diskCount; i++) Records().raid_pd[req->disk[i]].array = static_cast<uint16_t>(slot);
    vd.task = 0xffff0000u;
    Records().raid_vd[slot] = vd;
    Records().raid_vd_present[slot] = 1;
    return 0;
}
int sc_raid_stop_vd(uint32_t array) {
    if (array >= FIXTURE_RAID_VDS || !Records().raid_vd_present[array]) return kRaidNoArray;
    Records().raid_vd[array].state = 4;
    return 0;
}
// Its members are free again.
int sc_raid_delete_vd(uint32_t array) {
    if (array >= FIXTURE_RAID_VDS || !Records().raid_vd_present[array]) return kRaidNoArray;
    Records().raid_vd_present[array] = 0;
    // Gives back the disks by their array number, so members that a test has put there by hand are
    // freed too. Hot spare marks are not touched.
    for (RaidPdInfo& pd : Records().raid_pd)
        if (pd.array == array) pd.array = 0xffffu;
    return 0;
}
int sc_raid_get_adapter_info(RaidAdapterInfo* info) { return Give(info, Records().raid_adapter); }
int sc_raid_set_adapter_cfg(const RaidAdapterCfg* cfg) {
    // Null answers -1 and a value above 1 answers kRaidBadParam. The null test stands first, as
    // the others read through the pointer.
    if (!cfg || cfg->autoRebuild > 1 || cfg->speed > 1) return cfg ? kRaidBadParam : -1;
    Records().raid_adapter.cfg = *cfg;
    return 0;
}
// ---- network interfaces: state, traffic and diagnosis ---------------------------
// The counters of ifname: the slot of that name, taken at its first read.
FixtureNicCounters* NicSlot(const char* ifname) {
    FixtureRecords& r = Records();
    for (int i = 0; i < r.nic_slots; i++)
        if (std::strncmp(r.nics[i].name, ifname, sizeof r.nics[i].name) == 0) return &r.nics[i];
    // A new name needs a free slot; when all are taken the answer is null, and sc_get_nic_traffic
    // turns that into -1. Names already known are still found.
    if (r.nic_slots >= FIXTURE_NIC_SLOTS) return nullptr;
    FixtureNicCounters* slot = &r.nics[r.nic_slots++];
    *slot = FixtureNicCounters{};
    TEXT(slot->name, ifname);
    return slot;
}
int sc_get_nic_status(const char* ifname, NicStatus* status) {
    // Zeros clears the record and finds a null pointer in one step, so the field below can be
    // written without another test.
    if (!ifname || Zeros(status) != 0) return -1;
    status->present = Records().nic_present;
    return 0;
}
int sc_get_nic_traffic(const char* ifname, NicTraffic* traffic) {
    if (!ifname || Zeros(traffic) != 0) return -1;
    FixtureNicCounters* slot = NicSlot(ifname);
    if (!slot) return -1;
    // Each interface has counters of its own, raised before they are reported: the first read
    // gives 125000 received and 62500 sent, the second twice that.
    slot->rx_bytes += Records().nic_rx_step;
    slot->tx_bytes += Records().nic_tx_step;
    traffic->rx_bytes = slot->rx_bytes;
    traffic->tx_bytes = slot->tx_bytes;
    return 0;
}
int sc_get_traffic_clock(TrafficClock* now) {
    if (Zeros(now) != 0) return -1;
    FixtureRecords& r = Records();
    // Time moves only when it is asked for, by the set step, so rates worked out from two reads
    // come out the same in each run.
    r.clock_us += r.clock_step_us;
    now->sec = r.clock_us / 1000000;
    now->usec = r.clock_us % 1000000;
    return 0;
}
int sc_net_connect_test(const char* ifname, const char* address, NetTestResult* result) {
    if (!ifname || !address || Zeros(result) != 0) return -1;
    result->sent = Records().ping_sent;
    result->received = Records().ping_received;
    return 0;
}
// ---- UPnP, platform access, address texts -------------------------------------
int sc_if_get_upnp_cfg(UpnpCfg* cfg) { return Give(cfg, Records().upnp); }
int sc_if_set_upnp_cfg(const UpnpCfg* cfg) { return Keep(&Records().upnp, cfg); }
int sc_get_upnp_map_status(int32_t kind) {
    // Kinds count from 1 and the array from 0. An unknown kind is shown as inactive, not as an
    // error.
    return kind >= 1 && kind <= UPNP_PORT_KINDS ? Records().upnp_status[kind - 1] : UPNP_STATUS_INACTIVE;
}
int sc_set_upnp_port(int32_t kind, int32_t port) {
    if (kind < 1 || kind > UPNP_PORT_KINDS) return -1;
    // The three refusals have separate answers: -1 for an unknown kind, 0x200259 for a port
    // outside 1 to 65535 and 0x200258 for one that another kind uses.
    if (port < 1 || port > 65535) return 0x200259;
    UpnpPort* ports = Records().upnp.port;
    // The kind's own entry is left out, so setting a port to its present value is accepted. By
    // default kind 1 may keep 8080 but cannot take 8000, which belongs to kind 2.
    for (int k = 0; k < UPNP_PORT_KINDS; ++k)
        if (k != kind - 1 && ports[k].external_port == port) return 0x200258;
    ports[kind - 1].external_port = static_cast<uint16_t>(port);
    return 0;
}
int sc_if_get_platform_cfg(PlatformCfg* cfg) { return Give(cfg, Records().platform); }
int sc_if_set_platform_cfg(const PlatformCfg* cfg) { return Keep(&Records().platform, cfg); }
int sc_addr_to_text(const NetAddr* addr, char* text, int32_t size) {
    if (!addr || !text || size <= 0) return -1;
    const uint32_t a = addr->ipv4;
    // The first octet is the lowest byte, as sc_text_to_addr stores it, so a text converted there
    // and back stays the same apart from leading zeros. A buffer that is too small gets a
    // shortened text and the answer is still 0.
    std::snprintf(text, static_cast<size_t>(size), "%u.%u.%u.%u", a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF, a >> 24);
    return 0;
}
int sc_text_to_addr(const char* text, NetAddr* addr) {
    if (!text || !addr) return -1;
    // Both an empty text and the IPv6 form of no address stand for an address that is not set, and
    // give zeros.
    if (!text[0] || std::strcmp(text, "::") == 0) {
        *addr = NetAddr{};
        return 0;
    }
    unsigned part[4];
    char tail = 0;
    if (std::sscanf(text, "%3u.%3u.%3u.%3u%c", &part[0], &part[1], &part[2], &part[3], &tail) != 4) return -1;
    // Three digits still allow values such as 300, so the range needs its own test.
    for (unsigned p : part)
        if (p > 255) return -1;
    *addr = NetAddr{};
    addr->ipv4 = part[0] | part[1] << 8 | part[2] << 16 | part[3] << 24;
    return 0;
}
int sc_get_poe_addr(char* text, int32_t size) {
    if (!text || size <= 0) return -1;
    std::snprintf(text, static_cast<size_t>(size), "%s", Records().poe_addr);
    return 0;
}
int sc_set_poe_addr(const char* text) {
    NetAddr addr{};
    if (!text || fixture_answer::sc_text_to_addr(text, &addr) != 0) return -1;
    const uint32_t a = addr.ipv4;
    // The refusals carry different codes: -3 for the loopback range, -4 for the address the first
    // card has and -5 for hosts 2 to 17 of 192.168.254. The default address, host 1 of that
    // network, is accepted.
    if ((a & 0xFF) == 127) return -3;
    if (a == Records().net.nic[0].ipv4.ipv4) return -4;
    // The last octet is the highest byte, so the low 24 bits compared below are the network part.
    const uint32_t host = a >> 24;
    if ((a & 0xFFFFFF) == (192u | 168u << 8 | 254u << 16) && host >= 2 && host <= 17) return -5;
    TEXT(Records().poe_addr, text);
    return 0;
}
int sc_get_ddns_status(int32_t* status) {
    if (!status) return -1;
    *status = Records().ddns_status;
    return 0;
}
// ---- smart event records -------------------------------------------------------
int sc_if_set_vca_cfg(int32_t type, const void* record, uint32_t size, int32_t* report) {
    // Types count from 1 to 16, one slot each. A record larger than a slot is refused as a whole
    // and not cut.
    if (type < 1 || type > 16 || !record || size > VCA_STORE_MAX) return -1;
    // Kept as raw bytes apart from the typed records, so getters such as
    // sc_if_get_vca_crossline_cfg do not show it. Only size bytes are replaced and the rest of the
    // slot keeps older ones, so read it together with vca_stored_size.
    std::memcpy(Records().vca_stored[type - 1], record, size);
    Records().vca_stored_size[type - 1] = size;
    // The report is optional. When it is given it has to have room for the whole stored report,
    // which a test can set beforehand.
    if (report) std::memcpy(report, Records().vca_store_report, sizeof Records().vca_store_report);
    return 0;
}

}  // namespace fixture_answer
