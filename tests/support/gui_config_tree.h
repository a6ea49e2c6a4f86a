// A temporary tree laid out like the repository beside build/: "guiRes" (a
// link to the repository's resource tree, a copy of it that a test may
// break, or nothing) and the working directory "run" beside it, since the
// configuration names every file relative to the working directory. Init
// runs InitGUI from inside it.
#pragma once

#include <string>

class GuiConfigTree {
public:
    enum Resources { kLinked, kCopied, kNone };
    // Linked, or without any resource tree when withConfig is false.
    explicit GuiConfigTree(bool withConfig = true);
    explicit GuiConfigTree(Resources resources);
    ~GuiConfigTree();
    GuiConfigTree(const GuiConfigTree&) = delete;
    GuiConfigTree& operator=(const GuiConfigTree&) = delete;

    // InitGUI from inside the tree; the working directory is restored after.
    int Init();
    // The tree's top, from which no resource file can be found.
    const std::string& Root() const { return root_; }
    // The working directory a program run from this tree uses.
    std::string RunDir() const { return root_ + "/run"; }
    // A path below guiRes/40Res, e.g. Resource("conf/1920x1080.cfg").
    std::string Resource(const std::string& relative) const { return root_ + "/guiRes/40Res/" + relative; }

private:
    std::string root_;
};
