/*
 * Finds and opens the HTML guide. The folders are "guide" beside the executable, then
 * share/tarnwick/guide under the executable's parent folder. FindGuide takes the first folder
 * holding the guide in the resource language, or failing that the English one. ShowGuide shows the
 * failed-to-launch-help message when none is found or the UI handler cannot open it.
 */
#include "Help.h"

#include "CApplication.h"
#include "MessageBox.h"
#include "StringTable.h"
#include "UiConstants.h"
#include "UiHandler.h"

#include <string>
#include <system_error>

namespace platform {

namespace {

std::string GuideName(UiLanguage language) {
    return std::string(LanguageCode(language)) + ".html";
}

// Paths travel as UTF-8 strings between the framework's calls, whatever the system's code page.
std::filesystem::path FromUtf8(const std::string& text) {
    return std::u8string(text.begin(), text.end());
}

std::string ToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::filesystem::path FindGuide(const std::vector<std::filesystem::path>& folders,
                                UiLanguage language) {
    for (const std::filesystem::path& folder : folders) {
        // Folder order comes first: a folder with only the English guide wins over a later folder
        // with the requested language. For English, the same name is checked twice.
        for (const std::string& name : {GuideName(language), GuideName(UiLanguage::English)}) {
            if (IsFile(folder / name)) {
                return folder / name;
            }
        }
    }
    return {};
}

std::vector<std::filesystem::path> GuideFolders() {
    const std::filesystem::path executable = FromUtf8(ExecutableDirectory());
    return {executable / "guide", executable.parent_path() / "share" / "tarnwick" / "guide"};
}

void ShowGuide() {
    const std::filesystem::path guide = FindGuide(GuideFolders(), ResourceLanguage());
    if (guide.empty() || !GetUiHandler().OpenDocument(ToUtf8(guide))) {
        AfxMessageBox(LoadStringById(AFX_IDP_FAILED_TO_LAUNCH_HELP), MB_ICONEXCLAMATION);
    }
}

} // namespace platform
