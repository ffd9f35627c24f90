/*
 * The wait cursor shows for as long as a CWaitCursor lives; Qt stacks override cursors, so nested
 * ones are undone innermost first.
 */
#include "framework/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace framework {

CWaitCursor::CWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

bool IsWaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // True only while the topmost override is the wait cursor.
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

} // namespace framework
