// Runs InitGUI against a configuration of its own: a temporary tree with
// "guiRes/40Res/conf/1920x1080.cfg" and a working directory beside it, since
// the configuration is found relative to the working directory.
#pragma once

#include <string>

class GuiConfigTree {
public:
    // Without the configuration file when withConfig is false.
    explicit GuiConfigTree(bool withConfig = true);
    ~GuiConfigTree();
    // InitGUI from inside the tree; the working directory is restored after.
    int Init();

private:
    std::string root_;
    std::string oldCwd_;
};
