// Window element colours, extra colours, metrics and per-window overrides.
#include "element_colors.h"

#include <string>

#include "font.h"
#include "toolkit/window/window_internal.h"
#include "window/window_test_helper.h"
#include "window/resource_fixture.h"

namespace {

// Gives every key of a section the same value, so a test can start from a complete section and
// alter only the line it is about. The closing newline lets sections be joined end to end.
std::string Section(const char* name, const char* const* keys, int count, const std::string& value)
{
    std::string text = std::string("[") + name + "]\n";
    for (int i = 0; i < count; ++i)
        text += std::string(keys[i]) + "=" + value + "\n";
    return text;
}

std::string Colours(const std::string& first)
{
    std::string text = Section("windowelementcolors", WinElementColorKeys, WEC_ITEM_NUMBER, "0x000000");
    // The 26 characters replaced are the whole default entry, 17 for the key, one for the equals
    // sign and 8 for the number. The new value may have another length, since the line's newline
    // is left in place.
    text.replace(text.find("fc_caption_normal=0x000000"), 26, "fc_caption_normal=" + first);
    return text + Section("extracolors", ExtraColorKeys, EXTRA_COLOR_NUMBER, "0xFF0000");
}

TEST_F(ResourceTest, ColoursAreBlueGreenRedNumbers)
{
    UseText(Colours("0x0000FF"));
    ASSERT_EQ(ReadWindowElementColors(), 1);
    ASSERT_EQ(ReadExtraColors(), 1);
    // Red sits in the lowest byte: 0x0000FF is pure red, while the 0xFF0000 given to the extra
    // colours is pure blue.
    EXPECT_EQ(WinElementColors[WEC_FC_CAPTION_NORMAL], ScreenPixelOfRGB(255, 0, 0));
    EXPECT_EQ(WinElementColors[WEC_FC_MCCLR_DF_WEEKCAPT], ScreenPixelOfRGB(0, 0, 0));
    EXPECT_EQ(szExtraColors[EXC_VSCROLL_FILL_END], ScreenPixelOfRGB(0, 0, 255));

    UseText(Colours("0xFF00FF"));  // the transparent colour
    ASSERT_EQ(ReadWindowElementColors(), 1);
    EXPECT_EQ(WinElementColors[WEC_FC_CAPTION_NORMAL], 0u);
    // 255 equals 0x0000FF, so the decimal form must give the same red as above.
    UseText(Colours("255"), false);  // decimal, read by path
    ASSERT_EQ(ReadWindowElementColors(), 1);
    EXPECT_EQ(WinElementColors[WEC_FC_CAPTION_NORMAL], ScreenPixelOfRGB(255, 0, 0));
}

TEST_F(ResourceTest, ABadOrMissingColourFailsTheSection)
{
    // One more than 0xFFFFFF, the largest value that fits in three colour bytes.
    UseText(Colours("0x1000000"));
    EXPECT_EQ(ReadWindowElementColors(), 0);
    std::string text = Colours("0");
    // Both names have 16 characters, so only the key changes. The two sections succeed or fail
    // separately: the element colours still read while the extra colours miss a key.
    text.replace(text.find("vscroll_fill_end"), 16, "vscroll_fill_xxx");
    UseText(text);
    EXPECT_EQ(ReadWindowElementColors(), 1);
    EXPECT_EQ(ReadExtraColors(), 0);
}

class MetricsTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        small_.size = 12;
        large_.size = 16;
        // Metrics with an operator start from one of these two sizes, 12 or 16. The sizes differ
        // so that a result shows which font was used.
        g_SysLogFont[3] = &small_;
        g_SysLogFont[4] = &large_;
    }
    void TearDown() override
    {
        // The global slots point into this fixture, so they must be cleared before it is
        // destroyed.
        g_SysLogFont[3] = g_SysLogFont[4] = nullptr;
        ResourceTest::TearDown();
    }
    LogFont small_{}, large_{};
};

TEST_F(MetricsTest, OperatorsApplyToTheSystemFontSize)
{
    std::string text = Section("mainwinmetrics", MainWinMetricKeys, MAIN_METRICS_NUMBER, "+2");
    // Works once per key, while its line still holds the default +2. Otherwise find returns npos
    // and replace throws out_of_range.
    auto set = [&](const char* key, const char* value) {
        const std::string line = std::string(key) + "=+2\n";
        text.replace(text.find(line), line.size(), std::string(key) + "=" + value + "\n");
    };
    set("border", "-2");
    set("captiony", "*3");
    set("menuitemy", "/0");
    set("sb_interx", "%5");
    set("minbarlen", "/3");
    set("defbarlen", "25");
    set("icony", "*3000000000");
    UseText(text);
    ASSERT_EQ(ReadMainWinMetrics(), 1);
    EXPECT_EQ(WinMainMetrics[WMM_MINWIDTH], 14);  // font 3
    EXPECT_EQ(WinMainMetrics[WMM_BORDER], 10);
    EXPECT_EQ(WinMainMetrics[WMM_ICONY], INT32_MAX);  // held at the limit
    EXPECT_EQ(WinMainMetrics[WMM_CAPTIONY], 36);
    EXPECT_EQ(WinMainMetrics[WMM_MENUBARY], 18);  // font 4
    // Division by zero leaves the font size, 16, as it was.
    EXPECT_EQ(WinMainMetrics[WMM_MENUITEMY], 16);
    // 16 % 5 is 1, whereas font 3 would give 12 % 5 = 2.
    EXPECT_EQ(WinMainMetrics[WMM_SB_INTERX], 1);
    // Integer division: 16 / 3 gives 5.
    EXPECT_EQ(WinMainMetrics[WMM_MINBARLEN], 5);
    // A number with no operator is taken as it stands.
    EXPECT_EQ(WinMainMetrics[WMM_DEFBARLEN], 25);
    EXPECT_EQ(WinMainMetrics[WMM_SB_WIDTH], 18);

    EXPECT_EQ(GetMainWinMetric(WMM_SB_WIDTH), 18);
    // From here the getter returns fixed scroll bar sizes in place of the 18 just read, while the
    // menu bar still comes from the table.
    g_CurOutput = g_AuxOutput.load();  // standard definition: fixed scroll bars
    EXPECT_EQ(GetMainWinMetric(WMM_SB_WIDTH), 16);
    EXPECT_EQ(GetMainWinMetric(WMM_SB_HEIGHT), 14);
    EXPECT_EQ(GetMainWinMetric(WMM_CYHSCROLL), 16);
    EXPECT_EQ(GetMainWinMetric(WMM_MENUBARY), 18);

    // Overwrites just the key's 9 letters; one missing key fails the whole section.
    text.replace(text.find("defbarlen=25"), 9, "xxxxxxxxx");
    UseText(text);
    EXPECT_EQ(ReadMainWinMetrics(), 0);
}

TEST(ElementAttrList, OverridesAddChangeAndFree)
{
    WindowElementAttr* head = nullptr;
    uint32_t value = 0, old = 0;
    // The codes differ by case: -2 for an empty list, -3 for no match in a filled one. Setting
    // returns 1 when added, 2 when the value was already the same, 0 when changed.
    EXPECT_EQ(GetElementAttrInList(head, WEA_KIND_COLOR, 3, &value), -2);
    EXPECT_EQ(SetElementAttrInList(&head, WEA_KIND_COLOR, 3, 0x1234, &old), 1);
    EXPECT_EQ(SetElementAttrInList(&head, WEA_KIND_COLOR, 3, 0x1234, &old), 2);
    EXPECT_EQ(old, 0x1234u);
    EXPECT_EQ(SetElementAttrInList(&head, WEA_KIND_METRIC, 3, 7, &old), 1);  // same index, other kind
    EXPECT_EQ(SetElementAttrInList(&head, WEA_KIND_COLOR, 3, 0x5678, &old), 0);
    EXPECT_EQ(old, 0x1234u);
    EXPECT_EQ(GetElementAttrInList(head, WEA_KIND_COLOR, 3, &value), 0);
    EXPECT_EQ(value, 0x5678u);
    EXPECT_EQ(GetElementAttrInList(head, WEA_KIND_METRIC, 3, &value), 0);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(GetElementAttrInList(head, WEA_KIND_METRIC, 4, &value), -3);
    // Three steps lead back to head, so the ring holds head itself besides the two overrides, and
    // head's prev is the last one added.
    EXPECT_EQ(head->next->next->next, head);  // two nodes, in order of addition
    EXPECT_EQ(head->prev->kind, WEA_KIND_METRIC);
    FreeElementAttrList(&head);
    EXPECT_EQ(head, nullptr);

    // Window 0 is refused with -1 by all three calls.
    EXPECT_EQ(SetWindowElementAttr(0, WEA_KIND_COLOR, 1, 1, &old), -1);
    EXPECT_EQ(GetWindowElementAttr(0, WEA_KIND_COLOR, 1, &value), -1);
    EXPECT_EQ(FreeWindowElementAttrs(0), -1);
}

LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

class ControlClassTest : public WindowSystemTest {};

TEST_F(ControlClassTest, MatchesTheClassNameIgnoringCase)
{
    static char className[16] = "Button";  // a class record starts with its name
    const HWND main = NewMainWindow(QuietProc);
    const HWND control = NewControl(main, QuietProc);
    // Only the name at the start of the record is real here, so this holds only as long as the
    // lookup reads nothing beyond it.
    WinRecord(control)->controlClass = reinterpret_cast<decltype(WinRecord(control)->controlClass)>(className);
    EXPECT_EQ(IsControlOfClass(control, "BUTTON"), 1);
    EXPECT_EQ(IsControlOfClass(control, "static"), 0);
    EXPECT_EQ(IsControlOfClass(main, "button"), 0);
    EXPECT_EQ(IsControlOfClass(HWND_INVALID, "button"), 0);
    EXPECT_EQ(IsControlOfClass(0, "button"), 0);
    WinRecord(control)->controlClass = nullptr;
    EXPECT_EQ(IsControlOfClass(control, "button"), 0);
    FreeControl(control);
    FreeMainWindow(main);
}

}  // namespace
