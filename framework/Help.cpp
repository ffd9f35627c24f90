/*
 * Locates the user guide among candidate folders, in the user's language or else English, and
 * opens it through the UiHandler, showing an error box when that fails.
 */
#include "Help.h"

#include "CApplication.h"
#include "MessageBox.h"
#include "UiConstants.h"
#include "UiHandler.h"
#include "framework/StringTable.h"
#include "platform/Path.h"

#include <string>
#include <system_error>

namespace framework {

namespace {

std::string GuideName(res::Language language) {
    return std::string(res::LanguageCode(language)) + ".html";
}

bool IsFile(const std::filesystem::path& path) {
    // The error_code overload never throws: a missing or unreadable path counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::filesystem::path FindGuide(const std::vector<std::filesystem::path>& folders,
                                res::Language language) {
    for (const std::filesystem::path& folder : folders) {
        // Each folder tries the user's language before English, so an English guide in an earlier
        // folder beats a translation in a later one.
        for (const std::string& name : {GuideName(language), GuideName(res::Language::English)}) {
            if (IsFile(folder / name)) {
                return folder / name;
            }
        }
    }
    return {};
}

std::vector<std::filesystem::path> GuideFolders() {
    const std::filesystem::path executable = platform::PathFromUtf8(ExecutableDirectory());
    return {executable / "guide", executable.parent_path() / "share" / "tarnwick" / "guide"};
}

void ShowGuide() {
    const std::filesystem::path guide = FindGuide(GuideFolders(), UserLanguage());
    if (guide.empty() || !GetUiHandler().OpenDocument(platform::PathToUtf8(guide))) {
        AfxMessageBox(LoadStringById(AFX_IDP_FAILED_TO_LAUNCH_HELP), MB_ICONEXCLAMATION);
    }
}

} // namespace framework
