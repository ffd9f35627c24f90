// The main window's settings files: Open, Save and Save As of one settings block in a .srv file.

#include "CTarnwickDlg.h"

#include "framework/CFileDialog.h"
#include "framework/StringTable.h"
#include "platform/File.h"
#include "res/ResourceIds.h"
#include "ui/FailureTexts.h"

namespace {

// The two file dialogs list .srv files and add the extension to a name typed without one.
framework::CFileDialog SettingsFileDialog(bool open, framework::CWnd* parent) {
    const std::string extension = framework::LoadStringById(res::IDS_FILE_EXTENSION);
    return framework::CFileDialog(open, extension, "*." + extension,
                                  framework::LoadStringById(res::IDS_FILE_FILTER), parent);
}

} // namespace

void CTarnwickDlg::SaveSettingsFile(const std::string& path) {
    try {
        m_servo.SaveToFile(path);
    } catch (...) {
        ShowFailure(SaveFailureText(std::current_exception()));
    }
}

bool CTarnwickDlg::OpenSettingsFile(const std::string& path) {
    try {
        m_servo.LoadFromFile(path);
        SetConnected(true);
        return true;
    } catch (...) {
        ShowFailure(OpenFailureText(std::current_exception()));
        return false;
    }
}

void CTarnwickDlg::OnSaveFile() {
    if (m_hasFilePath) {
        SaveSettingsFile(m_filePath);
        return;
    }
    OnSaveFileAs();
}

void CTarnwickDlg::OnSaveFileAs() {
    framework::CFileDialog dialog = SettingsFileDialog(false, this);
    if (dialog.DoModal() != framework::IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    if (platform::File::Exists(path)) {
        const std::string question = framework::LoadStringById(res::IDS_OVERWRITE_BEFORE) +
                                     dialog.GetFileName() +
                                     framework::LoadStringById(res::IDS_OVERWRITE_AFTER);
        if (MessageBox(question, framework::LoadStringById(res::IDS_SAVE_FILE),
                       framework::MB_YESNO | framework::MB_ICONEXCLAMATION) != framework::IDYES) {
            return;
        }
    }
    SaveSettingsFile(path);
    // Remembered whether or not the save succeeded, so Save tries the same path again.
    m_filePath = path;
    m_hasFilePath = true;
}

void CTarnwickDlg::OnOpenFile() {
    framework::CFileDialog dialog = SettingsFileDialog(true, this);
    if (dialog.DoModal() != framework::IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    // A path that did not load is forgotten, so that Save asks where to save instead of
    // overwriting a file that was never shown.
    const bool loaded = OpenSettingsFile(path);
    m_filePath = loaded ? path : std::string();
    m_hasFilePath = loaded;
    SettingsToControls();
}
