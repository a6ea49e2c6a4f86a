// Runs InitGUI from a temporary tree whose "guiRes" is the repository's own
// resource tree (a link to it), with a working directory beside it: the
// configuration names every file relative to the working directory.
#pragma once

#include <string>

class GuiConfigTree {
public:
    // Without any resource tree when withConfig is false.
    explicit GuiConfigTree(bool withConfig = true);
    ~GuiConfigTree();
    // InitGUI from inside the tree; the working directory is restored after.
    int Init();
    // A directory from which no resource file can be found.
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};
