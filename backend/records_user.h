// The user table: 32 users, user 0 the administrator.
#pragma once

#include <cstdint>

#include "backend/records_channels.h"

// The local and remote rights of a user as bits of one word; the user
// record carries it unchanged.
typedef uint32_t UserRightBits;

enum { USER_COUNT = 32, USER_CAMERA_RIGHTS = 9, USER_RIGHTS_OFFSET = 88 };

struct UserRecord {
    uint8_t reserved_0[4];
    uint8_t pattern_unlock;            // 4
    char name[32];                     // 5: empty = free slot
    char password[16];                 // 37
    uint8_t pattern[9];                // 53: nodes of the 3 x 3 grid
    uint8_t reserved_62;
    uint8_t mac[6];                    // 63
    uint8_t reserved_69[19];
    uint32_t rights_head;              // 88: start of the rights part
    UserRightBits rights;              // 92
    ChannelSet camera_rights[USER_CAMERA_RIGHTS];  // 96
    uint8_t level;                     // 384: 2 for the administrator
    uint8_t reserved_385[7];
};
static_assert(sizeof(UserRecord) == 392, "UserRecord is 392 bytes");

struct UserTable {
    UserRecord user[USER_COUNT];
};
static_assert(sizeof(UserTable) == 12544, "UserTable is 12,544 bytes");

// What the unlock sheet hands the back end to check a drawn pattern: the
// user, and the nodes as the digits "1".."9" in drawing order.
struct UnlockVerifyRequest {
    int32_t user;        // index in the user table
    int32_t output;      // the output the pattern was drawn on
    int32_t busy;        // 1 while a check runs
    char pattern[12];    // terminated
};
static_assert(sizeof(UnlockVerifyRequest) == 24, "UnlockVerifyRequest is 24 bytes");
