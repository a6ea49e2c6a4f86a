// Captions in either language: see caption_languages.h.
#include "app_support/caption_languages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <sstream>

#include "app/kit/sheet.h"
#include "app_support/sheet_survey.h"
#include "charset.h"
#include "etc_file.h"
#include "support/source_tree.h"

namespace {

// Whether a configuration key carries a caption: "KEY_capN" of a window's
// control, "caption_langN" of a window.
bool CaptionKey(const std::string& key) {
    // Both marks are four characters long, so the language number starts at mark + 4 either way:
    // "caption_lang1" has its mark at 8 and its digit at 12.
    const size_t mark = key.rfind(key.compare(0, 12, "caption_lang") == 0 ? "lang" : "_cap");
    // A key that ends at its mark has no number, and all_of over no characters would accept it.
    if (mark == std::string::npos || mark + 4 >= key.size()) return false;
    return std::all_of(key.begin() + static_cast<long>(mark) + 4, key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Every caption of both screens' configurations, in every language.
const std::set<std::string>& Captions() {
    static std::set<std::string> captions;
    static std::once_flag once;
    // The files are read on the first call only; later calls share the filled set.
    std::call_once(once, [] {
        for (const char* file : {"guiRes/40Res/conf/1920x1080.cfg", "guiRes/40Res/conf/720x576.cfg"}) {
            EtcHandle* etc = LoadEtcFile(SourcePath(file).c_str());
            if (!etc) continue;
            for (int s = 0; s < etc->sectionCount; s++) {
                const EtcSection& section = etc->sections[s];
                for (int k = 0; k < section.keyCount; k++)
                    if (section.keys[k] && section.values[k] && *section.values[k] && CaptionKey(section.keys[k]))
                        captions.insert(section.values[k]);
            }
            // The set holds its own copies of the strings, so the handle can go.
            UnloadEtcFile(etc);
        }
    });
    return captions;
}

// A value the device formats: digits and signs, with a size's or a rate's
// unit at most.
bool FormattedValue(const std::string& text) {
    // Letters are gathered across the whole text and must together spell one unit: "2048 Kbps"
    // leaves "Kbps" and passes, "Camera 1" leaves "Camera" and fails.
    bool digit = false;
    std::string letters;
    for (const unsigned char c : text) {
        if (std::isdigit(c)) digit = true;
        else if (std::isalpha(c)) letters += static_cast<char>(c);
        else if (c >= 0x80 || !std::strchr(" -:/.,%+~", c)) return false;
    }
    // Signs alone, such as "--", are no value.
    if (!digit) return false;
    for (const char* unit : {"", "B", "KB", "MB", "GB", "TB", "Kbps", "Mbps", "bps", "KBps", "MBps"})
        if (letters == unit) return true;
    return false;
}

}  // namespace

bool DeviceWords(const std::string& text) {
    if (text.empty()) return false;
    // A caption must match byte for byte, in the encoding the configuration holds it in.
    return FormattedValue(text) || Captions().count(text) > 0;
}

std::string Readable(const std::string& text) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return text;
    // A two-byte GB2312 character takes up to three bytes in UTF-8, hence the 3 / 2: four bytes of
    // text need at most six and get 14.
    std::string utf8(text.size() * 3 / 2 + 8, '\0');
    int length = 0;
    if (ConvertCharsetToUTF8(text.c_str(), static_cast<int>(text.size()), &utf8[0], static_cast<int>(utf8.size()),
                             &length, CHARSET_ID_GB2312) != 0)
        return text;
    // Drops the unused rest of the buffer, which would otherwise stay as trailing NULs.
    utf8.resize(static_cast<size_t>(length));
    return utf8;
}

::testing::AssertionResult OpenSheetsCaptionsFit() {
    HWND open[256];  // the All Window alone holds some seventy pages
    // The cap keeps the loop inside the array should the returned count exceed it.
    const int count = std::min(gui_sheet_list_open(open, 256), 256);
    std::ostringstream out;
    for (int i = 0; i < count; i++) {
        const SheetDef* def = gui_sheet_def_of(open[i]);
        if (!def) continue;
        const ::testing::AssertionResult fits = SheetCaptionsFit(*def, open[i]);
        // Failures are collected, not returned at the first, so one message covers every bad
        // sheet; the leading space keeps even an empty message counted as a failure.
        if (!fits) out << " " << fits.message();
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad;
}
