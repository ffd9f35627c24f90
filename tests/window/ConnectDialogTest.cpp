/*
 * Drives the ID dialog, IDInputDlg, through the window_driver helpers. Each test installs
 * ui.connectDialog, which is called with the dialog once it runs modally; a script there types,
 * clicks and sends commands. The dialog writes its result back into the fixture's enabled, idByte
 * and idWord, which the tests check after DoModal returns. Message boxes it raises collect in
 * ui.boxes. The last test opens the dialog from the main window's connect command instead.
 */
#include "WindowFixture.h"

using namespace res;
using namespace window_driver;
using framework::IDCANCEL;
using framework::IDOK;

namespace {

class ConnectDialogTest : public WindowTest {
protected:
    // Runs the dialog on the caller's values with a script; returns its result.
    int Run(const std::function<int(IDInputDlg&)>& script) {
        // The hook captures script by reference, which holds because DoModal calls it before Run
        // returns. As the tests expect, when the dialog ends itself through OK or Escape, DoModal
        // returns that result; the script's return value counts only when the dialog is still
        // open.
        ui.connectDialog = [&](framework::CDialog& d) {
            Show(d);
            return script(static_cast<IDInputDlg&>(d));
        };
        IDInputDlg dialog(enabled, idByte, idWord);
        return dialog.DoModal();
    }

    // Fills both edits without confirming; the tests then start the check by sending OK or
    // clicking the enable box.
    static void Type(IDInputDlg& d, const char* byteText, const char* wordText) {
        SetText(d, IDC_ID_BYTE_EDIT, byteText);
        SetText(d, IDC_ID_WORD_EDIT, wordText);
    }

    // The caller's values that the dialog starts from and overwrites on an accepted OK; tests that
    // expect a rejection check that they stay 5 and 1234.
    bool enabled = true;
    int idByte = 5;
    int idWord = 1234;
};

TEST_F(ConnectDialogTest, StartsCheckedWithTheCallersIdAndEditable) {
    EXPECT_EQ(Run([&](IDInputDlg& d) {
                  EXPECT_TRUE(IsChecked(d, IDC_ID_ENABLE));
                  EXPECT_EQ(Text(d, IDC_ID_BYTE_EDIT), "5");
                  EXPECT_EQ(Text(d, IDC_ID_WORD_EDIT), "1234");
                  EXPECT_FALSE(IsReadOnly(d, IDC_ID_BYTE_EDIT));
                  EXPECT_FALSE(IsReadOnly(d, IDC_ID_WORD_EDIT));
                  return IDCANCEL;
              }),
              IDCANCEL);
}

// prompt is the message box text expected on rejection, and failingEdit the edit that should then
// have focus. idByte and idWord are the values expected on acceptance, so a rejected row leaves
// them at 0 unused, and an accepted row leaves failingEdit at 0.
struct EntryCase {
    const char* name;
    const char* byteText;
    const char* wordText;
    const char* prompt; // nullptr: accepted
    int failingEdit;
    int idByte;
    int idWord;
    friend std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << c.name; }
};

class ConnectEntryTest : public ConnectDialogTest,
                         public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ConnectEntryTest, ValidatesEachField) {
    const auto& c = GetParam();
    const int result = Run([&](IDInputDlg& d) {
        Type(d, c.byteText, c.wordText);
        d.SendCommand(IDOK);
        // A rejected entry keeps the dialog open with focus on the offending edit and its whole
        // text selected, so the user can type straight over it.
        if (c.prompt != nullptr) {
            EXPECT_FALSE(d.IsEnded()) << "the dialog stays open";
            EXPECT_EQ(FocusedControl(d), c.failingEdit);
            EXPECT_EQ(SelectedText(d, c.failingEdit), Text(d, c.failingEdit));
        }
        return IDCANCEL;
    });
    if (c.prompt == nullptr) {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(idByte, c.idByte);
        EXPECT_EQ(idWord, c.idWord);
    } else {
        EXPECT_EQ(result, IDCANCEL);
        // Exactly one box with the fixed caption, and the caller's values untouched.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.prompt);
        EXPECT_EQ(ui.boxes[0].caption, "Tarnwick");
        EXPECT_EQ(ui.boxes[0].flags, 48u);
        EXPECT_EQ(idByte, 5) << "nothing is written back";
        EXPECT_EQ(idWord, 1234);
    }
}

const char* const kInteger = "Please enter an integer.";
const char* const kByteRange = "Please enter an integer between 0 and 255.";
const char* const kWordRange = "Please enter an integer between 0 and 65535.";

// Accepted rows show the leading number is read after blanks or a plus sign, and trailing letters
// are ignored ("12abc" gives 12). Text with no number gets kInteger. A number outside 0..255 for
// the byte or 0..65535 for the word gets that field's range prompt.
INSTANTIATE_TEST_SUITE_P(
    Entries, ConnectEntryTest,
    ::testing::Values(EntryCase{"Plain", "12", "345", nullptr, 0, 12, 345},
                      EntryCase{"Bounds", "255", "65535", nullptr, 0, 255, 65535},
                      EntryCase{"TrailingLetters", "12abc", "7x", nullptr, 0, 12, 7},
                      EntryCase{"LeadingBlank", " 7", "  9", nullptr, 0, 7, 9},
                      EntryCase{"PlusSign", "+3", "0", nullptr, 0, 3, 0},
                      EntryCase{"EmptyByte", "", "1", kInteger, IDC_ID_BYTE_EDIT, 0, 0},
                      EntryCase{"EmptyWord", "1", "", kInteger, IDC_ID_WORD_EDIT, 0, 0},
                      EntryCase{"Letters", "abc", "1", kInteger, IDC_ID_BYTE_EDIT, 0, 0},
                      EntryCase{"ByteTooLarge", "256", "1", kByteRange, IDC_ID_BYTE_EDIT, 0, 0},
                      EntryCase{"ByteNegative", "-1", "1", kByteRange, IDC_ID_BYTE_EDIT, 0, 0},
                      EntryCase{"WordTooLarge", "1", "65536", kWordRange, IDC_ID_WORD_EDIT, 0, 0},
                      EntryCase{"WordNegative", "1", "-1", kWordRange, IDC_ID_WORD_EDIT, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// Unchecking only makes the edits read-only. OK still reads them, so the caller gets enabled false
// together with the typed 9 and 99.
TEST_F(ConnectDialogTest, UncheckingMakesBothEditsReadOnlyAndOkReturnsTheSwitchOff) {
    const int result = Run([&](IDInputDlg& d) {
        Type(d, "9", "99");
        Click(d, IDC_ID_ENABLE);
        EXPECT_TRUE(IsReadOnly(d, IDC_ID_BYTE_EDIT));
        EXPECT_TRUE(IsReadOnly(d, IDC_ID_WORD_EDIT));
        EXPECT_EQ(Text(d, IDC_ID_BYTE_EDIT), "9") << "the text stays";
        d.SendCommand(IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(idByte, 9);
    EXPECT_EQ(idWord, 99);
}

// The bad byte 300 is reported as soon as the box is clicked, yet the click still takes effect. OK
// keeps rejecting the field while it is read-only, so the user must check the box again, fix the
// value and press OK.
TEST_F(ConnectDialogTest, UncheckingWithABadFieldPromptsYetFollowsTheClick) {
    const int result = Run([&](IDInputDlg& d) {
        Type(d, "300", "1");
        Click(d, IDC_ID_ENABLE);
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(IsReadOnly(d, IDC_ID_BYTE_EDIT));
        d.SendCommand(IDOK);
        EXPECT_FALSE(d.IsEnded()) << "OK keeps failing on the field";
        EXPECT_EQ(ui.boxes.size(), 2u);
        Click(d, IDC_ID_ENABLE);
        EXPECT_FALSE(IsReadOnly(d, IDC_ID_BYTE_EDIT));
        SetText(d, IDC_ID_BYTE_EDIT, "30");
        d.SendCommand(IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(idByte, 30);
}

// enabled starts false here. Escape ends the dialog with IDCANCEL although the script returns
// IDOK, and none of the typed values reach the caller.
TEST_F(ConnectDialogTest, EscapeAfterEditingChangesNothing) {
    enabled = false; // whatever the caller held stays
    const int result = Run([&](IDInputDlg& d) {
        Type(d, "77", "777");
        PressKey(d, IDC_ID_BYTE_EDIT, kEscape);
        return IDOK;
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(idByte, 5);
    EXPECT_EQ(idWord, 1234);
}

// The connect command opens the dialog checked and showing the window's m_idByte and m_idWord. The
// hook reads them at once, types 99 and cancels, and the window's values must stay as they were.
TEST_F(ConnectDialogTest, ConnectStartsCheckedWithTheWindowsIdAndEscapeLeavesItAlone) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        d.m_idByte = 3;
        d.m_idWord = 4242;
        std::string shownByte, shownWord;
        bool checked = false;
        ui.connectDialog = [&](framework::CDialog& c) {
            checked = IsChecked(c, IDC_ID_ENABLE);
            shownByte = c.GetDlgItem(IDC_ID_BYTE_EDIT)->GetWindowText();
            shownWord = c.GetDlgItem(IDC_ID_WORD_EDIT)->GetWindowText();
            c.GetDlgItem(IDC_ID_BYTE_EDIT)->SetWindowText("99");
            return IDCANCEL;
        };
        d.SendCommand(ID_CONNECTION_CONNECT);
        EXPECT_TRUE(checked);
        EXPECT_EQ(shownByte, "3");
        EXPECT_EQ(shownWord, "4242");
        EXPECT_EQ(d.m_idByte, 3);
        EXPECT_EQ(d.m_idWord, 4242);
    });
}

} // namespace
