#pragma once

#include "framework/ApiNameCheck.h"
#include "framework/NativeWindow.h"

#include <string>

namespace framework {

class CDialog;

// A menu that gives system commands to its window (HandleSystemCommand).
class CMenu {
public:
    // menu: the toolkit's menu, which must outlive this object.
    CMenu(NativeMenu menu, CDialog& window) : menu_(menu), window_(window) {}

    // MF_SEPARATOR appends a separator, MF_STRING an item with this id and text.
    bool AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});

private:
    NativeMenu menu_;
    CDialog& window_;
};

} // namespace framework
