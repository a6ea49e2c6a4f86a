/*
 * Makes a uniquely named directory under /tmp, fills it by link or copy from the source tree, and
 * enters its run folder just for the InitGUI call.
 */
#include "support/gui_config_tree.h"

#include <unistd.h>

#include <filesystem>

#include "backend/device_ability.h"
#include "gui.h"
#include "support/source_tree.h"

GuiConfigTree::GuiConfigTree(bool withConfig) : GuiConfigTree(withConfig ? kLinked : kNone) {}

GuiConfigTree::GuiConfigTree(Resources resources) {
    // mkdtemp overwrites the six X's in place, so this must be a writable array.
    char templ[] = "/tmp/guitreeXXXXXX";
    root_ = mkdtemp(templ);
    std::filesystem::create_directories(root_ + "/run");
    const std::string source = SourcePath("guiRes"), target = root_ + "/guiRes";
    if (resources == kLinked)
        std::filesystem::create_directory_symlink(source, target);
    else if (resources == kCopied)
        std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
    xelto_get_dev_ability();
}

GuiConfigTree::~GuiConfigTree() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);  // removes the link, not the tree
}

int GuiConfigTree::Init() {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return -1;
    if (chdir(RunDir().c_str()) != 0) return -1;
    int rc = InitGUI();
    // A failed return gives -1 even when InitGUI gave 0.
    if (chdir(cwd) != 0) return -1;
    return rc;
}
