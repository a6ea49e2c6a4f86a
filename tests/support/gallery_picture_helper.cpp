// The gallery's pictures and their references: see gallery_picture.h.
#include "support/gallery_picture.h"

#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_services.h"
#include "crt_time.h"
#include "etc_file.h"
#include "gal.h"
#include "outputs.h"
#include "dc.h"
#include "font.h"
#include "text.h"
#include "support/gui_window_support.h"
#include "support/screen_pixels.h"
#include "support/source_tree.h"
#include "toolkit/window/service_threads.h"
#include "toolkit/window/startup_steps.h"

namespace {

// 2026-05-20 09:30:00 UTC.
constexpr int64_t kGalleryInstant = 1779269400;

bool WritePng(const std::string& path, const GalleryPicture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, p.rgb.data(), 0, nullptr) != 0;
}

// FNV-1a over the size and the pixels: a change of any pixel changes it;
// nothing here needs a hash that resists a forger.
uint64_t PixelHash(const GalleryPicture& p) {
    uint8_t size[8];
    int i = 0;
    for (int v : {p.width, p.height})
        for (int shift = 0; shift < 32; shift += 8) size[i++] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift);
    return Fnv1a(Fnv1a(0xcbf29ce484222325ull, size, sizeof size), p.rgb.data(), p.rgb.size());
}

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

// The area of the running test: its source's folder under tests/.
std::string TestArea() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info || !info->file()) return "";
    const std::filesystem::path file(info->file());
    return file.parent_path().filename().string();
}

// Writes the picture into the gallery and lists it, with the area that drew
// it, for the gallery's index page.
bool AddToGallery(const std::string& dir, const std::string& name, const GalleryPicture& picture) {
    std::ofstream(dir + "/pictures.tsv", std::ios::app) << name << "\t" << TestArea() << "\n";
    return WritePng(dir + "/" + name + ".png", picture);
}

bool Updating() {
    const char* v = std::getenv("NVR_UPDATE_REFERENCES");
    return v && *v && std::string(v) != "0";
}

}  // namespace

GalleryPicture::~GalleryPicture() { KeepPictureBytes(std::move(rgb)); }

GalleryPicture ScreenPicture(const Rect& area) {
    GalleryPicture p;
    const GalSurface* s = g_ScreenSurface;
    if (!s || area.right <= area.left || area.bottom <= area.top) return p;
    p.width = area.right - area.left;
    p.height = area.bottom - area.top;
    p.rgb = ScreenRgb(area);
    return p;
}

std::string PictureNameAtScreen(const std::string& name) {
    return IsCvbsOutput(g_CurOutput) ? name + ".720x576" : name;
}

std::string PictureDigest(const GalleryPicture& picture) {
    if (picture.rgb.empty()) return "0x0 none";
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d %016llx", picture.width, picture.height,
                  static_cast<unsigned long long>(PixelHash(picture)));
    return text;
}

::testing::AssertionResult MatchesReference(const std::string& name, const GalleryPicture& picture) {
    // An empty picture (a sheet that makes no window on this screen) has
    // its reference too, and no file in the gallery.
    if (const char* dir = std::getenv("NVR_GALLERY_DIR"); dir && *dir && !picture.rgb.empty())
        if (!AddToGallery(dir, name, picture))
            return ::testing::AssertionFailure() << "cannot write " << dir << "/" << name << ".png";
    const std::string digest = PictureDigest(picture);
    const std::string reference = SourcePath("tests/reference/" + name + ".txt");
    if (Updating()) {
        std::filesystem::create_directories(SourcePath("tests/reference"));
        std::ofstream(reference) << digest << "\n";
        return ::testing::AssertionSuccess();
    }
    const std::string expected = ReadFirstLine(reference);
    if (expected == digest) return ::testing::AssertionSuccess();
    const std::string mismatches = BinaryDir() + "/reference_mismatch";
    std::error_code ec;
    std::filesystem::create_directories(mismatches, ec);
    const std::string drawn = mismatches + "/" + name + ".png";
    const bool written = !picture.rgb.empty() && WritePng(drawn, picture);
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "picture " << name << ": ";
    if (expected.empty())
        failure << "no reference tests/reference/" << name << ".txt";
    else
        failure << "drawn " << digest << ", its reference says " << expected;
    failure << "; drawn picture: " << (written ? drawn : "(could not be written)")
            << ". A change of look made on purpose: tools/update_references.sh, then commit the references "
               "saying why the picture changed.";
    return failure;
}

namespace {

// The main output's configuration, as the start-up chose it.
std::string& MainConfiguration() {
    static std::string path;
    return path;
}

// The screen's configuration as the resource database's, and its system
// fonts, as the program reloads both after a change of screen.
bool LoadConfiguration(const std::string& path) {
    if (path == ETCFILEPATH) return true;
    std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", path.c_str());
    if (hMgEtc) {
        UnloadEtcFile(hMgEtc);
        hMgEtc = LoadEtcFile(path.c_str());
    }
    FreeSystemFonts();
    const bool fonts = LoadSystemFonts() == 1;
    SelectFont(HDC_SCREEN, g_SysLogFont[0]);
    return LoadWindowResources() == 1 && fonts;
}

}  // namespace

bool UseConfigurationOf(int output) {
    if (MainConfiguration().empty() || g_CurOutput == g_MainOutput) MainConfiguration() = ETCFILEPATH;
    // The small screen's pictures are what its windows draw: the main
    // output's mirror, which the refresh would lay over them while a
    // full-screen window is up, is held meanwhile.
    HoldMainOutputMirror(IsCvbsOutput(output) ? 1 : 0);
    g_CurOutput = output;
    return LoadConfiguration(IsCvbsOutput(output) ? std::string(AUXSETCFILEPATH) : MainConfiguration());
}

OnScreenOf::OnScreenOf(int output) : savedOutput_(g_CurOutput), savedPath_(ETCFILEPATH) {
    EXPECT_TRUE(UseConfigurationOf(output)) << "the configuration of output " << output << " does not load";
}

OnScreenOf::~OnScreenOf() {
    HoldMainOutputMirror(IsCvbsOutput(savedOutput_) ? 1 : 0);
    g_CurOutput = savedOutput_;
    EXPECT_TRUE(LoadConfiguration(savedPath_));
}

bool SpeakLanguage(int code) {
    VoutCfg cfg = g_vout_cfg;
    cfg.language = code;
    VoutCfgStore(cfg);
    FreeSystemFonts();
    const bool fonts = LoadSystemFonts() == 1;
    return LoadWindowResources() == 1 && fonts;
}

HoldGalleryClock::HoldGalleryClock() { HoldWallClock(kGalleryInstant); }

HoldGalleryClock::~HoldGalleryClock() { HoldWallClock(-1); }
