#pragma once

#include <string>

namespace framework {

class CWnd;

// The Open or Save dialog for one kind of file. A name typed without an extension gets the
// default extension. The Open dialog takes names of files that do not exist; the Save dialog does
// not ask before it names an existing file.
class CFileDialog {
public:
    // initialFileName: a name for the name field, or a pattern such as "*.srv" that selects
    // the files listed; filterDescription names the file type.
    CFileDialog(bool openFileDialog, std::string defaultExtension, std::string initialFileName,
                std::string filterDescription, CWnd* parent = nullptr);

    // IDOK with a chosen path, or IDCANCEL.
    int DoModal();

    // The chosen file's full path, and its last component with the extension.
    std::string GetPathName() const;
    std::string GetFileName() const;

private:
    bool open_;
    std::string defaultExtension_;
    std::string initialFileName_;
    std::string filterDescription_;
    CWnd* parent_;
    std::string pathName_;
};

} // namespace framework
