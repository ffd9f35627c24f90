#pragma once

#include "res/Version.h"

// The program file's version record: one translation, US English with the Unicode code page.
// The company and rights entries are left out.

namespace res {

struct VersionRecord {
    unsigned fileVersion[4];      // numerically, most significant first
    const char* fileVersionText;  // FileVersion and ProductVersion, as the record writes them
    const char* productName;      // FileDescription and ProductName
    const char* internalName;     // InternalName
    const char* originalFilename; // OriginalFilename
    const char* privateBuild;     // PrivateBuild
};

inline constexpr VersionRecord versionRecord{
    .fileVersion = {TARNWICK_VERSION_MAJOR, TARNWICK_VERSION_MINOR, TARNWICK_VERSION_PATCH,
                    TARNWICK_VERSION_TWEAK},
    .fileVersionText = TARNWICK_VERSION_RECORD_TEXT,
    .productName = "Orvane Tarnwick",
    .internalName = "Tarnwick",
    .originalFilename = "Tarnwick.exe",
    .privateBuild = "119",
};

} // namespace res
