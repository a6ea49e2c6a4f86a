// The log's type tables and the captions of an entry's codes: every type
// has a caption of its own, an entry's codes read through their major type,
// and unknown codes fall back as each caption operation says.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/log_types.h"
#include "app_support/frame_gui_support.h"
#include "backend/device_ability.h"

namespace {

constexpr const char* kSection = "systemmaintenance_sysinfo_log";

struct Table {
    const char* name;
    const OptionRow* rows;
    int count;
};
const Table kTables[] = {
    {"main", g_logtype_main_table, LOGTYPE_ROWS},
    {"alarm", g_logtype_alarm_table, LOGTYPE_ALARM_ROWS},
    {"exception", g_logtype_exception_table, LOGTYPE_EXCEPTION_ROWS},
    {"operation", g_logtype_operation_table, LOGTYPE_OPERATION_ROWS},
    {"inform", g_logtype_inform_table, LOGTYPE_INFORM_ROWS},
    {"param", g_logtype_param_table, LOGTYPE_PARAM_ROWS},
};

class LogTypes : public FrameGuiSuite {
protected:
    void TearDown() override {
        g_vout_cfg.language = 0;
        FrameGuiSuite::TearDown();
    }
    static LogDetail Entry(uint32_t major, uint32_t minor) {
        LogDetail e{};
        e.major_type = major;
        e.minor_type = minor;
        return e;
    }
    static std::string Minor(uint32_t major, uint32_t minor) {
        const LogDetail e = Entry(major, minor);
        char out[LOG_CAPTION_SIZE] = "";
        gui_log_minor_caption(&e, out);
        return out;
    }
    static std::string Caption(const char* key) { return gui_res_caption(kSection, key); }
};

// Each row of every table has a caption; within a table no key, code or
// caption stands twice, but for "param_vca", which has two codes.
TEST_F(LogTypes, EveryTypeHasACaptionOfItsOwn) {
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        std::set<std::string> keys, captions;
        std::set<int> codes;
        for (int i = 0; i < t.count; i++) {
            const std::string key = t.rows[i].key, caption = Caption(t.rows[i].key);
            EXPECT_FALSE(caption.empty()) << key;
            EXPECT_TRUE(codes.insert(t.rows[i].value).second) << key << " " << t.rows[i].value;
            if (key == "param_vca") continue;
            EXPECT_TRUE(keys.insert(key).second) << key;
            EXPECT_TRUE(captions.insert(caption).second) << key << ": " << caption;
        }
    }
    for (const char* key : {"logtype_minor_rec_error_nopic", "param_hddcycle", "param_recplan"})
        EXPECT_FALSE(Caption(key).empty()) << key;
}

TEST_F(LogTypes, AMinorCodeReadsThroughItsMajorType) {
    EXPECT_EQ(Minor(1, 65), Caption("logtype_minro_smd_vlpr_stop"));
    EXPECT_EQ(Minor(2, 65), Caption("logtype_minor_record_overflow"));
    EXPECT_EQ(Minor(3, 65), Caption("logtype_minor_start_dvr"));
    EXPECT_EQ(Minor(4, 161), Caption("logtype_minor_hdd_info"));
    EXPECT_EQ(Minor(65535, 7), Caption("logtype_all")) << "whatever the minor code";
    // A major type of no table writes nothing.
    const LogDetail e = Entry(9, 1);
    char out[LOG_CAPTION_SIZE] = "kept";
    gui_log_minor_caption(&e, out);
    EXPECT_STREQ(out, "kept");
}

// Bit 7 of the storage flags (pictures recorded) chooses the record error's wording.
TEST_F(LogTypes, TheRecordErrorFollowsThePictureAbility) {
    ASSERT_NE(g_device_ability, nullptr);
    const uint32_t flags = g_device_ability->storage_flags;
    g_device_ability->storage_flags = flags | 0x80;
    EXPECT_EQ(Minor(2, 40), Caption("logtype_minor_rec_error"));
    g_device_ability->storage_flags = flags & ~0x80u;
    EXPECT_EQ(Minor(2, 40), Caption("logtype_minor_rec_error_nopic"));
    g_device_ability->storage_flags = flags;
}

// Unknown codes: the exception table's text reads left to right even in a
// right-to-left language, the other tables' turns round there.
TEST_F(LogTypes, UnknownCodesFallBack) {
    char out[LOG_CAPTION_SIZE];
    EXPECT_EQ(gui_log_exception_caption(99, out), -1);
    EXPECT_STREQ(out, "Unknown Type Value: 99");
    EXPECT_EQ(Minor(1, 99), "Unknown Type Value: 99");
    g_vout_cfg.language = 31;
    ASSERT_NE(gui_lang_is_rtl(), 0);
    EXPECT_EQ(Minor(2, 99), "Unknown Type Value: 99");
    EXPECT_EQ(Minor(1, 99), "99 :Value Type Unknown");
}

// What the simulated back end's zero-filled entry shows, and the parameter
// type's fall-back on the detail code.
TEST_F(LogTypes, AZeroEntryAndParametersOfNoRow) {
    const LogDetail zero{};
    char out[LOG_CAPTION_SIZE] = "";
    EXPECT_EQ(gui_log_major_caption(&zero, out), -1);
    EXPECT_STREQ(out, "Unknown Type Value: 0");
    out[0] = 0;
    gui_log_minor_caption(&zero, out);
    EXPECT_STREQ(out, "");
    gui_log_param_caption(&zero, out);
    EXPECT_STREQ(out, "N/A");

    const struct {
        uint32_t param, detail;
        std::string want;
    } cases[] = {
        {0x4, 0, Caption("param_encode")},   {0x80020, 0, Caption("param_vca")}, {3, 9, Caption("param_recplan")},
        {3, 4, Caption("param_recplan")},    {3, 0x11000009, Caption("param_recplan")},
        {3, 5, Caption("param_hddcycle")},   {3, 7, "N/A"},
    };
    for (const auto& c : cases) {
        LogDetail e = Entry(3, 82);
        e.param_type = c.param;
        e.detail_code = c.detail;
        gui_log_param_caption(&e, out);
        EXPECT_EQ(out, c.want) << c.param << " " << c.detail;
    }
}

}  // namespace
