/*
 * Adds items to the Qt menu behind a CMenu; choosing an item reaches the window as a system
 * command carrying its id.
 */
#include "framework/CMenu.h"

#include "framework/CDialog.h"
#include "framework/UiConstants.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace framework {

bool CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
    if ((flags & MF_SEPARATOR) != 0) {
        menu_->addSeparator();
        return true;
    }
    QAction* item = menu_->addAction(QString::fromStdString(text));
    item->setEnabled((flags & MF_GRAYED) == 0);
    // window_ is captured by reference, so the window must outlive the menu; the menu as context
    // drops the connection with it.
    QObject::connect(item, &QAction::triggered, menu_,
                     [&window = window_, id] { window.HandleSystemCommand(id, 0); });
    return true;
}

} // namespace framework
