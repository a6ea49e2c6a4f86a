// The GUI resource database: window sections with their captions, controls
// and bitmaps, read from the screen configuration into three tables.
#include "resource.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/board_support.h"
#include "backend/device_ability_query.h"
#include "backend/records_device.h"
#include "bitmap_runs.h"
#include "dave_rw.h"
#include "etc_file.h"
#include "gal.h"
#include "heap.h"
#include "mybitmap.h"
#include "outputs.h"
#include "platform/host_tools.h"
#include "toolkit/draw/image_header.h"
#include "toolkit/window/resource_internal.h"
#include "toolkit/base/startup_cause.h"

SystemInfoRecord SystemInfo;
SystemInfoRecord AUX_SysInfo;
int32_t g_GlobalDefines[GLOBAL_DEFINE_NUMBER];
int g_ResourcesLoaded;
int g_ResLanguageFromFile;
namespace {
std::atomic<unsigned> g_TablesGeneration{0};
}  // namespace
char g_LanguageNames[2][RES_NAME_LEN];
char g_LangStringDir[1024] = "/home/app/string/";

const char* const GlobalDefineKeys[GLOBAL_DEFINE_NUMBER] = {
    "cv_edit_len", "cv_checkbox_len", "cv_checkbox_height", "cv_allline_yinterval", "cv_manualrecord_xinterval",
    "cv_manualrecord_yinterval", "cv_manualrecord_allandfirst", "cv_recordset_timeyinterval",
    "cv_recordset_timelen", "cv_recordset_typelen", "cv_recordset_typepos", "cv_recordset_paramlen",
    "cv_recordset_parampos", "cv_recordset_typestatic", "cv_recordset_paramstatic", "cv_diskmanager_checkbox",
    "cv_diskmanager_checkboxy", "cv_diskmanager_checkboxnexty", "cv_backupset_year", "cv_backupset_month",
    "cv_backupset_day", "cv_backupset_interval", "cv_playback_controlbutton", "cv_playback_trackbarlen",
    "cv_playback_sound", "cv_select_width", "cv_ptzcontrol_interval", "cv_ptzcontrol_lightx", "cv_onoff_height",
    "cv_manualrecord_ytxinterval",
};

namespace {

// Results of the control loader.
constexpr int kNoLanguageNumber = -3;
constexpr int kBadLanguageNumber = -6;
constexpr int kNoMemory = -9;

// Named bitmaps: the records are named at start-up, and each image is read
// from its file at its first look-up, as most belong to pages a run may never
// open. A record's flag is set, under g_BitmapLoadMutex, once its image was
// read (or failed and left it empty); a reader that sees the flag set reads
// the record without the lock.
struct BitmapTable {
    BmpResInfo* records = nullptr;
    int count = 0;
    std::vector<std::string> files;  // as named at start-up, made absolute
    std::unique_ptr<std::atomic<bool>[]> loaded;
};

std::mutex g_BitmapLoadMutex;

// The image of each file read so far, under g_BitmapLoadMutex: the
// configuration names many files in several windows (a file list's row
// faces in each of its four pages, say), and every record of a file shares
// one decoded copy of it. Emptied with the tables; never destroyed, as a
// drawing thread may still look an image up while the program exits.
// GetResBitmap keeps an image for good (its takers hold copies of the
// record); HoldResBitmap's takers give theirs back, and an image only they
// took is freed with the last.
// An image whose pixels are mostly runs of one value (backgrounds, tiles,
// frames, faces with flat fills) is kept as those runs from its decode on,
// and drawn from them: its record stays, whoever holds it, for a few
// hundred bytes. Any other image given back by its last holder keeps its
// pixels for a while (see g_Spare below).
struct DecodedFile {
    Bitmap bmp{};
    int holds = 0;
    bool kept = false;
    bool spare = false;  // given back, its pixels in g_Spare
};
auto& g_DecodedFiles = *new std::unordered_map<std::string, DecodedFile>;

// The images given back by their last holder that keep their pixels, least
// recently given back first, under g_BitmapLoadMutex (keys of
// g_DecodedFiles, whose nodes stay put). A page visited again holds the same
// faces: taking them back whole spares a fresh allocation, the page faults
// of its new mapping and the fill of every pixel. Bounded by bytes, as the
// pixels of every page ever shown would stay resident otherwise.
constexpr size_t kSpareBudget = 6u << 20;
auto& g_Spare = *new std::vector<const std::string*>;
size_t g_SpareBytes = 0;
size_t g_SpareBudget = kSpareBudget;

// The picture files the tables name, each read once as the tables are
// loaded and kept with them, under g_BitmapLoadMutex: a record's image is
// what its file held when the tables were loaded, however late it is first
// decoded (a file changed or removed since does not change it), and a window
// of many pages built at once decodes its pictures from memory instead of
// opening a file for each. A file that could not be read then has no bytes
// (its image is empty); one larger than the limit, none of the tables' files,
// is not kept and is read at its decode.
constexpr size_t kLoadedFileLimit = 4u << 20;
auto& g_FileBytes = *new std::unordered_map<std::string, FileBytes>;

size_t PixelBytes(const Bitmap& bmp)
{
    return size_t(bmp.bmPitch) * bmp.bmHeight;
}

// A freshly decoded image as runs when they are worth it: its pixels go.
void KeepAsRuns(Bitmap& bmp)
{
    if (!(bmp.bmOwned & BMP_OWNS_BITS))
        return;
    if (uint8_t* runs = PackPixelRuns(&bmp)) {
        std::free(bmp.bmBits);
        bmp.bmBits = runs;
        bmp.bmOwned &= ~uint32_t(BMP_OWNS_BITS);  // the runs are the store's
    }
}

struct Tables {
    std::vector<std::string> windowNames;  // in section order
    WinResInfo* windows = nullptr;
    CtrlResInfo* controls = nullptr;
    int controlCount = 0;
    BitmapTable bitmaps;
    BitmapTable menuBitmaps;
};
Tables g_res;

using Lines = std::vector<std::pair<const char*, const char*>>;

// Copies src into a fixed field, cut to the field's size.
void CopyField(char* field, size_t size, const char* src)
{
    std::snprintf(field, size, "%s", src ? src : "");
}

bool HasLocalGui()
{
    uint8_t local = 1;
    return sc_get_local_gui_abi(&local) != 0 || local != 0;
}

int CurrentLanguageId()
{
    return LanguageCodeToId(SystemInfo.language <= 0 ? 1 : SystemInfo.language);
}

Lines SectionLines(const EtcSection* section)
{
    Lines lines;
    if (!section)
        return lines;
    for (int i = 0; i < section->keyCount; ++i)
        if (section->keys[i])
            lines.emplace_back(section->keys[i], section->values[i] ? section->values[i] : "");
    return lines;
}

EtcSection* FindSection(EtcHandle* etc, const char* name)
{
    if (!etc)
        return nullptr;
    for (int i = 0; i < etc->sectionCount; ++i) {
        EtcSection* s = &etc->sections[i];
        if (s->name && strcasecmp(s->name, name) == 0)
            return s;
    }
    return nullptr;
}

// The configuration the loaders read: the held one, else the file loaded
// for the duration of the call.
class ConfigSource {
public:
    ConfigSource() : etc_(hMgEtc)
    {
        if (!etc_ && ETCFILEPATH[0]) {
            etc_ = LoadEtcFile(ETCFILEPATH);
            owned_ = etc_ != nullptr;
        }
    }
    ~ConfigSource()
    {
        if (owned_)
            UnloadEtcFile(etc_);
    }
    ConfigSource(const ConfigSource&) = delete;
    ConfigSource& operator=(const ConfigSource&) = delete;
    EtcHandle* handle() const { return etc_; }
    bool held() const { return !owned_; }

private:
    EtcHandle* etc_;
    bool owned_ = false;
};

bool EndsWith(const char* text, const char* suffix)
{
    const size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

// The language index of a "<name>_cap<digits>" key, else -1.
int CaptionIndex(const char* key)
{
    const char* cap = nullptr;
    for (const char* p = std::strstr(key, "_cap"); p; p = std::strstr(p + 1, "_cap"))
        cap = p;
    if (!cap || !cap[4])
        return -1;
    for (const char* d = cap + 4; *d; ++d)
        if (*d < '0' || *d > '9')
            return -1;
    const long index = std::strtol(cap + 4, nullptr, 10);
    return index > 1000 ? 1000 : static_cast<int>(index);
}

bool IsHintKind(const char* kind)
{
    static const char* const kinds[] = {"hint", "hint_e", "hint_w", "hint_i", "hint_q"};
    for (const char* k : kinds)
        if (std::strcmp(kind, k) == 0)
            return true;
    return false;
}

// Sets a control's caption, reusing its string when the new text fits.
int SetCaption(CtrlResInfo* rec, const char* text)
{
    const size_t len = std::strlen(text);
    if (rec->caption && rec->caption[0] && std::strlen(rec->caption) >= len) {
        std::memcpy(rec->caption, text, len + 1);
        return 0;
    }
    char* fresh = FixStrDup(text);
    if (!fresh)
        return kNoMemory;
    FreeFixStr(rec->caption);
    rec->caption = fresh;
    return 0;
}

int ReadLanguageNumber()
{
    int number = 0;
    if (GetMgEtcIntValue("menuinfo", "language_num", &number) != ETC_OK)
        return kNoLanguageNumber;
    if (number < 1)
        return kBadLanguageNumber;
    return number > 2 ? 2 : number;
}

// Fills up to `expected` records of one window from its section's lines:
// the number completed, or a negative result. `languages`: ReadLanguageNumber,
// read once for every window (by the configuration's path once it is
// unloaded, a scan of the whole file).
int LoadControls(const Lines& lines, CtrlResInfo* slot, int expected, int lang, int languages)
{
    if (languages < 0)
        return languages;
    int done = 0;
    bool started = false, captionTaken = false;
    CtrlResInfo* rec = slot;
    for (const auto& [key, value] : lines) {
        if (done >= expected)
            break;
        if (strncasecmp(key, "caption_lang", 12) == 0 || strcasecmp(key, "controlnumber") == 0)
            continue;
        if (strcasecmp(key, "bmpnumber") == 0)
            break;
        bool complete = false;
        const int cap = started ? CaptionIndex(key) : -1;
        if (cap >= 0) {
            // Only the caption of the current language is kept.
            if (captionTaken || cap != lang || cap >= languages)
                continue;
            if (SetCaption(rec, value) != 0) {
                std::printf("Ctrl: %s Out of Memory!\n", rec->name);
                return kNoMemory;
            }
            captionTaken = true;
            complete = IsHintKind(rec->kind);
        } else if (started && (EndsWith(key, "_x") || EndsWith(key, "_y") || EndsWith(key, "_w") ||
                               EndsWith(key, "_h"))) {
            const int32_t v = static_cast<int32_t>(std::strtol(value, nullptr, 0));
            switch (key[std::strlen(key) - 1]) {
            case 'x': rec->x = v; break;
            case 'y': rec->y = v; break;
            case 'w': rec->w = v; break;
            default: rec->h = v; complete = true; break;
            }
        } else {
            CopyField(rec->name, sizeof rec->name, key);
            CopyField(rec->kind, sizeof rec->kind, value);
            rec->x = rec->y = rec->w = rec->h = 0;
            started = true;
            captionTaken = false;
        }
        if (complete) {
            ++done;
            ++rec;
            started = false;
        }
    }
    return done;
}

std::string LanguageStringFile(int lang)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%d.cfg", "gui_value", lang);
    return std::string(g_LangStringDir) + name;
}

// One caption line per control, after the window's header line of the
// language string file: the number of captions read, or a negative result.
int LoadCaptionsFromStringFile(const std::string& path, const char* window, CtrlResInfo* slot, int expected)
{
    FILE* fp = OpenRegularFile(path.c_str(), false, nullptr);
    if (!fp)
        return -1;
    char line[1024];
    bool inside = false, first = true;
    int done = 0;
    while (done < expected && std::fgets(line, sizeof line, fp)) {
        if (!std::strchr(line, '\n')) {
            // A line longer than the buffer: its first part is all that is kept.
            for (int c = std::fgetc(fp); c != EOF && c != '\n'; c = std::fgetc(fp)) {
            }
        }
        line[std::strcspn(line, "\r\n")] = '\0';
        if (first) {  // an editor's byte-order mark is no part of the first line
            const size_t mark = ByteOrderMarkLength(line);
            std::memmove(line, line + mark, std::strlen(line + mark) + 1);
            first = false;
        }
        if (line[0] == '[') {
            if (inside)
                break;
            char* end = std::strchr(line, ']');
            if (end) {
                *end = '\0';
                inside = strcasecmp(line + 1, window) == 0;
            }
            continue;
        }
        if (!inside)
            continue;
        line[std::strcspn(line, "=")] = '\0';
        for (size_t n = std::strlen(line); n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\t'); --n)
            line[n - 1] = '\0';
        if (SetCaption(&slot[done], line) != 0) {
            std::printf("Ctrl: %s Out of Memory!\n", slot[done].name);
            std::fclose(fp);
            return kNoMemory;
        }
        ++done;
    }
    std::fclose(fp);
    return done;
}

// Room for `count` empty records; false when memory runs out.
bool AllocBitmapTable(BitmapTable& table, int count)
{
    table.records = static_cast<BmpResInfo*>(std::calloc(count ? count : 1, sizeof(BmpResInfo)));
    table.loaded.reset(new (std::nothrow) std::atomic<bool>[count ? count : 1]());
    if (!table.records || !table.loaded)
        return false;
    try {
        table.files.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    table.count = count;
    return true;
}

// The file a configuration value names, made absolute from the start-up's
// working directory, so that the first look-up reads what the start-up named.
std::string FileFromStartup(const std::string& cwd, const char* value)
{
    if (!value[0] || value[0] == '/' || cwd.empty())
        return value;
    return cwd + "/" + value;
}

std::string WorkingDirectory()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Names up to `expected` records from slot `first` on after the key
// "bmpnumber" (or from every key but it, for the menu sections), with the
// file of each; the images are read at their first look-up. The number named.
int NameBitmaps(const Lines& lines, BitmapTable& table, int first, int expected, bool everyKey)
{
    const std::string cwd = WorkingDirectory();
    bool after = everyKey;
    int done = 0;
    for (const auto& [key, value] : lines) {
        if (done >= expected)
            break;
        if (strcasecmp(key, "bmpnumber") == 0) {
            after = true;
            continue;
        }
        if (!after)
            continue;
        const int i = first + done++;
        CopyField(table.records[i].name, sizeof table.records[i].name, key);
        table.files[static_cast<size_t>(i)] = FileFromStartup(cwd, value);
    }
    return done;
}

// A picture that cannot be decoded leaves its place on a sheet empty: said
// once for each file, with why. Start-up found every file whole, so this is
// one whose data is damaged under sound checksums, or memory that ran out.
// Under g_BitmapLoadMutex.
void PictureNotShown(const std::string& file, int code)
{
    static auto& told = *new std::unordered_map<std::string, bool>;
    if (told[file])
        return;
    told[file] = true;
    std::fprintf(stderr, "picture file %s cannot be shown (%s): its place stays empty\n", file.c_str(),
                 BitmapErrorText(code));
}

// The decoded image of a file, read now if no one holds it; null when
// memory runs out. Under g_BitmapLoadMutex.
DecodedFile* DecodedLocked(const std::string& file)
{
    auto known = g_DecodedFiles.find(file);
    if (known != g_DecodedFiles.end()) {
        DecodedFile& decoded = known->second;
        if (decoded.spare) {  // taken back whole
            g_Spare.erase(std::find(g_Spare.begin(), g_Spare.end(), &known->first));
            g_SpareBytes -= PixelBytes(decoded.bmp);
            decoded.spare = false;
        }
        return &decoded;
    }
    Bitmap read{};
    int loaded;
    const auto bytes = g_FileBytes.find(file);
    if (bytes != g_FileBytes.end()) {
        const char* dot = std::strrchr(file.c_str(), '.');
        loaded = !bytes->second.data ? ERR_BMP_FILEIO  // unreadable as the tables were loaded
                 : !dot              ? ERR_BMP_UNKNOWN_TYPE
                                     : LoadBitmapFromMem(0, &read, bytes->second.data.get(), bytes->second.size, dot + 1);
    } else {
        loaded = LoadBitmapFromFile(0, &read, file.c_str());
    }
    if (loaded < 0) {
        UnloadBitmap(&read);
        read = Bitmap{};  // a failed image: an empty record
        PictureNotShown(file, loaded);
    }
    KeepAsRuns(read);
    try {
        return &g_DecodedFiles.emplace(file, DecodedFile{read, 0, false, false}).first->second;
    } catch (const std::bad_alloc&) {
        UnloadBitmap(&read);
        return nullptr;
    }
}

// The image of record i, read now if this is its first look-up, and kept
// for good; a failed image leaves the record empty.
Bitmap LoadedBitmap(BitmapTable& table, int i)
{
    BmpResInfo& rec = table.records[i];
    if (!table.loaded[i].load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
        if (!table.loaded[i].load(std::memory_order_relaxed)) {
            if (DecodedFile* decoded = DecodedLocked(table.files[static_cast<size_t>(i)])) {
                decoded->kept = true;
                rec.bmp = decoded->bmp;
            }  // out of memory: the record stays empty
            table.loaded[i].store(true, std::memory_order_release);
        }
    }
    return rec.bmp;
}

// Record i's image with one more hold on it (none when memory runs out).
Bitmap HeldBitmap(BitmapTable& table, int i)
{
    std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
    DecodedFile* decoded = DecodedLocked(table.files[static_cast<size_t>(i)]);
    if (!decoded)
        return Bitmap{};
    decoded->holds++;
    return decoded->bmp;
}

// An image no one holds or keeps any more, not kept as runs: it goes.
// Under g_BitmapLoadMutex.
void DropPixelsLocked(std::unordered_map<std::string, DecodedFile>::iterator known)
{
    UnloadBitmap(&known->second.bmp);
    g_DecodedFiles.erase(known);
}

// Drops the pixels of the least recently given back images until the rest
// fit the budget. Under g_BitmapLoadMutex.
void TrimSpareLocked()
{
    size_t gone = 0;
    while (gone < g_Spare.size() && g_SpareBytes > g_SpareBudget) {
        auto known = g_DecodedFiles.find(*g_Spare[gone++]);
        g_SpareBytes -= PixelBytes(known->second.bmp);
        known->second.spare = false;
        DropPixelsLocked(known);
    }
    g_Spare.erase(g_Spare.begin(), g_Spare.begin() + static_cast<std::ptrdiff_t>(gone));
}

// An image no one holds or keeps any more: its pixels wait in g_Spare when
// they fit, else go now. Under g_BitmapLoadMutex.
void GiveBackLocked(std::unordered_map<std::string, DecodedFile>::iterator known)
{
    DecodedFile& decoded = known->second;
    if (IsPixelRuns(decoded.bmp.bmBits))
        return;  // its runs stay for the next taker
    const size_t bytes = PixelBytes(decoded.bmp);
    if (decoded.bmp.bmBits && (decoded.bmp.bmOwned & BMP_OWNS_BITS) && bytes > 0 && bytes <= g_SpareBudget) {
        try {
            g_Spare.push_back(&known->first);
            decoded.spare = true;
            g_SpareBytes += bytes;
            TrimSpareLocked();
            return;
        } catch (const std::bad_alloc&) {
        }  // no room to note it: the pixels go now
    }
    DropPixelsLocked(known);
}

// Gives back one hold on record i's image; the last frees an image that no
// GetResBitmap keeps.
void ReleaseHeldBitmap(BitmapTable& table, int i)
{
    std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
    auto known = g_DecodedFiles.find(table.files[static_cast<size_t>(i)]);
    if (known == g_DecodedFiles.end() || known->second.holds == 0)
        return;
    DecodedFile& decoded = known->second;
    if (--decoded.holds > 0 || decoded.kept)
        return;
    GiveBackLocked(known);
}

// Record i's file read now if no one has read it, and given back at once.
void PrepareBitmap(BitmapTable& table, int i)
{
    std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
    const std::string& file = table.files[static_cast<size_t>(i)];
    if (g_DecodedFiles.count(file) || !DecodedLocked(file))
        return;
    GiveBackLocked(g_DecodedFiles.find(file));
}

void FreeBitmapTable(BitmapTable& table)
{
    // Not while a first look-up reads an image into a record.
    // The images themselves belong to g_DecodedFiles.
    std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
    std::free(table.records);
    table.records = nullptr;
    table.count = 0;
    table.files.clear();
    table.files.shrink_to_fit();
    table.loaded.reset();
}

void FreeControlArray()
{
    for (int i = 0; i < g_res.controlCount; ++i)
        FreeFixStr(g_res.controls[i].caption);
    std::free(g_res.controls);
    g_res.controls = nullptr;
    g_res.controlCount = 0;
}

void ReadGlobalDefines()
{
    for (int i = 0; i < GLOBAL_DEFINE_NUMBER; ++i) {
        int value = 0;
        g_GlobalDefines[i] = GetMgEtcIntValue("global_defines", GlobalDefineKeys[i], &value) == ETC_OK ? value : 0;
    }
}

// The names of the sections after "global_defines": held, their number must
// be the window number; read from the file, the first ones are taken.
bool ReadWindowNames(const ConfigSource& source, int number)
{
    g_res.windowNames.clear();
    EtcHandle* etc = source.handle();
    if (!etc)
        return StartupFileFailed("configuration file", ETCFILEPATH);
    int first = -1;
    for (int i = 0; i < etc->sectionCount; ++i)
        if (etc->sections[i].name && strcasecmp(etc->sections[i].name, "global_defines") == 0)
            first = i + 1;
    if (first < 0)
        return StartupKeyMissing(ETC_SECTIONNOTFOUND, "global_defines", nullptr);
    for (int i = first; i < etc->sectionCount; ++i)
        if (etc->sections[i].name)
            g_res.windowNames.emplace_back(etc->sections[i].name);
    const int found = static_cast<int>(g_res.windowNames.size());
    if (source.held() ? found != number : found < number) {
        SetStartupCause("configuration file %s has %d window sections after [global_defines], "
                        "but \"win_number\" of [menuinfo] says %d", ETCFILEPATH, found, number);
        return false;
    }
    g_res.windowNames.resize(number);
    return true;
}

bool ReadWindowArea()
{
    int width = 0, height = 0;
    for (auto [key, value] : {std::pair{"win_width", &width}, std::pair{"win_height", &height}})
        if (const int rc = GetMgEtcIntValue("menuinfo", key, value); rc != ETC_OK)
            return StartupKeyMissing(rc, "menuinfo", key);
    int screenW = 0, screenH = 0;
    GetOutputResolution(&screenW, g_CurOutput, &screenH);
    if (width < 0 || height < 0 || width > screenW || height > screenH) {
        SetStartupCause("configuration file %s: the window area %dx%d of [menuinfo] does not fit the screen %dx%d",
                        ETCFILEPATH, width, height, screenW, screenH);
        return false;
    }
    SystemInfo.width = width;
    SystemInfo.height = height;
    SystemInfo.x = (screenW - width) / 2;
    SystemInfo.y = (screenH - height) / 2;
    char text[12];
    if (const int rc = GetMgEtcValue("menuinfo", "win_bkcolor", text, sizeof text); rc != ETC_OK)
        return StartupKeyMissing(rc, "menuinfo", "win_bkcolor");
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text, &end, 0);
    if (end == text || rgb > 0xFFFFFFul)
        return StartupBadValue("menuinfo", "win_bkcolor", text);
    SystemInfo.bkcolor = ScreenPixelOfRGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

// The controls a window section describes (each key that names one: not a
// caption, a rectangle field or a count), or the bitmaps it lists after its
// "bmpnumber".
int DescribedItems(const Lines& lines, bool bitmaps)
{
    int items = 0;
    bool inBitmaps = false;
    for (const auto& [key, value] : lines) {
        if (strcasecmp(key, "bmpnumber") == 0) {
            if (!bitmaps)
                break;
            inBitmaps = true;
        } else if (inBitmaps) {
            ++items;
        } else if (!bitmaps && strncasecmp(key, "caption_lang", 12) != 0 && strcasecmp(key, "controlnumber") != 0 &&
                   CaptionIndex(key) < 0 && !EndsWith(key, "_x") && !EndsWith(key, "_y") && !EndsWith(key, "_w") &&
                   !EndsWith(key, "_h")) {
            ++items;
        }
    }
    return items;
}

// A window's count of controls or bitmaps: a whole number, not below what the
// section describes. The loaders stop at the count, so that one too small
// (or none at all) would drop the rest without a word: a count of 0 in
// [commons] left the program without its message boxes. Missing, it is 0
// for a section that describes none.
bool ReadWindowCount(EtcSection* section, const char* window, const char* key, int32_t* count)
{
    *count = 0;
    const bool bitmaps = std::strcmp(key, "bmpnumber") == 0;
    const int described = DescribedItems(SectionLines(section), bitmaps);
    char text[64] = "";
    if (GetValueFromEtcSec(section, key, text, sizeof text) != ETC_OK) {
        if (described == 0)
            return true;
        StartupKeyMissing(ETC_KEYNOTFOUND, window, key);
        return false;
    }
    const char* digits = text;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    char* end = nullptr;
    errno = 0;
    const long long value = *digits >= '0' && *digits <= '9' ? std::strtoll(digits, &end, 0) : -1;
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (value < 0 || !end || *end || errno == ERANGE || value > INT32_MAX) {
        StartupBadValue(window, key, text);
        return false;
    }
    if (value < described) {
        const std::string why = (bitmaps ? "the section lists " : "the section describes ") +
                                std::to_string(described) + (bitmaps ? " bitmaps" : " controls");
        StartupBadValue(window, key, text, why.c_str());
        return false;
    }
    *count = static_cast<int32_t>(value);
    return true;
}

int Fail()
{
    FreeWindowResources();
    SetStartupCause("out of memory");  // kept only when nothing more precise came first
    return 0;
}

// Look-ups by name, built with the tables: a page of controls asks for its
// captions and rectangles by name thousands of times, and each search of the
// tables compared names one by one across the sections and their controls.
// Names compare without case, so the index holds them in lower case, the
// first of each name only; what it finds is checked against the tables, and
// a name it does not find is searched for there as before.
struct NameIndex {
    unsigned generation = 0;        // tells a thread's last look-up (LastLookUp) from an older table's
    std::deque<std::string> names;  // the keys' storage
    std::unordered_map<std::string_view, int> windows;  // to the first section of the name
    std::vector<int> firstControl;  // each section's first control record
    std::vector<std::unordered_map<std::string_view, int>> controls;  // to the section's first control of the name
    std::vector<bool> firstOfName;  // each control record: its section's first of that name
    std::vector<int> firstBitmap;   // each section's first bitmap record
    std::vector<bool> firstBitmapOfName;  // each bitmap record: its section's first of that name
};
std::atomic<NameIndex*> g_NameIndex{nullptr};
std::atomic<unsigned> g_NameIndexGeneration{0};

// A thread's last look-up. A page asks for its rows one after another, in
// the order the section lists them: the same section as the last look-up,
// and as often as not the record after the last one found. Both are tried
// before the index; a hit is the record the index would give (the first of
// its name in the section).
struct LastLookUp {
    unsigned generation = 0;    // of the index it was made with; 0: none
    char window[RES_NAME_LEN]{};  // the name asked for, as asked
    int w = -1;                 // what WindowIndex answered for it
    int next = -1;              // the record after the last one found in w
};
// [0] for names compared exactly (bitmaps), [1] without case (controls).
thread_local LastLookUp t_LastLookUp[2];

std::string LowerName(const char* name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The name in lower case in buffer; false when it does not fit (then no
// name of the tables is that long either).
bool LowerInto(const char* name, char (&buffer)[2 * RES_NAME_LEN], std::string_view* out)
{
    size_t n = 0;
    for (; name[n]; ++n) {
        if (n + 1 >= sizeof buffer)
            return false;
        const char c = name[n];
        buffer[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    *out = std::string_view(buffer, n);
    return true;
}

void BuildNameIndex()
{
    auto* index = new (std::nothrow) NameIndex;
    if (!index)
        return;  // the tables are searched as before
    // Never 0, which marks a thread's look-up as none.
    do
        index->generation = g_NameIndexGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
    while (index->generation == 0);
    const int number = static_cast<int>(g_res.windowNames.size());
    index->firstOfName.assign(static_cast<size_t>(std::max(g_res.controlCount, 0)), false);
    int first = 0;
    for (int w = 0; w < number; ++w) {
        index->names.push_back(LowerName(g_res.windowNames[w].c_str()));
        index->windows.emplace(index->names.back(), w);
        index->firstControl.push_back(first);
        index->controls.emplace_back();
        const int count = g_res.windows ? g_res.windows[w].ctrl_count : 0;
        for (int k = 0; k < count && first + k < g_res.controlCount; ++k) {
            index->names.push_back(LowerName(g_res.controls[first + k].name));
            if (index->controls.back().emplace(index->names.back(), k).second)
                index->firstOfName[static_cast<size_t>(first + k)] = true;
        }
        first += count;
    }
    // Bitmap names compare exactly; a section holds a few dozen at most.
    index->firstBitmapOfName.assign(static_cast<size_t>(std::max(g_res.bitmaps.count, 0)), false);
    int bitmap = 0;
    for (int w = 0; w < number; ++w) {
        index->firstBitmap.push_back(bitmap);
        const int count = g_res.windows ? g_res.windows[w].bmp_count : 0;
        for (int k = bitmap; k < bitmap + count && k < g_res.bitmaps.count; ++k) {
            bool unique = true;
            for (int j = bitmap; j < k && unique; ++j)
                unique = std::strcmp(g_res.bitmaps.records[j].name, g_res.bitmaps.records[k].name) != 0;
            index->firstBitmapOfName[static_cast<size_t>(k)] = unique;
        }
        bitmap += count;
    }
    delete g_NameIndex.exchange(index, std::memory_order_acq_rel);
}

void DropNameIndex()
{
    delete g_NameIndex.exchange(nullptr, std::memory_order_acq_rel);
}

int IndexedWindow(const char* window)
{
    const NameIndex* index = g_NameIndex.load(std::memory_order_acquire);
    char buffer[2 * RES_NAME_LEN];
    std::string_view key;
    if (!index || !LowerInto(window, buffer, &key))
        return -1;
    const auto found = index->windows.find(key);
    return found == index->windows.end() ? -1 : found->second;
}

int SearchWindowIndex(const char* window, bool ignoreCase)
{
    const int indexed = IndexedWindow(window);
    if (indexed >= 0 && indexed < static_cast<int>(g_res.windowNames.size())) {
        const char* name = g_res.windowNames[indexed].c_str();
        if (ignoreCase ? strcasecmp(name, window) == 0 : std::strcmp(name, window) == 0)
            return indexed;
    }
    for (size_t i = 0; i < g_res.windowNames.size(); ++i) {
        const char* name = g_res.windowNames[i].c_str();
        if (ignoreCase ? strcasecmp(name, window) == 0 : std::strcmp(name, window) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The section of the name, and the thread's last look-up of that kind
// (`last`) made for it: the same name as the last look-up answers as it did.
int WindowIndex(const char* window, bool ignoreCase, const NameIndex* index, LastLookUp** last)
{
    *last = nullptr;
    if (!window)
        return -1;
    LastLookUp& mine = t_LastLookUp[ignoreCase ? 1 : 0];
    if (index && mine.generation == index->generation && std::strcmp(mine.window, window) == 0) {
        *last = &mine;
        return mine.w;
    }
    const int w = SearchWindowIndex(window, ignoreCase);
    const size_t length = std::strlen(window);
    if (index && length < sizeof mine.window) {
        std::memcpy(mine.window, window, length + 1);
        mine.generation = index->generation;
        mine.w = w;
        mine.next = -1;
        *last = &mine;
    }
    return w;
}

bool IsMenuSection(const char* name)
{
    return std::strcmp(name, "popupmenu") == 0 || std::strcmp(name, "startmenu") == 0;
}

bool LoadMenuBitmaps(const ConfigSource& source)
{
    static const char* const sections[] = {"popupmenu", "startmenu"};
    Lines all;
    for (const char* name : sections)
        for (const auto& line : SectionLines(FindSection(source.handle(), name)))
            if (strcasecmp(line.first, "bmpnumber") != 0)
                all.push_back(line);
    if (all.empty())
        return true;
    if (!AllocBitmapTable(g_res.menuBitmaps, static_cast<int>(all.size())))
        return false;
    g_res.menuBitmaps.count = NameBitmaps(all, g_res.menuBitmaps, 0, static_cast<int>(all.size()), true);
    return true;
}

// Reads each file the bitmap tables name, once however many records name it.
// A file that cannot be read leaves its records' images empty; memory running
// out leaves the rest to be read at their decode.
void ReadBitmapFiles()
{
    std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
    for (const BitmapTable* table : {&g_res.bitmaps, &g_res.menuBitmaps}) {
        for (const std::string& file : table->files) {
            if (file.empty() || g_FileBytes.count(file))
                continue;
            FileBytes bytes;
            if (!ReadRegularFile(file.c_str(), kLoadedFileLimit, &bytes, nullptr))
                bytes = FileBytes{};  // unreadable: no bytes
            else if (!bytes.Whole())
                continue;  // too large to keep: read at its decode
            try {
                g_FileBytes.emplace(file, std::move(bytes));
            } catch (const std::bad_alloc&) {
                return;
            }
        }
    }
}

}  // namespace

int LoadWindowResources(void)
{
    FreeWindowResources();
    const bool local = HasLocalGui();
    if (local)
        ReadGlobalDefines();

    SystemInfo = SystemInfoRecord{};
    int number = 0;
    if (const int rc = GetMgEtcIntValue("menuinfo", "win_number", &number); rc != ETC_OK)
        return StartupKeyMissing(rc, "menuinfo", "win_number");
    if (number < 0 || number > RES_MAX_WINDOWS)
        return StartupBadValue("menuinfo", "win_number", std::to_string(number).c_str());
    ConfigSource source;
    if (!ReadWindowNames(source, number))
        return Fail();
    SystemInfo.win_number = number;
    if (local && !ReadWindowArea())
        return Fail();

    const int32_t language = VoutCfgLanguage();
    SystemInfo.language = language <= 0 ? 1 : language;
    g_ResLanguageFromFile = 0;
    if (LanguageCodeToId(SystemInfo.language) > 1) {
        // Captions of these languages come from the string files, loaded once
        // the start-up has the tables.
        SystemInfo.language = 1;
        g_ResLanguageFromFile = 1;
    }
    int manufactor = 0;
    if (const int rc = GetMgEtcIntValue("menuinfo", "manufactor", &manufactor); rc != ETC_OK) {
        StartupKeyMissing(rc, "menuinfo", "manufactor");
        return Fail();
    }
    SystemInfo.manufactor = manufactor;
    if (local) {
        char firstin[16];
        GetMgEtcValue("menuinfo", "firstin", firstin, sizeof firstin);
    }
    g_ResourcesLoaded = 0;

    const int lang = CurrentLanguageId();
    g_res.windows = static_cast<WinResInfo*>(std::calloc(number ? number : 1, sizeof(WinResInfo)));
    if (!g_res.windows)
        return Fail();
    long controls = 0;
    for (int w = 0; w < number; ++w) {
        EtcSection* section = FindSection(source.handle(), g_res.windowNames[w].c_str());
        WinResInfo* win = &g_res.windows[w];
        if (!ReadWindowCount(section, g_res.windowNames[w].c_str(), "controlnumber", &win->ctrl_count) ||
            !ReadWindowCount(section, g_res.windowNames[w].c_str(), "bmpnumber", &win->bmp_count))
            return Fail();
        char key[32];
        std::snprintf(key, sizeof key, "caption_lang%d", lang);
        if (GetValueFromEtcSec(section, key, win->caption, sizeof win->caption) != ETC_OK) {
            std::printf("Window %s: no caption_lang%d\n", g_res.windowNames[w].c_str(), lang);
            StartupKeyMissing(ETC_KEYNOTFOUND, g_res.windowNames[w].c_str(), key);
            return Fail();
        }
        controls += win->ctrl_count;
        if (controls > RES_MAX_CONTROLS) {
            SetStartupCause("configuration file %s: more than %d controls in all windows", ETCFILEPATH,
                            RES_MAX_CONTROLS);
            return Fail();
        }
    }
    SystemInfo.ctrl_count = static_cast<int32_t>(controls);

    g_res.controls = static_cast<CtrlResInfo*>(std::calloc(controls ? controls : 1, sizeof(CtrlResInfo)));
    if (!g_res.controls)
        return Fail();
    g_res.controlCount = static_cast<int>(controls);
    CtrlResInfo* slot = g_res.controls;
    const int languages = ReadLanguageNumber();
    for (int w = 0; w < number; ++w) {
        const int expected = g_res.windows[w].ctrl_count;
        const Lines lines = SectionLines(FindSection(source.handle(), g_res.windowNames[w].c_str()));
        const int done = LoadControls(lines, slot, expected, lang, languages);
        if (done < 0) {
            if (done == kNoLanguageNumber) {
                int languages = 0;
                StartupKeyMissing(GetMgEtcIntValue("menuinfo", "language_num", &languages), "menuinfo",
                                  "language_num");
            } else if (done == kBadLanguageNumber) {
                SetStartupCause("configuration file %s: \"language_num\" of [menuinfo] is below 1", ETCFILEPATH);
            }
            return Fail();
        }
        if (done < expected) {
            // The section describes fewer controls than it counts: the rest of
            // its slots stay empty (no name, no caption, an empty rectangle),
            // so a look-up of a control it does not describe misses as any
            // other would, and the other windows load as usual.
            std::printf("Window %s: %d of %d controls\n", g_res.windowNames[w].c_str(), done, expected);
        }
        slot += expected;
    }

    if (local) {
        long bitmaps = 0;
        for (int w = 0; w < number; ++w)
            bitmaps += g_res.windows[w].bmp_count;
        if (bitmaps > RES_MAX_BITMAPS) {
            SetStartupCause("configuration file %s: more than %d bitmaps in all windows", ETCFILEPATH,
                            RES_MAX_BITMAPS);
            return Fail();
        }
        if (!AllocBitmapTable(g_res.bitmaps, static_cast<int>(bitmaps)))
            return Fail();
        int first = 0;
        for (int w = 0; w < number; ++w) {
            const Lines lines = SectionLines(FindSection(source.handle(), g_res.windowNames[w].c_str()));
            NameBitmaps(lines, g_res.bitmaps, first, g_res.windows[w].bmp_count, false);
            first += g_res.windows[w].bmp_count;
        }
        if (!LoadMenuBitmaps(source))
            return Fail();
        ReadBitmapFiles();
    }
    g_ResourcesLoaded = 1;
    BuildNameIndex();
    return 1;
}

unsigned ResourceTablesGeneration(void) { return g_TablesGeneration.load(); }

void FreeWindowResources(void)
{
    g_TablesGeneration++;
    DropNameIndex();
    FreeControlArray();
    FreeBitmapTable(g_res.bitmaps);
    FreeBitmapTable(g_res.menuBitmaps);
    {
        std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
        for (auto& [file, decoded] : g_DecodedFiles)
            UnloadBitmap(&decoded.bmp);
        g_DecodedFiles.clear();
        g_Spare.clear();
        g_SpareBytes = 0;
        g_FileBytes.clear();
    }
    std::free(g_res.windows);
    g_res.windows = nullptr;
    g_res.windowNames.clear();
    g_ResourcesLoaded = 0;
}

int ReloadCtrlCaptions(void)
{
    if (SystemInfo.language <= 0)
        SystemInfo.language = 1;
    if (!g_res.windows || !g_res.controls || g_res.controlCount > RES_MAX_CONTROLS)
        return 0;
    const int lang = CurrentLanguageId();
    const bool fromStringFile = g_ResourcesLoaded && lang > 1;
    ConfigSource source;
    CtrlResInfo* slot = g_res.controls;
    const int languages = fromStringFile ? 0 : ReadLanguageNumber();
    for (size_t w = 0; w < g_res.windowNames.size(); ++w) {
        const int expected = g_res.windows[w].ctrl_count;
        if (slot + expected > g_res.controls + g_res.controlCount)
            return 0;
        const char* name = g_res.windowNames[w].c_str();
        if (fromStringFile)
            LoadCaptionsFromStringFile(LanguageStringFile(lang), name, slot, expected);
        else
            LoadControls(SectionLines(FindSection(source.handle(), name)), slot, expected, lang, languages);
        slot += expected;
    }
    return 1;
}

int ResourceLanguageFlag(void)
{
    return g_ResLanguageFromFile;
}

int ReloadControlCaptions(int language)
{
    SystemInfo.language = language;
    return ReloadCtrlCaptions();
}

int LoadLanguageNames(void)
{
    static const char* const controls[2] = {"lang_english", "lang_simp_cn"};
    for (int i = 0; i < 2; ++i) {
        CtrlResInfo* info = nullptr;
        const bool found = GetCtrlResInfo("displayset", controls[i], &info) && info->caption;
        CopyField(g_LanguageNames[i], RES_NAME_LEN, found ? info->caption : "Default String");
    }
    return 1;
}

int GetCtrlResInfo(const char* window, const char* control, CtrlResInfo** info)
{
    CtrlResInfo* first = g_res.controls;
    const NameIndex* index = g_NameIndex.load(std::memory_order_acquire);
    LastLookUp* last = nullptr;
    const int w = WindowIndex(window, true, index, &last);
    if (w >= 0 && control && g_res.windows) {
        if (index && w < static_cast<int>(index->controls.size())) {
            const int end = std::min(index->firstControl[w] + g_res.windows[w].ctrl_count, g_res.controlCount);
            // The record after the last one found, when it is the one asked for.
            if (last && last->next >= index->firstControl[w] && last->next < end &&
                index->firstOfName[static_cast<size_t>(last->next)] &&
                strcasecmp(g_res.controls[last->next].name, control) == 0) {
                if (info)
                    *info = &g_res.controls[last->next];
                last->next++;
                return 1;
            }
            char buffer[2 * RES_NAME_LEN];
            std::string_view key;
            if (LowerInto(control, buffer, &key)) {
                const auto found = index->controls[w].find(key);
                const int at = found == index->controls[w].end() ? -1 : index->firstControl[w] + found->second;
                if (at >= 0 && at < end && strcasecmp(g_res.controls[at].name, control) == 0) {
                    if (info)
                        *info = &g_res.controls[at];
                    if (last)
                        last->next = at + 1;
                    return 1;
                }
            }
        }
        CtrlResInfo* slot = g_res.controls;
        for (int i = 0; i < w; ++i)
            slot += g_res.windows[i].ctrl_count;
        for (int i = 0; i < g_res.windows[w].ctrl_count; ++i) {
            if (strcasecmp(slot[i].name, control) == 0) {
                if (info)
                    *info = &slot[i];
                return 1;
            }
        }
    }
    if (window && control)
        ResRecordMiss(window, control, RES_MISS_CONTROL);
    if (info)
        *info = first;
    return 0;
}

namespace {

// The table and index of a named bitmap record; false (and the miss noted)
// when there is none.
bool FindBitmapRecord(const char* window, const char* name, BitmapTable** table, int* index_out)
{
    *table = &g_res.bitmaps;
    int first = 0, count = 0;
    if (IsMenuSection(window)) {
        *table = &g_res.menuBitmaps;
        count = (*table)->count;
    } else {
        const NameIndex* index = g_NameIndex.load(std::memory_order_acquire);
        LastLookUp* last = nullptr;
        const int w = WindowIndex(window, false, index, &last);
        if (w < 0 || !(*table)->records) {
            ResRecordMiss(window, name, RES_MISS_BITMAP);
            return false;
        }
        count = g_res.windows[w].bmp_count;
        if (index && w < static_cast<int>(index->firstBitmap.size()) &&
            index->firstBitmapOfName.size() == static_cast<size_t>((*table)->count)) {
            first = index->firstBitmap[w];
            const int end = std::min(first + count, (*table)->count);
            // The record after the last one found, when it is the one asked for.
            int at = last && last->next >= first && last->next < end &&
                             index->firstBitmapOfName[static_cast<size_t>(last->next)] &&
                             std::strcmp((*table)->records[last->next].name, name) == 0
                         ? last->next
                         : -1;
            for (int i = first; at < 0 && i < end; ++i)
                if (std::strcmp((*table)->records[i].name, name) == 0)
                    at = i;
            if (at >= 0) {
                if (last)
                    last->next = at + 1;
                *index_out = at;
                return true;
            }
            ResRecordMiss(window, name, RES_MISS_BITMAP);
            return false;
        }
        for (int i = 0; i < w; ++i)
            first += g_res.windows[i].bmp_count;
    }
    for (int i = first; i < first + count; ++i) {
        if (std::strcmp((*table)->records[i].name, name) == 0) {
            *index_out = i;
            return true;
        }
    }
    ResRecordMiss(window, name, RES_MISS_BITMAP);
    return false;
}

// Finds the record and hands out its picture by `take` (kept, or held).
int TakeResBitmap(const char* window, const char* name, Bitmap* bmp,
                  Bitmap (*take)(BitmapTable&, int))
{
    if (!window || !name || !bmp)
        return 0;
    BitmapTable* table = nullptr;
    int i = 0;
    if (!FindBitmapRecord(window, name, &table, &i))
        return 0;
    *bmp = take(*table, i);
    return 1;
}

}  // namespace

int GetResBitmap(const char* window, const char* name, Bitmap* bmp)
{
    return TakeResBitmap(window, name, bmp, LoadedBitmap);
}

namespace {
constexpr size_t kPeekBytes = 64 * 1024;

// The size of the image in a file's bytes, read from its header alone (a
// PNG's straight from its bytes, another's by the image's own reader,
// stopped before its first row); an empty record for bytes that are no
// image, or a file not read whole and unreadable now.
Bitmap PeekedSize(const std::string& file, const FileBytes& bytes)
{
    Bitmap size{};
    const char* dot = std::strrchr(file.c_str(), '.');
    uint32_t width = 0, height = 0;
    if (!dot || !bytes.data) {
        // unreadable: an empty record
    } else if (ImageHeaderSize(bytes.data.get(), bytes.size, dot + 1, &width, &height)) {
        size.bmWidth = width;
        size.bmHeight = height;
    } else {
        DaveRW memory;
        DaveRW* area = nullptr;
        if (bytes.Whole()) {
            area = DAVE_InitMemRW(&memory, bytes.data.get(), bytes.size);
        } else if (FILE* fp = OpenRegularFile(file.c_str(), false, nullptr)) {
            area = DAVE_RWFromFP(fp, 1);
            if (!area) std::fclose(fp);
        }
        MyBitmap header{};
        GalColor palette[256]{};
        if (MyBitmapSLContext* reading = area ? InitMyBitmapSL(area, dot + 1, &header, palette) : nullptr) {
            size.bmWidth = header.w;
            size.bmHeight = header.h;
            CleanupMyBitmapSL(&header, reading);
        }
        if (area) area->close(area);
    }
    return size;
}
}  // namespace

int PeekResBitmap(const char* window, const char* name, Bitmap* bmp)
{
    BitmapTable* table = nullptr;
    int i = 0;
    if (!window || !name || !bmp || !FindBitmapRecord(window, name, &table, &i))
        return 0;
    std::string file;
    {
        std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
        if (i >= table->count)
            return 0;
        if (table->loaded[i].load(std::memory_order_relaxed)) {
            *bmp = table->records[i].bmp;
            return 1;
        }
        file = table->files[static_cast<size_t>(i)];
        const auto known = g_DecodedFiles.find(file);
        if (known != g_DecodedFiles.end() && known->second.kept) {
            // Read for another record of the same file: taking it costs nothing.
            *bmp = known->second.bmp;
            return 1;
        }
        const auto bytes = g_FileBytes.find(file);
        if (bytes != g_FileBytes.end()) {
            *bmp = PeekedSize(file, bytes->second);
            return 1;
        }
    }
    // A file too large to keep: its first bytes (icons fit in them; a
    // larger file's header is streamed).
    FileBytes start;
    if (!ReadRegularFileStart(file.c_str(), kPeekBytes, &start, nullptr))
        start = FileBytes{};
    *bmp = PeekedSize(file, start);
    return 1;
}

int HoldResBitmap(const char* window, const char* name, Bitmap* bmp)
{
    return TakeResBitmap(window, name, bmp, HeldBitmap);
}

void ReleaseResBitmap(const char* window, const char* name)
{
    BitmapTable* table = nullptr;
    int i = 0;
    if (window && name && FindBitmapRecord(window, name, &table, &i))
        ReleaseHeldBitmap(*table, i);
}

int ScanResBitmapRows(const char* window, const char* name, CB_BITMAP_ROW cb, void* context)
{
    BitmapTable* table = nullptr;
    int i = 0;
    if (!window || !name || !cb || !FindBitmapRecord(window, name, &table, &i))
        return 0;
    std::string file;
    std::vector<unsigned char> bytes;
    bool kept = false;
    {
        // The tables may be read again meanwhile: the name and the bytes
        // read with the tables are copied first.
        std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
        if (i >= table->count)
            return 0;
        file = table->files[static_cast<size_t>(i)];
        const auto found = g_FileBytes.find(file);
        if (found != g_FileBytes.end()) {
            if (!found->second.data)
                return 0;  // unreadable as the tables were loaded
            kept = true;
            try {
                bytes.assign(found->second.data.get(), found->second.data.get() + found->second.size);
            } catch (const std::bad_alloc&) {
                return 0;
            }
        }
    }
    if (!kept)
        return ScanBitmapRowsFromFile(0, file.c_str(), cb, context) == 0 ? 1 : 0;
    const char* dot = std::strrchr(file.c_str(), '.');
    DaveRW memory;
    DaveRW* area = dot ? DAVE_InitMemRW(&memory, bytes.data(), bytes.size()) : nullptr;
    const int result = area ? ScanBitmapRowsEx(0, area, dot + 1, cb, context) : ERR_BMP_UNKNOWN_TYPE;
    if (area)
        area->close(area);
    return result == 0 ? 1 : 0;
}

size_t SetSpareBitmapBudget(size_t bytes)
{
    std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
    const size_t was = g_SpareBudget;
    g_SpareBudget = bytes;
    TrimSpareLocked();
    return was;
}

size_t SpareBitmapBytes(void)
{
    std::lock_guard<std::mutex> lock(g_BitmapLoadMutex);
    return g_SpareBytes;
}

int PrepareResBitmap(const char* window, const char* name)
{
    BitmapTable* table = nullptr;
    int i = 0;
    if (!window || !name || !FindBitmapRecord(window, name, &table, &i))
        return 0;
    PrepareBitmap(*table, i);
    return 1;
}

void MakeBitmap4kPath(const char* path, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    if (!path) {
        buffer[0] = '\0';
        return;
    }
    const char* slash = std::strrchr(path, '/');
    const int dir = slash ? static_cast<int>(slash - path + 1) : 0;
    std::snprintf(buffer, size, "%.*s4k_%s", dir, path, path + dir);
}

void GetResourcePath(char* buffer, int auxiliary)
{
    if (!buffer)
        return;
    const int lang = CurrentLanguageId();
    if (g_ResourcesLoaded && lang > 1) {
        std::snprintf(buffer, 1024, "%s", LanguageStringFile(lang).c_str());
    } else if (auxiliary) {
        char dir[1024] = "";
        xelto_get_dir_path(dir);
        std::snprintf(buffer, 1024, "%s%s", dir, "720x576.cfg");
    } else {
        std::snprintf(buffer, 1024, "%s", ETCFILEPATH);
    }
}
