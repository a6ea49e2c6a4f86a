#include "gui_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/frame/device_start.h"
#include "gui.h"

GuiConfigTree::GuiConfigTree(bool withConfig) {
    char templ[] = "/tmp/guitreeXXXXXX";
    root_ = mkdtemp(templ);
    std::filesystem::create_directories(root_ + "/guiRes/40Res/conf");
    std::filesystem::create_directories(root_ + "/run");
    if (withConfig)
        std::ofstream(root_ + "/guiRes/40Res/conf/1920x1080.cfg") << "[system]\ngal_engine=windib\nial_engine=Win\nmdev=/dev/mouse\nmtype=imps2\n\n[rawbitmapfonts]\nfont_number=0\n\n[truetypefonts]\nfont_number=0\n";
    gui_start_device_ability();
}

GuiConfigTree::~GuiConfigTree() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

int GuiConfigTree::Init() {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return -1;
    if (chdir((root_ + "/run").c_str()) != 0) return -1;
    int rc = InitGUI();
    if (chdir(cwd) != 0) return -1;
    return rc;
}
