// The UPnP tab and the advanced network tabs as a user reaches them in the
// real program, on the simulated device: UPnP switched on and Apply
// refused; the e-mail tab's test mail failing and its Apply refused with
// the device's -1; the host and ports tab's Apply stopping at the alarm
// host, which the device cannot convert. Each stage is a screenshot,
// copied into the gallery when NVR_GALLERY_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "support/gui_config_tree.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;
constexpr uint32_t kSelected = 0x2464D2;  // the tree's selected row
constexpr Place kSystemButton{1260, 45};
constexpr Place kDisplayRow{250, 132}, kNetworkRow{250, 242}, kBasicRow{40, 297}, kAdvancedRow{40, 352};
// The tabs' captions (1920 x 1080): UPnP of the network frame; e-mail and
// host and ports of the advanced frame (no platform tab on this device).
constexpr Place kUpnpTab{753, 134}, kEmailTab{492, 134}, kHostTab{650, 134};
// A tab's first row's box or check box, a row's pitch, and the buttons at
// the page's bottom right.
constexpr int kValueX = 850, kCheckX = 634, kFirstRowY = 188, kRow = 44;
constexpr Place kApply{1836, 1036}, kTestMail{1700, 1036};
constexpr Place kApplyFace{1800, 1045};  // the accent once a change arms it
constexpr int kTabMarkY = 151;           // the active tab's mark, under its caption

int RowY(int row) { return kFirstRowY + row * kRow; }
std::string TabShown(Place tab) { return WaitPixel({tab.x, kTabMarkY}, kSelected); }
// An address typed into a box: "@" is Shift with 2, as on the PC's keyboard.
std::string TypeAddress(int x, int y, const std::string& text) {
    std::string script = TypeIntoScript(x, y, text);
    const std::string at = "key @\n";
    for (size_t p = script.find(at); p != std::string::npos; p = script.find(at))
        script.replace(p, at.size(), "keydown Left Shift\nkey 2\nkeyup Left Shift\n");
    return script;
}

TEST(NetworkTabsRun, UpnpEmailAndHostTabsOnTheSimulatedDevice) {
    GuiConfigTree tree;
    ScriptShots shots(tree.Root());
    std::string s = PastStartupScript();
    s += Key("Escape") + WaitPixel({960, 2}, kTopBar);
    s += Click(kSystemButton) + Move({900, 900}) + WaitPixel(kDisplayRow, kSelected);
    s += Click(kNetworkRow) + Move({900, 900}) + WaitPixel(kBasicRow, kSelected);
    // UPnP: switched on (which arms Apply), and refused.
    s += Click(kUpnpTab) + Move({900, 900}) + TabShown(kUpnpTab);
    s += shots.Line("network_upnp");
    s += Click({kCheckX, RowY(0)}) + WaitPixel(kApplyFace, kSelected);
    s += Click(kApply) + WaitWindow("Error");
    s += shots.Line("network_upnp_savefailed");
    s += Key("Return") + WaitNoWindow("Error");
    // E-mail: an account typed, the test mail sent and failed, Apply refused.
    s += Click(kAdvancedRow) + Move({900, 900}) + WaitPixel(kAdvancedRow, kSelected);
    s += Click(kEmailTab) + Move({900, 900}) + TabShown(kEmailTab);
    s += TypeIntoScript(kValueX, RowY(3), "mail.example.org");
    s += TypeIntoScript(kValueX, RowY(4), "25");
    s += TypeAddress(kValueX, RowY(7), "nvr@example.org");
    s += TypeAddress(kValueX, RowY(10), "guard@example.org");
    s += Click(kTestMail) + WaitWindow("Information");
    s += shots.Line("network_email_sendfail");
    s += Key("Return") + WaitNoWindow("Information");
    s += Click(kApply) + WaitWindow("Error");
    s += shots.Line("network_email_savefailed");
    s += Key("Return") + WaitNoWindow("Error");
    // Host and ports: a port typed (Apply armed), and the alarm host refused.
    s += Click(kHostTab) + Move({900, 900}) + TabShown(kHostTab);
    s += shots.Line("network_host");
    s += TypeIntoScript(kValueX, RowY(1), "7200");
    s += Click(kApply) + WaitWindow("Information");
    s += shots.Line("network_host_alarmhost");
    s += Key("Return") + WaitNoWindow("Information") + "quit\n";

    ProgramRun run = RunProgram({tree.RunDir(), s, {}, 300});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    shots.Publish();
    // Each box was the one expected: the device's answers as the sheets report them.
    EXPECT_NE(run.out.find("sc_if_set_upnp_cfg start"), std::string::npos);
    for (const char* shot : {"network_upnp", "network_upnp_savefailed", "network_email_sendfail",
                             "network_email_savefailed", "network_host", "network_host_alarmhost"}) {
        PngPicture picture;
        EXPECT_TRUE(ReadPng(shots.Path(shot), &picture)) << shot;
    }
}

}  // namespace
