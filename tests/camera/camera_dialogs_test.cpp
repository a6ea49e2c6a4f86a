// The camera dialogs over the test back end: a camera edited and added by
// hand goes to the back end field by field; every refusal shows its hint,
// puts the focus back on the field and stores nothing. The custom
// protocol manager keeps edits across switches and refuses a taken name;
// the channel number dialog hands back the ticked channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/addipc_dialog.h"
#include "app/camera/channo_dialog.h"
#include "app/camera/ipcameraset_dialog.h"
#include "app/camera/managefac_dialog.h"
#include "app/camera/sip_server_dialog.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "message.h"
#include "message_box.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The helpers play the user: OnDialog runs a body inside an open dialog, Type and Choose fill its
// controls, Command and Told press its buttons, and Text, Enabled and Focused read back how the
// dialog reacted. They are static and keep no state, so the tests can call them from lambdas that
// capture nothing.
class CameraDialogs : public FrameGuiSuite {
protected:
    // Runs body inside the dialog open() opens, then ends it if still open;
    // the dialog's end code.
    static int OnDialog(const std::function<int(HWND)>& open, const std::function<void(HWND)>& body) {
        bool ran = false;
        // The lambda writes to ran by reference, which is sound because it runs while open() is
        // still on the stack. If no dialog comes up, ran stays false and the test fails instead of
        // passing with nothing checked.
        Inside([&] {
            const HWND dlg = mg_GetActiveWindow();
            ran = true;
            body(dlg);
            // The body may already have closed the dialog through OK or Cancel, so the window is
            // tested before it is ended.
            if (mg_IsWindow(dlg)) EndSheet(dlg, -99);
        });
        const int code = open(Owner());
        EXPECT_TRUE(ran);
        return code;
    }
    // Packs a control's notification the way the dialog procedure unpacks it: id in the low 16
    // bits, code in the high 16. The shift binds tighter than the or, so code 0 leaves the bare
    // id, as for a button press.
    static void Command(HWND dlg, int id, int code = 0) {
        mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
    }
    // Sends the command; the texts of the message box it opened (answered
    // with button), none when it opened none.
    static std::vector<std::string> Told(HWND dlg, int id, int button = IDOK) {
        std::vector<std::string> told;
        // The answer is armed before the command goes out, because the command does not return
        // while the message box waits for its button. The box is recognised by the active window
        // no longer being the dialog.
        InsideWhen([dlg] { return mg_GetActiveWindow() != dlg; }, [&told, button] { told = AnswerActiveBox(button); },
                   3, false);
        Command(dlg, id);
        return told;
    }
    // Looks for one whole text among those the box showed; a text that merely contains the wanted
    // one does not count.
    static bool Says(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static void Type(HWND dlg, int id, const char* text) { mg_SetWindowText(gui_sheet_ctrl(dlg, id), text); }
    // Selecting by message is followed by a hand-sent COMBOBOX_N_SELECTED, so that the dialog's
    // own handler runs as it would for a user's choice. The value is the one the dialog works
    // with: choosing transport 6 is later stored as 6.
    static void Choose(HWND dlg, int id, int value) {
        mg_SendMessage(gui_sheet_ctrl(dlg, id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        Command(dlg, id, COMBOBOX_N_SELECTED);
    }
    static bool Enabled(HWND dlg, int id) { return mg_IsWindowEnabled(gui_sheet_ctrl(dlg, id)); }
    static bool Focused(HWND dlg, int id) { return GetFocusChild(dlg) == gui_sheet_ctrl(dlg, id); }
    // The buffer starts empty, so a control that yields no text reads as "". It holds 127
    // characters and the terminator, enough for the longest text typed here, the 64 character
    // address.
    static std::string Text(HWND dlg, int id) {
        char text[128] = "";
        mg_GetWindowText(gui_sheet_ctrl(dlg, id), text, sizeof text);
        return text;
    }
    // A record field filled to its last byte has no terminator, so the length is capped at the
    // field's size. A 64 character address in a 64 byte field comes back whole, and a shorter one
    // stops at its zero.
    static std::string Field(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
};

// Channel numbers count from 1 while the fixture's records count from 0, so the camera opened as 2
// and shown as "D2" is ipc[1]. The protocol is deliberately not chosen, to show that a save
// carries over what was not edited.
TEST_F(CameraDialogs, EditStoresTheCameraFieldByField) {
    FixtureBackend backend;
    backend.records().channel = 2;
    const int code = OnDialog([](HWND owner) { return gui_ipcameraset_open(2, owner); }, [](HWND dlg) {
        EXPECT_EQ(Text(dlg, IPCSET_CHANNEL), "D2");
        EXPECT_EQ(Text(dlg, IPCSET_ADDRESS), "192.168.1.102");
        EXPECT_EQ(Text(dlg, IPCSET_USER), "admin");
        EXPECT_EQ(Text(dlg, IPCSET_PASSWORD), "") << "the password is typed afresh";
        Type(dlg, IPCSET_ADDRESS, "10.1.2.3");
        Type(dlg, IPCSET_PORT, "8080");
        Choose(dlg, IPCSET_CHANPORT, 3);
        Choose(dlg, IPCSET_TRANSPORT, 6);
        Type(dlg, IPCSET_USER, "operator");
        Type(dlg, IPCSET_PASSWORD, "Oper12345");
        Command(dlg, IPCSET_OK);
        EXPECT_FALSE(mg_IsWindow(dlg)) << "a successful save closes the dialog";
    });
    // 1 is the dialog's own end code after a save; a dialog that had stayed open would have given
    // the -99 of OnDialog.
    EXPECT_EQ(code, 1);
    // This is an assertion and not an expectation because the next line dereferences the recorded
    // argument, which needs a call to have happened.
    ASSERT_EQ(backend.Calls(sc_if_set_ipc_cfg), 1u);
    EXPECT_EQ(backend.LastArg(sc_if_set_ipc_cfg, 0)->number, 2);
    const auto saved = backend.LastInput<IpcChannelParam>(sc_if_set_ipc_cfg, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Field(saved->address, sizeof saved->address), "10.1.2.3");
    EXPECT_EQ(saved->protocol, 1);  // the camera's own (ONVIF), kept
    EXPECT_EQ(saved->port, 8080);
    EXPECT_EQ(saved->channel, 3);
    EXPECT_EQ(saved->transport, 6);
    EXPECT_EQ(Field(saved->user, sizeof saved->user), "operator");
    EXPECT_EQ(Field(saved->password, sizeof saved->password), "Oper12345");
    EXPECT_EQ(saved->flag, 0);
    EXPECT_EQ(saved->add_type, 1);
    EXPECT_EQ(Field(backend.records().ipc[1].address, 64), "10.1.2.3");
}

// Each refusal: the field's hint, the focus back on it, nothing stored.
TEST_F(CameraDialogs, EditRefusesBadInputAndStoresNothing) {
    // One wrong entry per case. A null section and key mean that only the presence of a hint is
    // checked, not its wording; with a key, the caption it names must be among the texts told.
    struct Case {
        const char* what;
        int protocol;  // chosen first when not 0
        int field;
        const char* text;
        const char* section;
        const char* key;  // the caption told
    };
    // Each text just misses a rule: ports must lie above 0 and within 65535, a dotted address
    // needs four numbers, and the device id has 19 digits where the default id shown by the add
    // dialog has 20.
    const Case cases[] = {
        {"port 0", 0, IPCSET_PORT, "0", nullptr, nullptr},
        {"port 70000", 0, IPCSET_PORT, "70000", nullptr, nullptr},
        {"an address of three numbers", 0, IPCSET_ADDRESS, "192.168.1", nullptr, nullptr},
        {"an empty address", 0, IPCSET_ADDRESS, "", nullptr, nullptr},
        {"a device id of 19 digits", 37, IPCSET_DEVICEID, "3402000000132000000", "commons", "sip_serverid_err"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new back end for each case keeps the records and call counts of one case out of the
        // next.
        FixtureBackend backend;
        const IpcChannelParam before = backend.records().ipc[0];
        OnDialog([](HWND owner) { return gui_ipcameraset_open(1, owner); }, [&](HWND dlg) {
            if (c.protocol) Choose(dlg, IPCSET_PROTOCOL, c.protocol);
            Type(dlg, c.field, c.text);
            // Inside this lambda, before is the focused control, not the copy of the record that
            // bears the same name outside. It is read after the typing, so that only the OK
            // command can account for a change of focus.
            const HWND before = GetFocusChild(dlg);
            const std::vector<std::string> told = Told(dlg, IPCSET_OK);
            EXPECT_FALSE(told.empty()) << "a hint is shown";
            if (c.key) {
                EXPECT_TRUE(Says(told, gui_res_caption(c.section, c.key)));
            }
            EXPECT_TRUE(mg_IsWindow(dlg)) << "the dialog stays open";
            // The key is tested for null first, since a std::string cannot be built from a null
            // pointer.
            if (c.key && std::string(c.key) == "sip_serverid_err") {
                EXPECT_EQ(GetFocusChild(dlg), before) << "the device id's refusal leaves the focus where it was";
            } else {
                EXPECT_TRUE(Focused(dlg, c.field)) << "the focus is back on the field";
            }
        });
        // Comparing the whole record byte by byte also catches a change to a field other than the
        // one typed wrongly.
        EXPECT_EQ(std::memcmp(&backend.records().ipc[0], &before, sizeof before), 0) << "nothing stored";
    }
}

// The back end's device-id refusal for a camera of another protocol: the
// hidden id field must not take the focus.
TEST_F(CameraDialogs, EditKeepsTheFocusOnTheBackEndsDeviceIdRefusal) {
    FixtureBackend backend;
    // The forced result makes the refusal come from the back end after the dialog's own checks
    // have passed, unlike the 19 digit case, which the dialog can judge by itself.
    backend.SetResult(sc_if_set_ipc_cfg, 0x2001FF);
    OnDialog([](HWND owner) { return gui_ipcameraset_open(1, owner); }, [&](HWND dlg) {
        Type(dlg, IPCSET_ADDRESS, "10.1.2.3");
        // The focus is set on a known visible field first; otherwise there would be nothing
        // definite to compare it with after the refusal.
        SetFocusChild(gui_sheet_ctrl(dlg, IPCSET_PORT));
        const std::vector<std::string> told = Told(dlg, IPCSET_OK);
        EXPECT_TRUE(Says(told, gui_res_caption("commons", "sip_serverid_err")));
        EXPECT_TRUE(Focused(dlg, IPCSET_PORT));
    });
}

TEST_F(CameraDialogs, TheChannelNumberIsAPlainTopAlignedLabel) {
    FixtureBackend backend;
    OnDialog([](HWND owner) { return gui_ipcameraset_open(1, owner); }, [](HWND dlg) {
        // (The label class adds its notify bit itself.)
        EXPECT_EQ(GetWindowStyle(gui_sheet_ctrl(dlg, IPCSET_CHANNEL)) & ~SS_NOTIFY, 0x48000000u);
        // The port's caption differs from the channel label by the bits 0x402, so this line makes
        // sure that the plain style belongs to the channel label and is not shared by the
        // captions.
        EXPECT_EQ(GetWindowStyle(gui_sheet_ctrl(dlg, gui_caption_id(IPCSET_PORT))) & ~SS_NOTIFY, 0x48000402u);
    });
}

TEST_F(CameraDialogs, AddDialogClosesOnCancel) {
    FixtureBackend backend;
    // Starts as true, so the test passes only if the body really ran and found the window gone.
    bool open = true;
    OnDialog(gui_addipccustomwin_open, [&](HWND dlg) {
        Command(dlg, IDCANCEL);
        // Messages still pending after the cancel are handled before the window is looked up.
        Pump();
        open = mg_IsWindow(dlg);
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(backend.Calls(sc_add_ipc), 0u) << "nothing added";
}

// Walks one dialog through three protocols in a row: 37 swaps the address for the device id and
// locks the login, 1 has to undo that, and 128 locks the port and transport instead. The order
// matters, as the step back to 1 shows that nothing of 37 lingers.
TEST_F(CameraDialogs, GbProtocolShowsTheDeviceIdAndLocksTheLogin) {
    FixtureBackend backend;
    OnDialog(gui_addipccustomwin_open, [](HWND dlg) {
        EXPECT_EQ(Text(dlg, ADDIPC_PORT), "8000");
        EXPECT_EQ(Text(dlg, ADDIPC_USER), "admin");
        Choose(dlg, ADDIPC_PROTOCOL, 37);
        EXPECT_EQ(Text(dlg, ADDIPC_DEVICEID), "34020000001320000001");
        EXPECT_TRUE(GetWindowStyle(gui_sheet_ctrl(dlg, ADDIPC_DEVICEID)) & STYLE_VISIBLE);
        EXPECT_FALSE(GetWindowStyle(gui_sheet_ctrl(dlg, ADDIPC_ADDRESS)) & STYLE_VISIBLE);
        EXPECT_FALSE(Enabled(dlg, ADDIPC_USER));
        EXPECT_FALSE(Enabled(dlg, ADDIPC_PASSWORD));
        Choose(dlg, ADDIPC_PROTOCOL, 1);
        EXPECT_TRUE(GetWindowStyle(gui_sheet_ctrl(dlg, ADDIPC_ADDRESS)) & STYLE_VISIBLE);
        EXPECT_TRUE(Enabled(dlg, ADDIPC_USER));
        // A custom protocol takes its port and transport from its record.
        Choose(dlg, ADDIPC_PROTOCOL, 128);
        EXPECT_FALSE(Enabled(dlg, ADDIPC_PORT));
        EXPECT_FALSE(Enabled(dlg, ADDIPC_TRANSPORT));
        EXPECT_EQ(Text(dlg, ADDIPC_PORT), "554");
    });
}

TEST_F(CameraDialogs, AddStoresOnTheFirstFreeChannel) {
    FixtureBackend backend;
    // Bit n of the word stands for channel n + 1, and a set bit means taken. Clearing bits 4 and 6
    // leaves two channels to pick from, so the expected 5 shows that the lower one wins.
    backend.Edit([](FixtureRecords& r) { r.dev_channels.word[0] &= ~(1u << 4 | 1u << 6); });  // 5 and 7 free
    OnDialog(gui_addipccustomwin_open, [](HWND dlg) {
        Type(dlg, ADDIPC_ADDRESS, "cam9.example.com");
        Type(dlg, ADDIPC_PORT, "8001");
        Choose(dlg, ADDIPC_TRANSPORT, 5);
        Type(dlg, ADDIPC_USER, "viewer");
        Type(dlg, ADDIPC_PASSWORD, "View12345");
        Command(dlg, ADDIPC_ADD_CONTINUE);
        EXPECT_TRUE(mg_IsWindow(dlg)) << "add and continue keeps the dialog open";
    });
    ASSERT_EQ(backend.Calls(sc_add_ipc), 1u);
    EXPECT_EQ(backend.LastArg(sc_add_ipc, 1)->number, 5);
    const auto added = backend.LastInput<IpcChannelParam>(sc_add_ipc, 0);
    ASSERT_TRUE(added);
    EXPECT_EQ(Field(added->address, sizeof added->address), "cam9.example.com");
    EXPECT_EQ(added->protocol, 1);
    EXPECT_EQ(added->port, 8001);
    EXPECT_EQ(added->transport, 5);
    EXPECT_EQ(Field(added->user, sizeof added->user), "viewer");
    EXPECT_EQ(Field(added->password, sizeof added->password), "View12345");
    EXPECT_EQ(added->add_type, 1);
    // Channel 5 is record 4, so the camera also landed in the right slot of the fixture.
    EXPECT_EQ(Field(backend.records().ipc[4].address, 64), "cam9.example.com");
}

// The fields fill their record's fields to the last byte: what the edit
// took is what is stored, in the edit and the add dialogs alike.
TEST_F(CameraDialogs, FieldsTypedToTheirFullLengthAreStoredWhole) {
    // The lengths add up to the exact field sizes: 60 + 4 = 64 for the address, 32 for the user
    // and 4 + 12 = 16 for the password. The three assertions below stop the test if the record's
    // fields change size, since the texts would then no longer fill them.
    const std::string address = std::string(60, 'c') + ".com", user(32, 'u'), password = "Pass" + std::string(12, '7');
    ASSERT_EQ(address.size(), sizeof IpcChannelParam{}.address);
    ASSERT_EQ(user.size(), sizeof IpcChannelParam{}.user);
    ASSERT_EQ(password.size(), sizeof IpcChannelParam{}.password);
    const auto fill = [&](HWND dlg, int addressId, int userId, int passwordId) {
        // One more character each: the edit refuses it.
        Type(dlg, addressId, (address + "x").c_str());
        Type(dlg, userId, (user + "x").c_str());
        Type(dlg, passwordId, (password + "x").c_str());
        // Reading 64 characters back after 65 were set shows that the edit itself cut the text,
        // before any save.
        EXPECT_EQ(Text(dlg, addressId), address);
    };
    FixtureBackend backend;
    backend.records().channel = 2;
    backend.Edit([](FixtureRecords& r) { r.dev_channels.word[0] &= ~(1u << 4); });  // 5 free
    OnDialog([](HWND owner) { return gui_ipcameraset_open(2, owner); }, [&](HWND dlg) {
        fill(dlg, IPCSET_ADDRESS, IPCSET_USER, IPCSET_PASSWORD);
        Command(dlg, IPCSET_OK);
    });
    // The add dialog runs against the same back end after the edit. The two saves use different
    // calls, so each one's last input can still be fetched afterwards.
    OnDialog(gui_addipccustomwin_open, [&](HWND dlg) {
        fill(dlg, ADDIPC_ADDRESS, ADDIPC_USER, ADDIPC_PASSWORD);
        Command(dlg, ADDIPC_ADD_CONTINUE);
    });
    const auto saved = backend.LastInput<IpcChannelParam>(sc_if_set_ipc_cfg, 1);
    const auto added = backend.LastInput<IpcChannelParam>(sc_add_ipc, 0);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(added);
    for (const IpcChannelParam* stored : {&*saved, &*added}) {
        EXPECT_EQ(Field(stored->address, sizeof stored->address), address);
        EXPECT_EQ(Field(stored->user, sizeof stored->user), user);
        EXPECT_EQ(Field(stored->password, sizeof stored->password), password);
    }
}

// The fixture starts with every channel taken, which is the full recorder of the first case. The
// other cases free channel 9, so that their refusal can only come from the field.
TEST_F(CameraDialogs, AddRefusesBadInputAndAFullRecorder) {
    struct Case {
        const char* what;
        bool full;
        int field;
        const char* text;
        const char* key;  // of "commons", when the hint is one
    };
    const Case cases[] = {
        {"every channel taken", true, ADDIPC_ADDRESS, "192.168.1.80", "addmax_hint"},
        {"a bad address", false, ADDIPC_ADDRESS, "192.168.1.800", nullptr},
        {"port 0", false, ADDIPC_PORT, "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureBackend backend;
        if (!c.full) backend.Edit([](FixtureRecords& r) { r.dev_channels.word[0] &= ~(1u << 8); });
        OnDialog(gui_addipccustomwin_open, [&](HWND dlg) {
            // A valid address goes in first, so that in the port case the port is the only thing
            // wrong. The address cases then overwrite it.
            Type(dlg, ADDIPC_ADDRESS, "192.168.1.80");
            Type(dlg, c.field, c.text);
            const std::vector<std::string> told = Told(dlg, ADDIPC_ADD);
            EXPECT_FALSE(told.empty());
            if (c.key) {
                EXPECT_TRUE(Says(told, gui_res_caption("commons", c.key)));
            }
            EXPECT_TRUE(mg_IsWindow(dlg));
            if (!c.full) {
                EXPECT_TRUE(Focused(dlg, c.field));
            }
        });
        // Record 8 belongs to channel 9, the one that was freed. Its port is 80 in the fixture,
        // while the dialog would have stored 8000 or the typed 0, so an add would show here.
        EXPECT_EQ(backend.records().ipc[8].port, 80) << "nothing stored";
        // The bit test counts only when the case is not the full one, where bit 8 is set from the
        // start.
        EXPECT_FALSE(backend.records().dev_channels.word[0] & (1u << 8) && !c.full) << "no channel taken";
        if (c.full) {
            EXPECT_EQ(backend.Calls(sc_add_ipc), 0u) << "refused before any field is read";
        }
    }
}

TEST_F(CameraDialogs, SipServerHandsItsFieldsToTheBackEnd) {
    FixtureBackend backend;
    OnDialog(gui_sip_server_open, [](HWND dlg) {
        EXPECT_EQ(Text(dlg, SIP_SERVERIP), "34020000002000000001");
        EXPECT_FALSE(Enabled(dlg, SIP_APPLY)) << "Apply waits for a change";
        Type(dlg, SIP_PORT, "5061");
        // The change notification is sent by hand after the text is set, since it is what makes
        // the dialog enable Apply.
        Command(dlg, SIP_PORT, SLEDIT_N_UPDATE);
        EXPECT_TRUE(Enabled(dlg, SIP_APPLY));
        Command(dlg, SIP_APPLY);
        EXPECT_FALSE(Enabled(dlg, SIP_APPLY));
    });
    const auto saved = backend.LastInput<SipServerCfg>(sc_if_set_sip_cfg);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->port, 5061);
    // The heartbeat values, the auto add flag and the server id were not touched, so they must
    // come back as the dialog loaded them and not as zeros.
    EXPECT_EQ(saved->heartbeat_period, 60);
    EXPECT_EQ(saved->heartbeat_count, 3);
    EXPECT_EQ(saved->auto_add, 1u);
    EXPECT_EQ(Field(saved->server_id, sizeof saved->server_id), "34020000002000000001");
}

// A save the back end refuses is said, and Apply stays armed for another try.
TEST_F(CameraDialogs, SipServerSaysAFailedSaveAndKeepsApply) {
    FixtureBackend backend;
    backend.SetResult(sc_if_set_sip_cfg, -7);
    OnDialog(gui_sip_server_open, [](HWND dlg) {
        Type(dlg, SIP_PORT, "5061");
        Command(dlg, SIP_PORT, SLEDIT_N_UPDATE);
        EXPECT_TRUE(Says(Told(dlg, SIP_APPLY), "Saving failed (error -7)."));
        EXPECT_TRUE(Enabled(dlg, SIP_APPLY));
    });
    // A single call shows that the refused save was not repeated by the dialog itself.
    EXPECT_EQ(backend.Calls(sc_if_set_sip_cfg), 1u);
}

TEST_F(CameraDialogs, ProtocolManagerKeepsEditsAndRefusesATakenName) {
    FixtureBackend backend;
    OnDialog(gui_managefac_open, [](HWND dlg) {
        // The title counts protocols from 1, while the box's values and g_custom_proto_cur count
        // from 0: " 1" is value 0.
        EXPECT_EQ(Text(dlg, MANAGEFAC_NO), std::string(gui_res_caption("managefac", "custom_fac_title")) + " 1");
        EXPECT_FALSE(Enabled(dlg, MANAGEFAC_ENABLE_MAIN)) << "the main stream is always on";
        // Unticking the sub stream disables its fields.
        mg_SendMessage(gui_sheet_ctrl(dlg, MANAGEFAC_ENABLE_SUB), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        Command(dlg, MANAGEFAC_ENABLE_SUB);
        for (int id : {MANAGEFAC_TYPE_SUB, MANAGEFAC_PROTOCOL_SUB, MANAGEFAC_PORT_SUB, MANAGEFAC_PATH_SUB})
            EXPECT_FALSE(Enabled(dlg, id));
        // Protocol 1's edit survives a switch to 2 and back.
        Type(dlg, MANAGEFAC_PATH_MAIN, "/stream/one");
        // Leaving a protocol puts its fields into the cache, and coming back fills them from
        // there, which is how the path typed above is found again after the return to 0.
        Choose(dlg, MANAGEFAC_NO, 1);
        EXPECT_EQ(g_custom_proto_cur, 1);
        // (The test back end answers every protocol with the first one's
        // record: the second is given a name of its own.)
        Type(dlg, MANAGEFAC_NAME, "Second");
        Choose(dlg, MANAGEFAC_NO, 0);
        EXPECT_EQ(g_custom_proto_cur, 0);
        EXPECT_EQ(Text(dlg, MANAGEFAC_PATH_MAIN), "/stream/one");
        // "Custom 2" is protocol 129's name.
        Type(dlg, MANAGEFAC_NAME, "Custom 2");
        const std::vector<std::string> told = Told(dlg, MANAGEFAC_APPLY);
        EXPECT_TRUE(Says(told, gui_res_caption("managefac", "err_name_confict")));
        EXPECT_TRUE(Focused(dlg, MANAGEFAC_NAME));
        EXPECT_TRUE(mg_IsWindow(dlg));
    });
    // Neither the two switches nor the refused Apply may reach the back end; edits live in the
    // cache until a save goes through.
    EXPECT_EQ(backend.records().custom_proto_saves, 0);
}

// The current protocol chosen again is checked and saved into the cache
// like any other choice: a taken name is refused there and then.
TEST_F(CameraDialogs, ProtocolManagerTakesTheCurrentProtocolChosenAgain) {
    FixtureBackend backend;
    OnDialog(gui_managefac_open, [](HWND dlg) {
        Type(dlg, MANAGEFAC_NAME, "Custom 2");  // protocol 129's name
        std::vector<std::string> told;
        // The answer is armed by hand and not through Told, because here the box is opened by the
        // choice in the combo box and not by a plain command.
        InsideWhen([dlg] { return mg_GetActiveWindow() != dlg; }, [&told] { told = AnswerActiveBox(IDOK); }, 3,
                   false);
        Choose(dlg, MANAGEFAC_NO, g_custom_proto_cur);
        EXPECT_TRUE(Says(told, gui_res_caption("managefac", "err_name_confict")));
        Type(dlg, MANAGEFAC_NAME, "Mine");
        // No answer is armed this time: "Mine" is not taken, so the choice must go through without
        // a message box.
        Choose(dlg, MANAGEFAC_NO, g_custom_proto_cur);
        EXPECT_EQ(Text(dlg, MANAGEFAC_NAME), "Mine") << "shown again from the cache";
        EXPECT_TRUE(Enabled(dlg, MANAGEFAC_APPLY));
    });
}

// The manager's own command codes: 4097 and 4098 save, the answer 1 of a
// message box is not one of them; the sub stream box acts on any code.
TEST_F(CameraDialogs, ProtocolManagerAnswersItsOwnCommands) {
    FixtureBackend backend;
    OnDialog(gui_managefac_open, [&backend](HWND dlg) {
        mg_SendMessage(gui_sheet_ctrl(dlg, MANAGEFAC_ENABLE_SUB), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        // A double click code takes the place of the usual click, and the sub stream's fields must
        // still follow the box.
        Command(dlg, MANAGEFAC_ENABLE_SUB, BUTTON_N_DOUBLECLICK);
        for (int id : {MANAGEFAC_TYPE_SUB, MANAGEFAC_PROTOCOL_SUB, MANAGEFAC_PORT_SUB, MANAGEFAC_PATH_SUB})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        Type(dlg, MANAGEFAC_NAME, "Mine");
        // IDOK is 1, the same number a message box answers with, so a manager that took it as a
        // command would save and close here.
        Command(dlg, IDOK);
        EXPECT_TRUE(mg_IsWindow(dlg)) << "1 is no command of the manager's";
        EXPECT_EQ(backend.records().custom_proto_saves, 0);
        Command(dlg, 4097);
    });
    EXPECT_EQ(backend.records().custom_proto_saves, 1) << "4097 saves and closes";
}

// Every control of the camera dialogs carries the style words it is made
// with.
TEST_F(CameraDialogs, ControlsCarryTheirPrintedStyles) {
    FixtureBackend backend;
    OnDialog([](HWND owner) { return gui_ipcameraset_open(1, owner); }, [](HWND dlg) {
        ExpectPrintedStyles(dlg, {{19264, 0x48000000, kExUnchecked, SS_NOTIFY},
                                  {19266, 0x40000004},
                                  {19274, 0x40000100},
                                  {19267, 0x4800000B},
                                  {19268, 0x48000200},
                                  {19269, 0x4800000B},
                                  {19270, 0x4800000B},
                                  {19271, 0x48000000},
                                  {19272, 0x48000020},
                                  {19266 + 256, 0x40000402, kExUnchecked, SS_NOTIFY},
                                  {19274 + 256, 0x40000402, kExUnchecked, SS_NOTIFY},
                                  {19267 + 256, 0x48000402, kExUnchecked, SS_NOTIFY},
                                  {19271 + 256, 0x48000402, kExUnchecked, SS_NOTIFY}});
    });
    OnDialog(gui_addipccustomwin_open, [](HWND dlg) {
        ExpectPrintedStyles(dlg, {{12560, 0x48000004},
                                  {12561, 0x40000100},
                                  {12562, 0x4800000B},
                                  {12563, 0x48000200},
                                  {12564, 0x4800000B},
                                  {12565, 0x48000000},
                                  {12566, 0x48000020},
                                  {12816, 0x48000402, kExUnchecked, SS_NOTIFY},
                                  {12822, 0x48000402, kExUnchecked, SS_NOTIFY}});
    });
    OnDialog(gui_sip_server_open, [](HWND dlg) {
        ExpectPrintedStyles(dlg, {{16640, 0x48000402, kExUnchecked, SS_NOTIFY},
                                  {16645, 0x48000402, kExUnchecked, SS_NOTIFY},
                                  {16384, 0x48000100, 0xF00000},
                                  {16385, 0x48000200, 0xF00000},
                                  {16386, 0x48000020, 0xF00000},
                                  {16387, 0x48000200, 0xF00000},
                                  {16388, 0x48000200, 0xF00000},
                                  {16389, 0x48000003, 0xF00020}});
    });
    OnDialog(gui_managefac_open, [](HWND dlg) {
        ExpectPrintedStyles(dlg, {{20752, 0x48000402, 32, SS_NOTIFY},
                                  {20496, 0x4800000B, 0},
                                  {20753, 0x48000402, 32, SS_NOTIFY},
                                  {20497, 0x48000000, 0},
                                  {20498, 0x48000502, 32, SS_NOTIFY},
                                  {20502, 0x48000502, 32, SS_NOTIFY},
                                  {20503, 0x48000003, 32},
                                  {20504, 0x4800000B, 0},
                                  {20505, 0x4800000B, 0},
                                  {20506, 0x48000200, 0},
                                  {20507, 0x48000100, 0},
                                  {20508, 0x48000003, 32},
                                  {20509, 0x4800000B, 0},
                                  {20512, 0x48000100, 0},
                                  {20513, 0x48000000, 0xF00020, SS_NOTIFY}});
    });
}

// This dialog takes its input from globals and hands its result back through one, so no back end
// is set up. Bit n again stands for channel n + 1: 0x4 is bit 2, channel 3.
TEST_F(CameraDialogs, ChannelNumbersComeBackAsAMask) {
    g_channo_count = 7;
    g_channo_used_mask = 0x4;  // channel 3 in use
    OnDialog([](HWND owner) { return gui_channoset_open(0, 1, owner); }, [](HWND dlg) {
        const HWND list = gui_sheet_ctrl(dlg, CHANNO_SCROLL);
        // The boxes live inside the scroll window, so they are fetched from it by message and not
        // with gui_sheet_ctrl as the dialog's direct controls are.
        auto box = [list](int id) {
            return static_cast<HWND>(mg_SendMessage(list, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
        };
        EXPECT_FALSE(mg_IsWindowEnabled(box(CHANNO_FIRST + 2))) << "a channel in use cannot be unticked";
        // Two rows: six boxes and one.
        Rect first{}, seventh{};
        // With six boxes to a row, the seventh opens the second row: the same left edge as the
        // first, but further down.
        mg_GetWindowRect(box(CHANNO_FIRST), &first);
        mg_GetWindowRect(box(CHANNO_FIRST + 6), &seventh);
        EXPECT_EQ(seventh.left, first.left);
        EXPECT_GT(seventh.top, first.top);
        // Unticking one box unticks the select-all box.
        mg_SendMessage(box(CHANNO_FIRST + 4), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        // A click on a box inside the container reaches the dialog as MSG_CONTAINER_COMMAND and
        // not as MSG_COMMAND, so the Command helper does not fit here.
        mg_SendMessage(dlg, MSG_CONTAINER_COMMAND, CHANNO_FIRST + 4, 0);
        EXPECT_FALSE(mg_SendMessage(box(CHANNO_ALL), BUTTON_GETCHECK, 0, 0) & BST_CHECKED);
        Command(dlg, CHANNO_OK);
    });
    // All seven channels make 0x7F; without channel 5, bit 4 or 0x10, that leaves 0x6F.
    EXPECT_EQ(g_channo_result, 0x6Fu) << "channels 1-4, 6, 7; 3 among them";
    // The result still holds 0x6F from the first run, so the 0 below shows that cancelling clears
    // it and does not just leave it alone.
    OnDialog([](HWND owner) { return gui_channoset_open(0, 1, owner); }, [](HWND dlg) { Command(dlg, IDCANCEL); });
    EXPECT_EQ(g_channo_result, 0u) << "cancel hands back nothing";
}

}  // namespace
