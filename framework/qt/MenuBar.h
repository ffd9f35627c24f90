#pragma once

#include "res/Language.h"
#include "res/ResourceTypes.h"

#include <QAction>
#include <QMenuBar>
#include <functional>
#include <map>

namespace framework {

// A window's menu bar built from a menu resource. A caption's shortcut text (after the tab) is
// only shown: the keys are the accelerators' business.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    MenuBar(const res::Menu& menu, res::Language language, const QFont& font,
            std::function<void(unsigned)> onCommand, QWidget* parent);

    // The item of this command; null when the menu has none.
    QAction* Item(unsigned id) const;

private:
    std::map<unsigned, QAction*> items_;
};

} // namespace framework
