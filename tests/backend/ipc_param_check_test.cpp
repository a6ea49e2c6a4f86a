// The camera stores' checks of typed addresses, device ids, ports and
// masks, and what the simulated device answers once they pass.
#include "backend/ipc_param_check.h"
#include "backend/sc_interface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// strncpy pads the rest of the field with zeros but adds no terminator when the text fills it, so
// addresses given here must be shorter than the field.
IpcChannelParam Camera(const char* address, int protocol, int port) {
    IpcChannelParam p{};
    std::strncpy(p.address, address, sizeof p.address);
    p.protocol = static_cast<uint16_t>(protocol);
    p.port = port;
    return p;
}

TEST(IpcParamCheck, RefusesWhatAUserMisTypes) {
    // Protocol 37 takes a device id of exactly 20 digits, with or without a name in parentheses,
    // in place of an address; 19 or 21 digits or a letter give IPC_ERR_DEVID. For protocol 1 the
    // port must lie in 1 to 65535.
    const struct {
        const char* address;
        int protocol, port, answer;
    } cases[] = {
        {"192.168.1.64", 1, 80, 0},
        {"cam-7.example.com", 1, 8000, 0},
        {"", 1, 80, IPC_ERR_ADDRESS},
        {"192.168.1", 1, 80, IPC_ERR_ADDRESS},
        {"192.168.1.300", 1, 80, IPC_ERR_ADDRESS},
        {"0.0.0.0", 1, 80, IPC_ERR_ADDRESS},
        {"cam .example.com", 1, 80, IPC_ERR_ADDRESS},
        {"-cam.example.com", 1, 80, IPC_ERR_ADDRESS},
        {"192.168.1.64", 1, 0, IPC_ERR_PORT},
        {"192.168.1.64", 1, 65536, IPC_ERR_PORT},
        {"192.168.1.64", 1, 65535, 0},
        {"192.168.1.64", 14, 0, 0},   // the port is the protocol's own
        {"192.168.1.64", 130, 0, 0},  // a custom protocol's too
        {"34020000001320000001", 37, 5060, 0},
        {"34020000001320000001(Gate)", 37, 5060, 0},
        {"3402000000132000000", 37, 5060, IPC_ERR_DEVID},
        {"340200000013200000012", 37, 5060, IPC_ERR_DEVID},
        {"3402000000132000000A", 37, 5060, IPC_ERR_DEVID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " protocol " + std::to_string(c.protocol));
        const IpcChannelParam p = Camera(c.address, c.protocol, c.port);
        EXPECT_EQ(sc_ipc_param_check(&p), c.answer);
    }
    EXPECT_EQ(sc_ipc_param_check(nullptr), -1);
}

TEST(IpcParamCheck, FoundDeviceSettings) {
    const struct {
        const char *address, *mask;
        int protocol, port, answer;
    } cases[] = {
        {"192.168.1.70", "255.255.255.0", 1, 8000, 0},
        {"192.168.1", "255.255.255.0", 1, 8000, 0x2000D0},
        {"192.168.1.70", "255.0.255.0", 1, 8000, 0x2000D4},
        {"192.168.1.70", "255.255.255.0", 1, 1999, -4},  // protocol 1 takes 2000..65535
        {"192.168.1.70", "255.255.255.0", 2, 1999, 0},
        {"34020000001320000007", "", 37, 5060, 0},
        {"3402000000132000000", "", 37, 5060, 0x2000D0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        TrovNetParam n{};
        std::strncpy(n.address, c.address, sizeof n.address);
        std::strncpy(n.mask, c.mask, sizeof n.mask);
        n.protocol = static_cast<uint16_t>(c.protocol);
        n.port = c.port;
        EXPECT_EQ(sc_trov_net_check(&n), c.answer);
    }
}

// The simulated device refuses bad input with the checks' codes and keeps
// no camera, finds no device and reaches none.
TEST(IpcParamCheck, TheSimulatedDeviceRefusesAndKeepsNothing) {
    IpcChannelParam bad = Camera("192.168.1.64", 1, 0);
    EXPECT_EQ(sc_if_set_ipc_cfg(1, &bad), IPC_ERR_PORT);
    EXPECT_EQ(sc_add_ipc(&bad, 1), IPC_ERR_PORT);
    IpcChannelParam good = Camera("192.168.1.64", 1, 80);
    // With a valid port the same camera passes the checks and gets the device's own refusal, -1,
    // for channels 1 and 17 alike.
    EXPECT_EQ(sc_if_set_ipc_cfg(1, &good), -1);
    EXPECT_EQ(sc_if_set_ipc_cfg(17, &good), -1);
    EXPECT_EQ(sc_add_ipc(&good, 1), -1);
    TrovDeviceInfo found[4];
    // Starts at 7, so the 0 below has to come from the search.
    int32_t count = 7;
    EXPECT_EQ(sc_lan_search(found, 4, &count), 0);
    EXPECT_EQ(count, 0);
    TrovNetParam net{};
    std::strncpy(net.address, "192.168.1.70", sizeof net.address);
    std::strncpy(net.mask, "255.255.255.0", sizeof net.mask);
    // Protocol 2 accepts ports below 2000, so port 80 gets past the checks and -2 comes from the
    // device.
    net.protocol = 2;
    net.port = 80;
    EXPECT_EQ(sc_trov_set_net(&net), -2);
    IpcProtoList list;
    // The call fails with -1, yet it must empty the first name, which would otherwise still start
    // with 0xAA.
    std::memset(&list, 0xAA, sizeof list);
    EXPECT_EQ(sc_get_ipc_proto_list(&list), -1);
    EXPECT_EQ(list.entry[0].name[0], 0);
}

}  // namespace
