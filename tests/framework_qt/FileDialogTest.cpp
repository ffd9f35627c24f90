// The Open and Save dialogs: what they are asked, the default extension, the full path and the
// file name, and how Qt's dialog is set up for the file type.

#include "framework/CFileDialog.h"
#include "framework/StringTable.h"
#include "framework/qt/FileDialogSetup.h"
#include "res/ResourceIds.h"
#include "support/LanguageScope.h"
#include "support/RecordingUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

using framework::CFileDialog;

// One answer of the recording UI to a Save dialog, with the full path and the file name the dialog
// must then report.
struct ChosenCase {
    const char* chosen;
    std::string path;
    std::string name;
};

void PrintTo(const ChosenCase& c, std::ostream* os) {
    *os << c.chosen;
}

class ChosenPathTest : public ::testing::TestWithParam<ChosenCase> {};

// The default extension srv is added only where the chosen name has none: left.bak keeps its own,
// a dot in a folder name as in v1.2 does not count, and a relative name is made full against the
// current directory.
TEST_P(ChosenPathTest, AFullPathWithTheDefaultExtensionWhereTheNameHasNone) {
    const ChosenCase& c = GetParam();
    RecordingUi ui;
    ui.chosenPath = c.chosen;
    CFileDialog dialog(false, "srv", "*.srv", "Orvane servo files (*.srv)");
    ASSERT_EQ(dialog.DoModal(), framework::IDOK);
    EXPECT_EQ(dialog.GetPathName(), c.path);
    EXPECT_EQ(dialog.GetFileName(), c.name);
}

// Read once at start-up, before any test runs, as the base of the relative case's expected path.
const std::string kCurrent = std::filesystem::current_path().string();

INSTANTIATE_TEST_SUITE_P(
    Names, ChosenPathTest,
    ::testing::Values(ChosenCase{"/data/servo/left", "/data/servo/left.srv", "left.srv"},
                      ChosenCase{"/data/servo/left.srv", "/data/servo/left.srv", "left.srv"},
                      ChosenCase{"/data/servo/left.bak", "/data/servo/left.bak", "left.bak"},
                      ChosenCase{"/data/v1.2/left", "/data/v1.2/left.srv", "left.srv"},
                      ChosenCase{"relative", kCurrent + "/relative.srv", "relative.srv"}));

// With no chosen path set, the recording UI cancels both dialogs, so each returns IDCANCEL, yet it
// records each request in order.
TEST(FileDialogTest, AsksForTheKindAndTheFileTypeWithItsPattern) {
    RecordingUi ui;
    CFileDialog open(true, "srv", "*.srv", "Orvane servo files (*.srv)");
    EXPECT_EQ(open.DoModal(), framework::IDCANCEL);
    CFileDialog save(false, "srv", "*.srv", "*.srv (Orvane Servo Dateien)");
    EXPECT_EQ(save.DoModal(), framework::IDCANCEL);
    ASSERT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_TRUE(ui.fileDialogs[0].open);
    EXPECT_FALSE(ui.fileDialogs[1].open);
    EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "srv");
    EXPECT_EQ(ui.fileDialogs[0].initialFileName, "*.srv");
    EXPECT_EQ(ui.fileDialogs[0].filterDescription, "Orvane servo files (*.srv)");
    EXPECT_EQ(ui.fileDialogs[0].pattern, "*.srv");
    EXPECT_EQ(ui.fileDialogs[1].pattern, "*.srv");
    // NameFilter puts the pattern in parentheses after the description even where the description
    // already shows it, whatever the wording.
    EXPECT_EQ(framework::NameFilter(ui.fileDialogs[0]), "Orvane servo files (*.srv) (*.srv)");
    EXPECT_EQ(framework::NameFilter(ui.fileDialogs[1]), "*.srv (Orvane Servo Dateien) (*.srv)");
    // An initial name holding a wildcard is kept as the initial file name and as the pattern, but
    // no path name is preset from it.
    EXPECT_TRUE(ui.fileDialogs[0].pathName.empty()) << "a pattern is no name to preset";
    EXPECT_TRUE(open.GetPathName().empty());
}

// A plain initial name is preset as the path name, and with no wildcard to take, the pattern is
// made from the default extension as *.srv.
TEST(FileDialogTest, APlainInitialNameIsPresetAndTheExtensionGivesThePattern) {
    RecordingUi ui;
    CFileDialog dialog(false, "srv", "servo", "Servo files");
    dialog.DoModal();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].pathName, "servo");
    EXPECT_EQ(ui.fileDialogs[0].pattern, "*.srv");
    EXPECT_EQ(framework::NameFilter(ui.fileDialogs[0]), "Servo files (*.srv)");
}

class QtFileDialogTest : public ::testing::TestWithParam<platform::LANGID> {};

TEST_P(QtFileDialogTest, ShowsTheDescriptionAsItStandsAndListsTheFilesOfThePattern) {
    LanguageScope language(GetParam());
    // The description comes from the string table in the scope's language, and each language is
    // tried with both Open and Save.
    const std::string description = framework::LoadStringById(res::IDS_FILE_FILTER);
    for (bool open : {true, false}) {
        framework::FileDialogRequest request;
        request.open = open;
        request.filterDescription = description;
        request.pattern = "*.srv";
        QFileDialog dialog;
        // Qt's own dialog rather than the platform's, so that its type combo box and file model
        // exist as children to inspect.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        framework::ConfigureFileDialog(dialog, request);
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), 1);
        // The single file type shows the description alone, with no pattern appended as NameFilter
        // would, while the file model filters by the pattern.
        EXPECT_EQ(types->itemText(0).toStdString(), description);
        auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->nameFilters(), QStringList{"*.srv"});
        EXPECT_EQ(dialog.acceptMode(), open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile) << "Open takes a name that is new";
        // The option is set for both modes, so Qt's dialog asks nothing when a Save name already
        // exists.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, QtFileDialogTest,
                         ::testing::Values(kEnglish, kGerman, kJapanese));

} // namespace

namespace {

struct DialogTextCase {
    platform::LANGID language;
    bool open;
    const char* title;
    const char* accept;
};

// The default handler's Open and Save dialogs speak the interface's language, as the system's do.
TEST(FileDialogTest, TheDefaultDialogsSpeakTheInterfacesLanguage) {
    for (const auto& c : {DialogTextCase{kGerman, true, "Öffnen", "&Öffnen"},
                          DialogTextCase{kGerman, false, "Speichern unter", "S&peichern"},
                          DialogTextCase{kEnglish, false, "Save As", "&Save"}}) {
        SCOPED_TRACE(c.title);
        LanguageScope language(c.language);
        QString title;
        QString accept;
        // The zero-time timer fires once DoModal has entered the file dialog's modal loop; it
        // reads the title and the first button's text and rejects, so DoModal returns IDCANCEL
        // while the captured locals are still alive.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            // The first button of the box is taken as the accept button, its mnemonic ampersand
            // included.
            accept = buttons->buttons().constFirst()->text();
            dialog->reject();
        });
        CFileDialog dialog(c.open, "srv", "*.srv", "Servo files");
        EXPECT_EQ(dialog.DoModal(), framework::IDCANCEL);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(accept, c.accept);
    }
}

} // namespace
