#pragma once

#include "res/Language.h"

#include <filesystem>
#include <vector>

namespace framework {

// The user guide: one HTML file per interface language ("en.html", "de.html", "ja.html").

// The guide in this language from the first folder that has one; a folder without the language
// gives its English guide. Empty when no folder holds a guide.
std::filesystem::path FindGuide(const std::vector<std::filesystem::path>& folders,
                                res::Language language);

// Where the program's guide lies: in "guide" beside the executable (the build tree, a Windows
// installation), then in the data folder of an installation beside its "bin" folder.
std::vector<std::filesystem::path> GuideFolders();

// Opens the guide of the interface's language in the desktop's viewer; a guide that is missing or
// that no viewer takes gives the framework's message. What F1 leads to.
void ShowGuide();

} // namespace framework
