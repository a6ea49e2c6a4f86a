// Value tables and text formats: the formats the sheets show everywhere.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "app/kit/output_context.h"
#include "app/kit/value_formats.h"

namespace {

// Returns a std::string so that the table below compares contents, not pointers, and a failure
// prints the text.
std::string SizeText(uint64_t value, const char* unit) {
    char out[64];
    gui_size_to_text(out, sizeof out, value, unit);
    return out;
}

TEST(ValueFormatsTest, OptionTextsAndTheUnknownValue) {
    // These tests have no fixture, so the settings are put back to their defaults here and again
    // after the language change.
    g_vout_cfg = VoutCfg{};
    char out[256];
    EXPECT_EQ(gui_option_text(g_bitrate_presets, BITRATE_PRESET_ROWS, 7, out, sizeof out), 0);
    EXPECT_STREQ(out, "128");
    // The same value 7 has a row in the bitrate table but none here. The answer is then -1, yet
    // the buffer is still filled, so callers may show it either way.
    EXPECT_EQ(gui_option_text(g_logtype_table, LOGTYPE_ROWS, 7, out, sizeof out), -1);
    EXPECT_STREQ(out, "Unknown Type Value: 7");
    // In language 31 the words of the message come in reverse order, with the number in front.
    g_vout_cfg.language = 31;
    EXPECT_EQ(gui_option_text(g_logtype_table, LOGTYPE_ROWS, 7, out, sizeof out), -1);
    EXPECT_STREQ(out, "7 :Value Type Unknown");
    g_vout_cfg = VoutCfg{};
    char small[8];
    gui_option_text(g_logtype_table, LOGTYPE_ROWS, 7, small, sizeof small);
    EXPECT_STREQ(small, "Unknown");  // cut to fit, terminated

    EXPECT_EQ(gui_bitrate_to_text(out, sizeof out, 0), 0);
    EXPECT_STREQ(out, "");
    gui_bitrate_to_text(out, sizeof out, 1);
    EXPECT_STREQ(out, "Unknown Type Value: 1");
    // The top bit marks a rate carried in the word itself instead of a preset's number. The rest
    // is the rate shifted up by 10, so 3000 << 10 reads back as 3000, and the answer is 1, not 0.
    EXPECT_EQ(gui_bitrate_to_text(out, sizeof out, 0x80000000u | (3000u << 10)), 1);
    EXPECT_STREQ(out, "3000");
}

// Units step by 1024. A fraction is rounded up: 10241 / 1024 is 10.00098 and shows as 10.01.
// Values that stay in their unit get a comma instead, and an unknown unit is copied as it is.
TEST(ValueFormatsTest, SizesAndRates) {
    struct Case {
        uint64_t value;
        const char* unit;
        const char* text;
    } cases[] = {
        {1023, "GB", "1,023GB"}, {1005, "GB", "1,005GB"}, {10240, "GB", "10.00TB"},
        {10241, "GB", "10.01TB"}, {999, "MB", "999MB"},   {0, "KB", "0KB"},
        {1009, "TB", "1,009TB"}, {10240, "B", "10.00KB"}, {12, "XB", "12XB"},
    };
    for (const Case& c : cases) EXPECT_EQ(SizeText(c.value, c.unit), c.text) << c.value << c.unit;

    char out[64];
    // Here the value is in bytes and the fraction is dropped: 1234567 KB / 1024 is 1205.6 and
    // shows as 1,205MB.
    gui_size_to_text_grouped(out, 1234567ull * 1024);
    EXPECT_STREQ(out, "1,205MB");
    gui_size_to_text_grouped(out, 0);
    EXPECT_STREQ(out, "0MB");
    gui_size_to_text_grouped(out, 100000ull * 1024);
    EXPECT_STREQ(out, "100,000KB");

    // Decimals appear only when the unit does not divide evenly: 2^31 is exactly 2Gbps, while 3 *
    // 2^29 is one and a half.
    struct Rate {
        uint64_t bps;
        const char* text;
    } rates[] = {{1000 * 1024, "1,000Kbps"}, {1023, "1,023bps"}, {1ull << 31, "2Gbps"},
                 {3ull << 29, "1.50Gbps"}, {0, "0bps"}, {20ull << 20, "20Mbps"}};
    for (const Rate& r : rates) {
        gui_bitrate_bps_to_text(out, sizeof out, r.bps);
        EXPECT_STREQ(out, r.text) << r.bps;
    }
}

TEST(ValueFormatsTest, ChannelRangesNumbersAndLabels) {
    char out[128];
    ChannelSet set{};
    gui_chanset_to_ranges(out, set);
    EXPECT_STREQ(out, "");
    for (int channel : {1, 2, 3, 5, 16}) big_bit_set(&set, static_cast<uint32_t>(channel - 1));
    gui_chanset_to_ranges(out, set);
    // Neighbouring channels join into one range, and every item is followed by a space, the last
    // one too.
    EXPECT_STREQ(out, "D1~D3 D5 D16 ");

    // The numbers are stored from 0 and shown from 1.
    const uint16_t numbers[] = {0, 9};
    gui_numlist_to_text(2, out, numbers);
    EXPECT_STREQ(out, "1  10  ");

    EXPECT_EQ(gui_chan_label(3, out), 0);
    EXPECT_STREQ(out, "D3");
    EXPECT_EQ(gui_chan_label(-2, out), 0);
    EXPECT_STREQ(out, "A2");
    // The positive of INT_MIN does not fit in an int, so the label has to be worked out in a wider
    // or unsigned type.
    EXPECT_EQ(gui_chan_label(INT_MIN, out), 0);
    EXPECT_STREQ(out, "A2147483648");
    // Positive numbers give D labels and negative ones A labels; 0 belongs to neither and is
    // refused.
    EXPECT_EQ(gui_chan_label(0, out), -1);
    EXPECT_EQ(gui_chan_name_get(64, nullptr, 1), -1);
    EXPECT_EQ(gui_chan_name_get(64, out, 0), -1);
    // The back end knows no camera names and no layout is loaded here.
    EXPECT_EQ(gui_chan_name_get(64, out, 4), 0);
    EXPECT_STREQ(out, "IPCamera 4");
}

TEST(ValueFormatsTest, DatesTimeZonesAndVersions) {
    // A century year is a leap year only when 400 divides it, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(gui_days_in_month(2, 1900), 28);
    EXPECT_EQ(gui_days_in_month(2, 2000), 29);
    EXPECT_EQ(gui_days_in_month(13, 2000), -1);

    char out[256];
    struct Case {
        uint8_t format;
        const char* text;
    } cases[] = {{0, "2024-03-07"}, {1, "03-07-2024"}, {2, "07-03-2024"}};
    for (const Case& c : cases) {
        g_date_format = c.format;
        EXPECT_EQ(gui_date_to_text(out, 2024, 3, 7), 10);
        EXPECT_STREQ(out, c.text);
    }
    g_date_format = 0;
    // One day plus 3661 seconds, which is 1 hour, 1 minute and 1 second. The answer is the length
    // of the text. The date part follows g_date_format, hence the reset above.
    EXPECT_EQ(gui_time64_to_text(out, 86400 + 3661), 19);
    EXPECT_STREQ(out, "1970-01-02 01:01:01");

    // Every whole-hour offset from -12 to +13 has its row; each row its own.
    for (int i = 1; i < TIMEZONE_ROWS; i++) {
        const TimeZoneRow& a = g_timezone_table[i - 1];
        const TimeZoneRow& b = g_timezone_table[i];
        // The sign is kept in the hours alone, so for a zone west of zero the minutes must be
        // subtracted: -3 and 30 make -210, not -150.
        auto minutes = [](const TimeZoneRow& r) { return r.hours * 60 + (r.hours < 0 ? -r.minutes : r.minutes); };
        EXPECT_LT(minutes(a), minutes(b)) << i;
        EXPECT_EQ(b.index, i);
    }
    struct Zone {
        int16_t hours;
        uint8_t minutes;
        int index;
    } const zones[] = {{-3, 30, 10}, {2, 0, 16}, {3, 0, 17}, {4, 0, 19}, {6, 0, 24}, {7, 0, 26},
                       {8, 0, 27}, {11, 0, 31}, {12, 0, 32}, {13, 0, 33}};
    TimeCfg cfg{};
    for (const Zone& z : zones) {
        // Cleared before each case, so an index left over from the case before cannot pass for a
        // match.
        g_timezone_index = -1;
        cfg.zone_code = z.hours;
        cfg.zone_value = z.minutes;
        gui_timezone_set_index(cfg);
        EXPECT_EQ(g_timezone_index, z.index) << z.hours << ":" << int(z.minutes);
    }
    cfg.zone_code = 14;
    cfg.zone_value = 0;
    gui_timezone_set_index(cfg);
    EXPECT_EQ(g_timezone_index, 33);  // no row: unchanged
    g_timezone_index = 27;

    int32_t when[6] = {2024, 1, 1, 0, 15, 0};
    // The target zone comes first and the source second, and the time is changed in place: 00:15
    // at -3:30 is 03:45 UTC, which is 11:45 at +8:00.
    EXPECT_EQ(gui_timezone_convert(27, 10, when), 0);  // -3:30 to +8:00
    const int32_t expected[6] = {2024, 1, 1, 11, 45, 0};
    for (int i = 0; i < 6; i++) EXPECT_EQ(when[i], expected[i]) << i;
    EXPECT_EQ(gui_timezone_convert(34, 0, when), -1);

    // Each byte is printed as a decimal number: 0x18, 0x03 and 0x07 give the build 240307.
    gui_version_to_text(0x180307, 0x01020003, out);
    EXPECT_STREQ(out, "V1.2.3, Build 240307");
}

TEST(ValueFormatsTest, ColoursAddressesAndChecks) {
    EXPECT_EQ(gui_color_index_find(238u << 16 | 29 << 8 | 36), 16);  // repeated at 64
    EXPECT_EQ(gui_color_index_find(1), -1);
    // Index 111 is the last row. The cast -1 becomes a huge index and must be refused just like
    // 112.
    EXPECT_EQ(gui_color_index_rgb(111), 122 << 16 | 0 << 8 | 38);
    EXPECT_EQ(gui_color_index_rgb(112), -1);
    EXPECT_EQ(gui_color_index_rgb(static_cast<uint32_t>(-1)), -1);

    uint8_t mac[6] = {};
    gui_text_to_mac("00-1A-2b-3C-4d-5E", mac);
    const uint8_t expected[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    EXPECT_EQ(std::memcmp(mac, expected, 6), 0);
    char out[32];
    gui_mac_to_text(out, mac, sizeof out);
    EXPECT_STREQ(out, "00:1a:2b:3c:4d:5e");

    // Addresses are words with the first octet in the low byte; the text
    // is cut to its buffer, never past it.
    EXPECT_EQ(gui_ipv4_text(0x0A01A8C0u), "192.168.1.10");
    EXPECT_EQ(gui_ipv4_text(0xFFFFFFFFu), "255.255.255.255");
    char small[8] = "xxxxxxx";
    gui_ipv4_to_text(small, sizeof small, 0x0A01A8C0u);
    EXPECT_STREQ(small, "192.168");
    TrovDeviceInfo device{};
    device.ipv4 = 0x0A01A8C0u;
    EXPECT_EQ(gui_trov_address_text(device), "192.168.1.10");
    device.protocol = 37;  // GB28181: the id first, its bytes unterminated
    // Fills the whole id with no terminator, so the reader has to stop at the size of the field.
    std::memset(device.devid, '4', sizeof device.devid);
    EXPECT_EQ(gui_trov_address_text(device), std::string(sizeof device.devid, '4') + "(192.168.1.10)");

    // An @ needs something on both sides and no space is allowed. An empty text passes, and so
    // does a second @.
    struct Mail {
        const char* text;
        int ok;
    } mails[] = {{"a@b", 1}, {"@ab", 0}, {"ab@", 0}, {"a b@c", 0}, {"", 1}, {"abc", 0}, {"a@b@c", 1}};
    for (const Mail& m : mails) EXPECT_EQ(gui_email_addr_check(m.text), m.ok) << m.text;
    // A writable array, because the check turns the host to lower case in place.
    char host[] = "SMTP.Gmail.COM";
    EXPECT_EQ(gui_smtp_is_default_host(host), 1);
    EXPECT_STREQ(host, "smtp.gmail.com");
    EXPECT_EQ(gui_str_is_digits(""), 1);
    EXPECT_EQ(gui_str_is_digits("12a"), 0);
    EXPECT_EQ(gui_ip_default_text(nullptr), -1);

    uint8_t disks[3][28] = {};
    disks[2][0] = 3;  // low 3, high 1: number 7
    disks[2][2] = 1;
    // The answer is the record's place in the array, 2, not the disk number, which is 3 + 1 * 4 =
    // 7.
    EXPECT_EQ(gui_disk_index_by_no(disks, 3, 7), 2);
    EXPECT_EQ(gui_disk_index_by_no(disks, 3, 5), -1);
    EXPECT_EQ(gui_lang_charset_id(1), 17);
    EXPECT_EQ(gui_lang_charset_id(5), 22);
}

}  // namespace
