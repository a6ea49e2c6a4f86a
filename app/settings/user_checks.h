// What the user sheets share: the checks of a typed user name against the
// table, a password with its confirmation, and the table of a sheet's
// refusals (each code's message, the field emptied and the field focused).
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/records_user.h"
#include "mg_types.h"

// A refusal as a sheet tells it: the message key of the sheet's section,
// the box's style, the field emptied (0 none) and the field focused (0 none).
struct UserErrorRow {
    uint32_t code;
    const char* key;
    DWORD style;
    int emptied;
    int focused;
};

// The table's row of code in a box over sheet, or "savefailed_code" with
// the code for a code the table does not list.
void gui_user_show_error(HWND sheet, const char* section, const UserErrorRow* rows, size_t count, int code);
template <size_t N>
void gui_user_show_error(HWND sheet, const char* section, const UserErrorRow (&rows)[N], int code) {
    gui_user_show_error(sheet, section, rows, N, code);
}

// 0 when name may be user self's name in table: not empty, accepted by the
// back end's name check (a name self already has is not new to it), not
// "admin", "root" or only white space, and no other user's name begins
// with it; else the refusal's code.
int gui_user_name_check(const UserTable& table, int self, const char* name);

// The first free slot of the table, or -1.
int gui_user_free_slot(const UserTable& table);

// The user's name, terminated (the record's 32 bytes need not be).
void gui_user_name_of(const UserRecord& user, char (&out)[sizeof(UserRecord::name) + 1]);

// Puts a typed password into the record's 16 bytes, zero-padded.
void gui_user_set_password(UserRecord* user, const char* password);
