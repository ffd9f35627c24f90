#pragma once

#include "framework/UiHandler.h"

#include <QFileDialog>

namespace framework {

// The request's file type as Qt's dialogs take it: the description, then the pattern in
// parentheses.
QString NameFilter(const FileDialogRequest& request);

// Sets up Qt's file dialog for a request: its kind, its file type and a preset name.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

} // namespace framework
