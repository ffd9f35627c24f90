#include "FileDialogSetup.h"

#include <QString>

namespace framework {

QString NameFilter(const FileDialogRequest& request) {
    return QString::fromStdString(request.filterDescription + " (" + request.pattern + ")");
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Open takes names of files that do not exist yet; Save does not ask about an existing
    // file, its caller does.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The filter ends with its pattern in parentheses, which the dialog takes apart and hides,
    // so the user reads the description as it stands.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(NameFilter(request));
    if (!request.pathName.empty()) {
        dialog.selectFile(QString::fromStdString(request.pathName));
    }
}

} // namespace framework
