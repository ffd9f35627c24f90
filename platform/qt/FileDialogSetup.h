#pragma once

#include "platform/UiHandler.h"

#include <QFileDialog>

namespace platform {

// Sets up Qt's file dialog for a request: its kind, its file type and a preset name.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

} // namespace platform
