/*
 * Builds a FileDialogRequest from the constructor's settings and lets the UI handler show it. The
 * chosen name then becomes an absolute UTF-8 path, with the default extension added when none was
 * typed. GetPathName and GetFileName read only that stored path, so they stay empty until a
 * DoModal returns IDOK.
 */
#include "CFileDialog.h"

#include "UiConstants.h"
#include "UiHandler.h"
#include "platform/Path.h"

#include <filesystem>

namespace framework {

namespace {

bool IsPattern(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

} // namespace

CFileDialog::CFileDialog(bool openFileDialog, std::string defaultExtension,
                         std::string initialFileName, std::string filterDescription, CWnd* parent)
    : open_(openFileDialog), defaultExtension_(std::move(defaultExtension)),
      initialFileName_(std::move(initialFileName)),
      filterDescription_(std::move(filterDescription)), parent_(parent) {}

int CFileDialog::DoModal() {
    // A pattern as the initial name selects the files listed; a plain name is preset.
    const bool initialIsPattern = IsPattern(initialFileName_);
    // "*.srv" as the initial name is used as the pattern itself. A plain "model" with extension
    // "srv" gives "*.srv" and is preset as the name, and with no default extension the pattern is
    // "*".
    const std::string pattern = initialIsPattern            ? initialFileName_
                                : defaultExtension_.empty() ? std::string("*")
                                                            : "*." + defaultExtension_;
    FileDialogRequest request;
    request.open = open_;
    request.defaultExtension = defaultExtension_;
    request.initialFileName = initialFileName_;
    request.filterDescription = filterDescription_;
    request.pattern = pattern;
    request.parent = parent_;
    if (!initialIsPattern) {
        request.pathName = initialFileName_;
    }
    // A cancelled dialog, or one returning an empty name, leaves any earlier pathName_ as it was.
    if (!GetUiHandler().ShowFileDialog(request) || request.pathName.empty()) {
        return IDCANCEL;
    }
    std::filesystem::path path =
        std::filesystem::absolute(platform::PathFromUtf8(request.pathName));
    // A relative name is resolved against the current directory. "model" becomes "model.srv",
    // while "model.txt" keeps its own extension.
    if (!path.has_extension() && !defaultExtension_.empty()) {
        path += platform::PathFromUtf8("." + defaultExtension_);
    }
    pathName_ = platform::PathToUtf8(path);
    return IDOK;
}

std::string CFileDialog::GetPathName() const {
    return pathName_;
}

std::string CFileDialog::GetFileName() const {
    return platform::PathToUtf8(platform::PathFromUtf8(pathName_).filename());
}

} // namespace framework
