// What the user sheets share: the checks of a typed user name against the
// table and a password with its confirmation (each sheet tells the
// refusals' codes with a table of ResultRow, message_hints.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/records_user.h"
#include "mg_types.h"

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
