// The main window's settings files: Open, Save and Save As of one settings block in a .srv file.

#include "CTarnwickDlg.h"

#include "framework/CFileDialog.h"
#include "platform/File.h"
#include "platform/StringTable.h"
#include "res/ResourceIds.h"
#include "ui/FailureTexts.h"

using namespace platform;
using namespace res;

namespace {

// The two file dialogs list .srv files and add the extension to a name typed without one.
CFileDialog SettingsFileDialog(bool open, CWnd* parent) {
    const std::string extension = LoadStringById(IDS_FILE_EXTENSION);
    return CFileDialog(open, extension, "*." + extension, LoadStringById(IDS_FILE_FILTER), parent);
}

bool Exists(const std::string& path) {
    try {
        File::OpenForReading(path);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

void CTarnwickDlg::SaveSettingsFile(const std::string& path) {
    try {
        m_servo.SaveToFile(path);
    } catch (...) {
        ShowFailure(SaveFailureText(std::current_exception()));
    }
}

void CTarnwickDlg::OpenSettingsFile(const std::string& path) {
    try {
        m_servo.LoadFromFile(path);
        SetConnected(true);
    } catch (...) {
        ShowFailure(OpenFailureText(std::current_exception()));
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
    CFileDialog dialog = SettingsFileDialog(false, this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    if (Exists(path)) {
        const std::string question = LoadStringById(IDS_OVERWRITE_BEFORE) + dialog.GetFileName() +
                                     LoadStringById(IDS_OVERWRITE_AFTER);
        if (MessageBox(question, LoadStringById(IDS_SAVE_FILE), MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES) {
            return;
        }
    }
    SaveSettingsFile(path);
    // Remembered whether or not the save succeeded, so Save tries the same path again.
    m_filePath = path;
    m_hasFilePath = true;
}

void CTarnwickDlg::OnOpenFile() {
    CFileDialog dialog = SettingsFileDialog(true, this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    OpenSettingsFile(path);
    m_filePath = path;
    m_hasFilePath = true;
    SettingsToControls();
}
