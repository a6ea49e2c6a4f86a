// Back-end calls for the user table and logging in. Nobody can log in: the
// table holds "admin" without a password and the login always refuses.
#include "backend/sc_call_table.h"
#include "backend/sc_reply.h"

namespace {

// What a login hands to the service: the name and password, each bounded.
struct LoginRequest {
    char name[LOGIN_NAME_MAX + 1];
    char passwd[LOGIN_PASSWD_MAX + 1];
};

void CopyBounded(char* field, size_t max, const char* text) {
    const size_t n = strnlen(text, max);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

}  // namespace

int sc_if_get_user_cfg(UserTable* table) {
    SC_ROUTE(sc_if_get_user_cfg, table);
    if (!table) return -1;
    UserTable reply{};
    ScCopyText(reply.user[0].name, sizeof reply.user[0].name, "admin");
    reply.user[0].level = 2;
    ScReply(table, reply);
    return -1;
}

int sc_if_set_user_cfg(const UserTable* table) {
    SC_ROUTE(sc_if_set_user_cfg, table);
    return -1;
}

int sc_user_login(int32_t* handle, const char* name, const char* passwd) {
    SC_ROUTE(sc_user_login, handle, name, passwd);
    if (!handle || !name || !passwd) return -1;
    LoginRequest request{};
    CopyBounded(request.name, LOGIN_NAME_MAX, name);
    CopyBounded(request.passwd, LOGIN_PASSWD_MAX, passwd);
    *handle = 0;
    return -1;
}

int sc_get_passwd_level(const char* name, const char* passwd, int32_t* level) {
    SC_ROUTE(sc_get_passwd_level, name, passwd, level);
    if (!name || !passwd || !level) return -1;
    *level = 1;
    return 1;
}

int sc_check_user_name(const char* name) {
    SC_ROUTE(sc_check_user_name, name);
    return -1;  // every new name is refused
}

int sc_get_default_rights(UserRecord* user) {
    SC_ROUTE(sc_get_default_rights, user);
    if (user) {
        std::memset(reinterpret_cast<unsigned char*>(user) + USER_RIGHTS_OFFSET, 0,
                    sizeof(UserRecord) - USER_RIGHTS_OFFSET);
    }
    return -1;
}

int sc_check_reset_code(const char* code) {
    SC_ROUTE(sc_check_reset_code, code);
    // Every code is accepted; a real check would read at most
    // RESET_CODE_MAX bytes of it.
    return code ? 0 : -1;
}

int sc_unlock_verify(const UnlockVerifyRequest* request, int32_t* handle) {
    SC_ROUTE(sc_unlock_verify, request, handle);
    // No pattern can be checked here: the unlock sheet counts it as refused.
    if (handle) *handle = 0;
    return -1;
}
