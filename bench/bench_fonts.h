// The two TrueType faces of the font and text benchmarks, loaded from the
// repository's resource tree, and the strings drawn with them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "toolkit/draw/font_internal.h"

inline std::string FontPath(const char* file) {
    const char* root = std::getenv("NVR_SOURCE_DIR");
    return std::string(root ? root : "..") + "/guiRes/40Res/font/" + file;
}

inline const char* const kLatin = "The quick brown fox jumps over a lazy dog";  // 40 characters
// 40 Chinese characters of the menus.
inline const char* const kChinese = "网络视频录像机的菜单系统设置回放预览通道存储硬盘网络用户日志报警人脸车牌智能分析";

// Arial as "arial" and Microsoft YaHei as "msyh", no raw bitmap fonts.
inline void LoadBenchFonts() {
    std::map<std::string, std::string> cfg = {
        {"rawbitmapfonts/font_number", "0"},
        {"truetypefonts/font_number", "2"},
        {"truetypefonts/name0", "ttf-arial-rrncnn-0-0-UTF-8,ISO8859-1"},
        {"truetypefonts/fontfile0", FontPath("arial.ttf")},
        {"truetypefonts/name1", "ttf-msyh-rrncnn-0-0-UTF-8"},
        {"truetypefonts/fontfile1", FontPath("msyh.ttc")},
    };
    LoadDeviceFonts(
        [&](const char* section, const char* key, char* buf, int len) {
            auto it = cfg.find(std::string(section) + "/" + key);
            if (it == cfg.end()) return -3;
            snprintf(buf, size_t(len), "%s", it->second.c_str());
            return 0;
        },
        ~0ull);
}
