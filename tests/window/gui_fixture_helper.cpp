/*
 * Builds a temporary directory with a run subdirectory and an optional guiRes link, starts the GUI
 * from run so that ../guiRes resolves, and removes the directory on destruction.
 */
#include "gui_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "backend/device_ability.h"
#include "gui.h"

GuiConfigTree::GuiConfigTree(bool withConfig) {
    char templ[] = "/tmp/guitreeXXXXXX";
    root_ = mkdtemp(templ);
    std::filesystem::create_directories(root_ + "/run");
    if (withConfig) {
        const char* repo = std::getenv("NVR_SOURCE_DIR");
        // The target is made absolute because a relative one would be resolved from root_, not
        // from the working directory.
        std::filesystem::create_directory_symlink(
            std::filesystem::absolute(std::string(repo ? repo : "..") + "/guiRes"), root_ + "/guiRes");
    }
    xelto_get_dev_ability();
}

GuiConfigTree::~GuiConfigTree() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);  // removes the link, not the tree
}

int GuiConfigTree::Init() {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return -1;
    if (chdir((root_ + "/run").c_str()) != 0) return -1;
    int rc = InitGUI();
    if (chdir(cwd) != 0) return -1;
    return rc;
}
