// What the user sheets share: the checks of a typed user name against the
// table and a password with its confirmation (each sheet tells the
// refusals' codes with a table of ResultRow, message_hints.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/kit/value_formats.h"
#include "backend/records_user.h"
#include "mg_types.h"

struct SheetDef;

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

// ---- the user add and modify dialogs' form
constexpr int USER_MAC_TEXT = 64;
// The MAC address box is read and set with the text verbs, which take an
// address box whole: the bound fields' reading asks the box its text's
// length first, which an address box answers for its current part alone.
struct UserForm {
    char name[sizeof(UserRecord::name) + 1];
    char password[sizeof(UserRecord::password) + 1];
    char confirm[sizeof(UserRecord::password) + 1];
    uint8_t level;
    char mac[USER_MAC_TEXT];
    uint8_t pattern_unlock;  // the administrator's pattern (the modify dialog)
};
// The levels the dialogs offer: no user is made "high" there.
extern const OptionRow g_user_form_levels[2];
// A check's result when a field's own hint was shown already.
constexpr int USER_FORM_REFUSED = -0x7FFFFFFF;

// The dialog's bound fields and its MAC box (macId) into form; false when a
// field refused (its hint shown, the focus on it).
bool gui_user_form_store(const SheetDef& def, HWND dialog, UserForm* form, int macId);
// OK's end: 0 closes the dialog; another result goes to the dialog's
// tell step (USER_FORM_REFUSED: told already).
void gui_user_form_end(HWND dialog, int result, void (*tell)(HWND dialog, int code));
// The user's level with that level's default rights (which come with a
// level of their own, so the level is set again after them).
void gui_user_set_level(UserRecord* user, uint8_t level);
// However a dialog ends, the shared table is read again.
void gui_user_table_reread(HWND dialog);
