// The camera stores' checks of what a user typed.
#include "backend/ipc_param_check.h"

#include <cctype>
#include <cstring>

namespace {

// A plain range test also takes negative char values, which std::isdigit does not accept.
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The bounded length of a fixed text field.
size_t Length(const char* text, size_t field) { return strnlen(text, field); }

bool MaskValid(const char* text) {
    // Passing this test bounds the parsing below: exactly four numbers, each at most 255.
    if (!sc_ipv4_text_valid(text) && std::strcmp(text, "0.0.0.0") != 0) return false;
    unsigned parts[4] = {};
    const char* p = text;
    for (unsigned& part : parts) {
        part = 0;
        while (Digit(*p)) part = part * 10 + static_cast<unsigned>(*p++ - '0');
        if (*p == '.') p++;
    }
    const uint32_t mask = parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3];
    // A mask is a run of ones from the top: its complement plus one is a power of two.
    const uint32_t rest = ~mask;
    return mask != 0 && (rest & (rest + 1)) == 0;
}

}  // namespace

int sc_ipv4_text_valid(const char* text) {
    if (!text) return 0;
    int parts = 0;
    bool nonZero = false;
    const char* p = text;
    while (parts < 4) {
        int digits = 0, value = 0;
        while (Digit(*p) && digits < 4) value = value * 10 + (*p++ - '0'), digits++;
        // The loop above stops after a fourth digit, which keeps value small and lets this line
        // refuse the number. Leading zeros are read as decimal: 010 is 10.
        if (digits == 0 || digits > 3 || value > 255) return 0;
        nonZero = nonZero || value != 0;
        parts++;
        if (parts < 4 && *p++ != '.') return 0;
    }
    return *p == '\0' && nonZero ? 1 : 0;
}

int sc_host_text_valid(const char* text) {
    if (!text || !*text) return 0;
    bool letter = false;
    size_t label = 0;
    char last = '.';
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '.') {
            if (label == 0 || last == '-') return 0;
            label = 0;
        } else if (std::isalnum(c) || c == '-') {
            if (c == '-' && label == 0) return 0;
            letter = letter || std::isalpha(c);
            label++;
        } else {
            return 0;
        }
        last = static_cast<char>(c);
    }
    return letter && label > 0 && last != '-' ? 1 : 0;
}

int sc_devid_text_valid(const char* text) {
    if (!text) return 0;
    // The terminator is not a digit, so a shorter text ends the loop before anything past it is
    // read.
    for (int i = 0; i < 20; i++)
        if (!Digit(text[i])) return 0;
    return text[20] == '\0' || text[20] == '(' ? 1 : 0;
}

int sc_ipc_param_check(const IpcChannelParam* param) {
    if (!param) return -1;
    // The extra zero byte terminates an address that fills its whole field.
    char address[sizeof param->address + 1] = {};
    std::memcpy(address, param->address, Length(param->address, sizeof param->address));
    if (param->protocol == IPC_PROTOCOL_GB28181) {
        if (!sc_devid_text_valid(address)) return IPC_ERR_DEVID;
    } else if (!sc_ipv4_text_valid(address) && !sc_host_text_valid(address)) {
        return IPC_ERR_ADDRESS;
    }
    const bool portOwn = param->protocol == IPC_PROTOCOL_FIXED_PORT || param->protocol >= CUSTOM_PROTO_FIRST_ID;
    if (!portOwn && (param->port < 1 || param->port > 65535)) return IPC_ERR_PORT;
    return 0;
}

int sc_trov_net_check(const TrovNetParam* param) {
    if (!param) return -1;
    char address[sizeof param->address + 1] = {};
    std::memcpy(address, param->address, Length(param->address, sizeof param->address));
    char mask[sizeof param->mask + 1] = {};
    std::memcpy(mask, param->mask, Length(param->mask, sizeof param->mask));
    // Unlike sc_ipc_param_check, this takes no host names, only a dotted address or a device id.
    const bool addressOk = param->protocol == IPC_PROTOCOL_GB28181 ? sc_devid_text_valid(address) != 0
                                                                   : sc_ipv4_text_valid(address) != 0;
    if (!addressOk) return 0x2000D0;
    if (param->protocol != IPC_PROTOCOL_GB28181 && !MaskValid(mask)) return 0x2000D4;
    // Port 1999 is refused for protocol 1 and accepted for the others; here no protocol skips the
    // port check.
    const int low = param->protocol == 1 ? 2000 : 1;
    if (param->port < low || param->port > 65535) return -4;
    return 0;
}
