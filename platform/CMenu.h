#pragma once

#include <string>

class QMenu;

namespace platform {

class CDialog;

// A menu that gives system commands to its window (HandleSystemCommand).
class CMenu {
public:
    CMenu(QMenu& menu, CDialog& window);

    // MF_SEPARATOR appends a separator, MF_STRING an item with this id and text.
    bool AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});

private:
    QMenu& menu_;
    CDialog& window_;
};

} // namespace platform
