// The creation words of every control: see created_words.h.
#include "app_support/created_words.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "resource.h"
#include "window.h"

namespace {

std::mutex g_lock;
std::unordered_map<HWND, std::pair<DWORD, DWORD>>& Words() {
    static auto* words = new std::unordered_map<HWND, std::pair<DWORD, DWORD>>;
    return *words;
}

// The layout key each control was made from: the last one looked up since
// the control made before it (a sheet reads a key's rectangle and caption,
// then makes its control there).
struct LayoutKey {
    std::string section, key;
};
LayoutKey g_last_lookup;
// The control made last from a looked-up key: a labelled field's control
// follows its caption (id + 256) on the caption's key.
LayoutKey g_last_made_key;
int g_last_made_id = 0;
std::unordered_map<HWND, LayoutKey>& Keys() {
    static auto* keys = new std::unordered_map<HWND, LayoutKey>;
    return *keys;
}

}  // namespace

extern "C" int __real__Z14GetCtrlResInfoPKcS0_PP11CtrlResInfo(const char*, const char*, CtrlResInfo**);
extern "C" int __wrap__Z14GetCtrlResInfoPKcS0_PP11CtrlResInfo(const char* window, const char* control,
                                                                CtrlResInfo** info) {
    const int found = __real__Z14GetCtrlResInfoPKcS0_PP11CtrlResInfo(window, control, info);
    if (found == 1 && window && control) {
        const std::lock_guard<std::mutex> hold(g_lock);
        g_last_lookup = {window, control};
    }
    return found;
}

// The linker sends every call of mg_CreateWindowEx (its C++ name) here and
// the real one to __real_.
extern "C" HWND __real__Z17mg_CreateWindowExPKcS0_jjiiiiimm(const char*, const char*, DWORD, DWORD, int, int, int,
                                                            int, int, HWND, DWORD_PTR);
extern "C" HWND __wrap__Z17mg_CreateWindowExPKcS0_jjiiiiimm(const char* className, const char* caption, DWORD style,
                                                            DWORD exStyle, int id, int x, int y, int w, int h,
                                                            HWND parent, DWORD_PTR addData) {
    LayoutKey from;
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        from = std::move(g_last_lookup);
        g_last_lookup = {};
        if (from.key.empty() && !g_last_made_key.key.empty() && g_last_made_id == id + 256) from = g_last_made_key;
        g_last_made_key = from;
        g_last_made_id = id;
    }
    const HWND made =
        __real__Z17mg_CreateWindowExPKcS0_jjiiiiimm(className, caption, style, exStyle, id, x, y, w, h, parent, addData);
    if (made != HWND_INVALID) {
        const std::lock_guard<std::mutex> hold(g_lock);
        Words()[made] = {style, exStyle};
        Keys()[made] = std::move(from);
    }
    return made;
}

bool CreatedWords(HWND hwnd, DWORD* style, DWORD* exStyle) {
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto found = Words().find(hwnd);
    if (found == Words().end()) return false;
    *style = found->second.first;
    *exStyle = found->second.second;
    return true;
}

bool CreatedFromKey(HWND hwnd, std::string* section, std::string* key) {
    const std::lock_guard<std::mutex> hold(g_lock);
    const auto found = Keys().find(hwnd);
    if (found == Keys().end() || found->second.key.empty()) return false;
    *section = found->second.section;
    *key = found->second.key;
    return true;
}

void ForgetLayoutLookup() {
    const std::lock_guard<std::mutex> hold(g_lock);
    g_last_lookup = {};
}
