// The creation words of every control: see created_words.h.
#include "app_support/created_words.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "window.h"

namespace {

std::mutex g_lock;
std::unordered_map<HWND, std::pair<DWORD, DWORD>>& Words() {
    static auto* words = new std::unordered_map<HWND, std::pair<DWORD, DWORD>>;
    return *words;
}

}  // namespace

// The linker sends every call of mg_CreateWindowEx (its C++ name) here and
// the real one to __real_.
extern "C" HWND __real__Z17mg_CreateWindowExPKcS0_jjiiiiimm(const char*, const char*, DWORD, DWORD, int, int, int,
                                                            int, int, HWND, DWORD_PTR);
extern "C" HWND __wrap__Z17mg_CreateWindowExPKcS0_jjiiiiimm(const char* className, const char* caption, DWORD style,
                                                            DWORD exStyle, int id, int x, int y, int w, int h,
                                                            HWND parent, DWORD_PTR addData) {
    const HWND made =
        __real__Z17mg_CreateWindowExPKcS0_jjiiiiimm(className, caption, style, exStyle, id, x, y, w, h, parent, addData);
    if (made != HWND_INVALID) {
        const std::lock_guard<std::mutex> hold(g_lock);
        Words()[made] = {style, exStyle};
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
