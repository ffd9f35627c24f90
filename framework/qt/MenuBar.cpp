/*
 * Builds a dialog's menu bar from a menu resource by walking its items in order. A popup item
 * starts a new menu, and the separators and commands after it go into that menu. Each command's
 * action calls onCommand with the item's id and is recorded under that id for Item.
 */
#include "MenuBar.h"

#include "res/ResourceLookup.h"

#include <QMenu>
#include <QString>

namespace framework {

MenuBar::MenuBar(const res::Menu& menu, res::Language language, const QFont& font,
                 std::function<void(unsigned)> onCommand, QWidget* parent)
    : QMenuBar(parent) {
    setNativeMenuBar(false); // it belongs inside the dialog, above its client area
    setFont(font);
    QMenu* popup = nullptr;
    // Items before the first popup have no menu to join: their separators are dropped and their
    // commands go on the bar itself.
    for (const res::MenuItem& item : menu.items) {
        const QString text = QString::fromStdString(res::TextIn(item.text, language));
        switch (item.kind) {
        case res::MenuItemKind::Popup:
            popup = addMenu(text);
            popup->setFont(font);
            break;
        case res::MenuItemKind::Separator:
            if (popup != nullptr) {
                popup->addSeparator();
            }
            break;
        case res::MenuItemKind::Command: {
            // QMenu shows the text after a tab right-aligned as the shortcut, without binding it.
            QAction* action = popup != nullptr ? popup->addAction(text) : addAction(text);
            connect(action, &QAction::triggered, this,
                    [onCommand, id = item.id] { onCommand(id); });
            // With a duplicate id, Item returns the last action, while the earlier ones still send
            // the command.
            items_[item.id] = action;
            break;
        }
        }
    }
}

QAction* MenuBar::Item(unsigned id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

} // namespace framework
