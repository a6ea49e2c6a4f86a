// The user sheets' shared checks and refusal messages.
#include "app/settings/user_checks.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/frame/main_window.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/settings/user_manage_page.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "outputs.h"

namespace {

bool OnlyBlanks(const char* text) {
    for (; *text; text++)
        if (!std::isspace(static_cast<unsigned char>(*text))) return false;
    return true;
}

}  // namespace

int gui_user_name_check(const UserTable& table, int self, const char* name) {
    if (!name || !name[0]) return USER_ERR_NAME_EMPTY;
    // The back end judges new names: a user keeping his own is not asked
    // about, as a check that refuses names in use would refuse him.
    const bool own = self >= 0 && self < USER_COUNT &&
                     std::strncmp(table.user[self].name, name, sizeof(UserRecord::name)) == 0;
    if (!own && sc_check_user_name(name) != 0) return USER_ERR_NAME_REFUSED;
    if (OnlyBlanks(name) || std::strcmp(name, "admin") == 0 || std::strcmp(name, "root") == 0)
        return USER_ERR_NAME_RESERVED;
    // A name that another user's name begins with would be ambiguous at the
    // login's list; free slots never match.
    const size_t length = strnlen(name, sizeof(UserRecord::name));
    for (int i = 0; i < USER_COUNT; i++) {
        if (i == self || !table.user[i].name[0]) continue;
        if (std::strncmp(table.user[i].name, name, length) == 0) return USER_ERR_NAME_USED;
    }
    return 0;
}

int gui_user_free_slot(const UserTable& table) {
    for (int i = 0; i < USER_COUNT; i++)
        if (!table.user[i].name[0]) return i;
    return -1;
}

void gui_user_name_of(const UserRecord& user, char (&out)[sizeof(UserRecord::name) + 1]) {
    std::snprintf(out, sizeof out, "%.*s", static_cast<int>(sizeof user.name), user.name);
}

void gui_user_set_password(UserRecord* user, const char* password) {
    std::memset(user->password, 0, sizeof user->password);
    std::memcpy(user->password, password, strnlen(password, sizeof user->password));
}

const OptionRow g_user_form_levels[2] = {{"low", 0}, {"middle", 1}};

bool gui_user_form_store(const SheetDef& def, HWND dialog, UserForm* form, int macId) {
    if (gui_sheet_store(def, dialog, form) != 0) return false;
    gui_ctrl_get_text(dialog, macId, form->mac, sizeof form->mac);
    return true;
}

void gui_user_form_end(HWND dialog, int result, void (*tell)(HWND dialog, int code)) {
    if (result == 0)
        mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
    else if (result != USER_FORM_REFUSED)
        tell(dialog, result);
}

void gui_user_set_level(UserRecord* user, uint8_t level) {
    user->level = level;
    sc_get_default_rights(user);
    user->level = level;
}

void gui_user_table_reread(HWND) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
}
