#pragma once

#include <QIcon>

namespace framework {

// What an HICON stands for: the icon's images, one per size.
struct IconResource {
    QIcon icon;
};

} // namespace framework
