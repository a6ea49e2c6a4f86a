// The set-up wizard's password page: a new password for the administrator,
// its strength shown as it is typed, and the unlock pattern.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "mg_types.h"

enum WizardPasswdId {
    WIZARD_PASSWD_TITLE = 16416,
    WIZARD_PASSWD_OLD = 16417,
    WIZARD_PASSWD_CHANGE = 16418,
    WIZARD_PASSWD_NEW = 16419,
    WIZARD_PASSWD_LEVEL = 16420,
    WIZARD_PASSWD_STRENGTH = 16421,
    WIZARD_PASSWD_CONFIRM = 16422,
    WIZARD_PASSWD_PATTERN_TIP = 16423,
    WIZARD_PASSWD_PATTERN = 16424,
    WIZARD_PASSWD_SET_PATTERN = 16425,
    WIZARD_PASSWD_TIP_PICTURE = 16429,
    WIZARD_PASSWD_TIP = 16430,
    WIZARD_PASSWD_OLD_TITLE = 16673,
    WIZARD_PASSWD_CHANGE_TITLE = 16674,
    WIZARD_PASSWD_NEW_TITLE = 16675,
    WIZARD_PASSWD_CONFIRM_TITLE = 16678,
};

// An unlock pattern was drawn in the set-up (or the pattern box needs none).
extern int32_t g_wizard_pattern_set;

extern const SheetDef g_wizard_passwd_sheet;
LRESULT gui_wizard_passwd_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Stores the new password (and the unlock pattern with it) in user 0's
// record when the change box is ticked; a refusal says why and keeps the page.
void gui_wizard_passwd_save(HWND page, int id);
