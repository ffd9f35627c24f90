// The Windows program's own resources, linked into this test program as they are into the
// program: the version record, the manifest as the loader takes it, and the icon's images.

#include "support/BuildPath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

// Returns the full path of the running executable and grows the buffer until the name fits.
// GetModuleFileNameW signals a truncated name by returning the buffer's full size, so a result
// below the size means the whole path was written. For example, a 300-character path fills the
// 260-slot buffer and returns 260, so the loop retries with 520. A failing call returns 0 and
// yields an empty path.
std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// A file's version record, empty when it has none.
class RecordOf {
public:
    // A size of 0 means the file has no readable record. A failed read also clears the buffer, so
    // Empty() is the one check callers need.
    explicit RecordOf(const std::wstring& path) {
        const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
        data_.resize(size);
        if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) {
            data_.clear();
        }
    }
    bool Empty() const { return data_.empty(); }
    // Returns null for an empty record, for a key that is not found, or for a value of zero
    // length, so callers test a single pointer. A non-null result points into data_ and is valid
    // only while this object lives.
    void* Query(const std::wstring& key) {
        void* value = nullptr;
        UINT length = 0;
        if (Empty() || !::VerQueryValueW(data_.data(), key.c_str(), &value, &length) ||
            length == 0) {
            return nullptr;
        }
        return value;
    }
    // Reads from the string block for language 0409 and code page 04B0 (1200 in decimal), the same
    // pair the translation test expects. A missing text comes back as the marker string, so a
    // comparison fails with a readable value instead of dereferencing null.
    std::wstring Text(const std::wstring& name) {
        const auto* text =
            static_cast<const wchar_t*>(Query(L"\\StringFileInfo\\040904B0\\" + name));
        return text == nullptr ? L"(missing)" : text;
    }

private:
    std::vector<char> data_;
};

// The record linked into this test program, as it is into the windowed program.
class VersionRecord : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(record.Empty()) << "no version record"; }
    void* Query(const std::wstring& key) { return record.Query(key); }
    std::wstring Text(const std::wstring& name) { return record.Text(name); }
    // The record is read once per test when the fixture is built. SetUp then stops each test
    // before any query if the program has no record.
    RecordOf record{ProgramPath()};
};

TEST_F(VersionRecord, NumbersAreTheProjectsVersion) {
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(info->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(info->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_APP));
    // The flag must agree with the PrivateBuild text that TextsNameTheProgram expects.
    EXPECT_NE(info->dwFileFlags & VS_FF_PRIVATEBUILD, 0u) << "the record names a private build";
}

// The translation value is an array of word pairs, language first and code page second; only the
// first pair is read.
TEST_F(VersionRecord, OneTranslationUsEnglishUnicode) {
    const auto* translation = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation"));
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);
}

TEST_F(VersionRecord, TextsNameTheProgram) {
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } entries[] = {
        {L"FileVersion", L"1, 0, 0, 1"},
        {L"ProductVersion", L"1, 0, 0, 1"},
        {L"FileDescription", L"Orvane Tarnwick"},
        {L"ProductName", L"Orvane Tarnwick"},
        {L"InternalName", L"Tarnwick"},
        {L"OriginalFilename", L"Tarnwick.exe"},
        {L"PrivateBuild", L"119"},
    };
    // The entry name is streamed with each failure, so a mismatch says which text differs.
    for (const auto& entry : entries) {
        EXPECT_EQ(Text(entry.name), entry.value) << entry.name;
    }
    // These two texts are only required to exist, not to have a fixed wording.
    EXPECT_NE(Text(L"CompanyName"), L"(missing)");
    EXPECT_NE(Text(L"LegalCopyright"), L"(missing)");
}

// Both programs carry the record; each names its own file.
TEST(ProgramsVersionRecords, NameEachProgramsOwnFile) {
    const struct {
        std::wstring path;
        const wchar_t* fileName;
    } programs[] = {
        {BuildPath(TARNWICK_PROGRAM).wstring(), L"Tarnwick.exe"},
        {BuildPath(TARNWICK_CONSOLE_PROGRAM).wstring(), L"Tarnwick.com"},
    };
    for (const auto& program : programs) {
        // Each record is read from the file on disk rather than from a loaded module, so the
        // console program is checked without running it.
        RecordOf record(program.path);
        ASSERT_FALSE(record.Empty())
            << "no version record in " << testing::PrintToString(program.path);
        EXPECT_EQ(record.Text(L"OriginalFilename"), program.fileName);
        EXPECT_EQ(record.Text(L"InternalName"), L"Tarnwick");
    }
}

std::string ManifestText() {
    // Resource type 24 is the manifest type, and id 1 is the manifest the loader applies to an
    // executable.
    const HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (found == nullptr) {
        return {};
    }
    const HGLOBAL loaded = ::LoadResource(nullptr, found);
    // The bytes are copied using the resource's size, so no terminator is needed. The result is
    // empty when the resource is absent.
    return std::string(static_cast<const char*>(::LockResource(loaded)),
                       ::SizeofResource(nullptr, found));
}

TEST(Manifest, AsksForTheCommonControlsTheDensityItHandlesTheUsersRightsAndUtf8) {
    const std::string text = ManifestText();
    ASSERT_FALSE(text.empty()) << "no manifest";
    // Each check is an exact substring match. Reordering attributes or changing the spacing in the
    // manifest therefore fails the test even when the meaning is unchanged.
    EXPECT_NE(text.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
              std::string::npos);
    EXPECT_NE(text.find(R"(level="asInvoker")"), std::string::npos);
    // Per monitor only where the dialog manager rescales the dialogs; the display's density
    // otherwise.
    EXPECT_NE(text.find(R"(WindowsSettings">PerMonitorV2, System</dpiAwareness>)"),
              std::string::npos);
    EXPECT_NE(text.find(R"(WindowsSettings">true</dpiAware>)"), std::string::npos);
    EXPECT_NE(text.find(R"(WindowsSettings">UTF-8</activeCodePage>)"), std::string::npos);
}

// The loader honours the manifest: the common controls that this process gets are the
// side-by-side assembly of version 6, not the system folder's older ones, which is what it would
// get if the manifest named another architecture than the program's.
TEST(Manifest, TheLoaderGivesTheProcessTheCommonControlsOfTheManifest) {
    const HMODULE controls = ::LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(controls, path.data(), static_cast<DWORD>(path.size())));
    // The path is lowercased so the folder checks below do not depend on how the path is cased on
    // disk.
    for (auto& c : path) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    EXPECT_NE(path.find(L"\\winsxs\\"), std::wstring::npos) << "loaded from " << path;
    EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::wstring::npos)
        << "loaded from " << path;
}

TEST(Icon, HasTheThreeSizes) {
    const HRSRC group = ::FindResourceW(nullptr, MAKEINTRESOURCEW(104), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr) << "no icon 104";
    const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, group)));
    // An icon group starts with three little-endian words, the third being the image count, so the
    // count sits in bytes 4 and 5.
    const WORD count = static_cast<WORD>(bytes[4] | bytes[5] << 8);
    ASSERT_EQ(count, 3);
    std::vector<int> sides;
    for (int i = 0; i < count; ++i) {
        // Directory entries are 14 bytes each and start at offset 6, with the width first. For
        // example, the second entry's width is byte 20.
        sides.push_back(bytes[6 + 14 * i]); // each entry: width, height, ...
    }
    EXPECT_EQ(sides, (std::vector<int>{48, 32, 16}));

    const HMODULE program = ::GetModuleHandleW(nullptr);
    for (const int side : {48, 32, 16}) {
        const auto icon = static_cast<HICON>(
            ::LoadImageW(program, MAKEINTRESOURCEW(104), IMAGE_ICON, side, side, 0));
        ASSERT_NE(icon, nullptr) << side;
        // GetIconInfo hands out copies of the color and mask bitmaps that the caller owns, so both
        // are deleted along with the icon on each pass.
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info)) << side;
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, side);
        EXPECT_EQ(bitmap.bmHeight, side);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(icon);
    }
}

} // namespace
