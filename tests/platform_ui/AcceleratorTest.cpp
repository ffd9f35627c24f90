// The accelerators give their commands in every language, win over the focused control, and give
// nothing while their menu item is greyed.

#include "QtControls.h"
#include "support/LanguageScope.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::CDialog;

// One row of the accelerator table: the key pressed together with Ctrl, and the command id the
// dialog must record for it.
struct AcceleratorCase {
    Qt::Key key;
    unsigned command;
};

// Names each case in gtest output. char(c.key) prints the letter because Qt's letter key codes
// equal their uppercase ASCII codes, so Qt::Key_C prints as "Ctrl+C".
void PrintTo(const AcceleratorCase& c, std::ostream* os) {
    *os << "Ctrl+" << char(c.key);
}

// Parameterised over the Combine of the six key cases and the three languages, so each accelerator
// is checked under each language: eighteen tests in all.
class AcceleratorTest
    : public ::testing::TestWithParam<std::tuple<AcceleratorCase, platform::LANGID>> {};

TEST_P(AcceleratorTest, CtrlAndTheKeyGiveTheCommandInEveryLanguage) {
    const auto& [c, languageId] = GetParam();
    LanguageScope language(languageId);
    RecordingUi ui;
    MainTemplateDialog dialog;
    // The script plays the user while the dialog runs. The focus goes to the position slider so
    // that the key press lands on a control, and the accelerator must still win over it.
    ui.script = [&](CDialog& d) {
        QWidget* slider = Widget(dialog, res::IDC_POSITION_SLIDER);
        slider->setFocus();
        QTest::keyClick(slider, c.key, Qt::ControlModifier);
        EXPECT_EQ(dialog.commands, std::vector<unsigned>{c.command});

        // Once the command's menu item is greyed, the same key press must add nothing, so commands
        // keeps only the entry from the first press.
        d.EnableMenuItem(c.command, platform::MF_GRAYED);
        QTest::keyClick(slider, c.key, Qt::ControlModifier);
        EXPECT_EQ(dialog.commands.size(), 1u) << "a greyed item's accelerator gives nothing";
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
}

INSTANTIATE_TEST_SUITE_P(
    Table, AcceleratorTest,
    ::testing::Combine(::testing::Values(AcceleratorCase{Qt::Key_C, res::ID_CONNECTION_CONNECT},
                                         AcceleratorCase{Qt::Key_D, res::ID_CONNECTION_DISCONNECT},
                                         AcceleratorCase{Qt::Key_R, res::ID_CONNECTION_RECALL},
                                         AcceleratorCase{Qt::Key_W, res::ID_CONNECTION_WRITE},
                                         AcceleratorCase{Qt::Key_O, res::ID_FILE_OPEN},
                                         AcceleratorCase{Qt::Key_S, res::ID_FILE_SAVE}),
                       ::testing::Values(kEnglish, kGerman, kJapanese)));

// A read-only ID box with its text selected and the focus: its own Ctrl+C would copy the text.
QLineEdit* FocusedIdBox(MainTemplateDialog& dialog) {
    // The cast relies on the ID box being a QLineEdit. The clipboard is primed with "before" so
    // that a copy made by the edit would show up as a changed clipboard text.
    auto* edit = static_cast<QLineEdit*>(Widget(dialog, res::IDC_ID_BYTE));
    edit->setText("123");
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText("before");
    return edit;
}

// Ctrl+C is both the edit's own copy key and the connect accelerator. The accelerator takes the
// key first: the command is recorded and the clipboard still holds "before".
TEST(AcceleratorRuleTest, CtrlCGivesConnectEvenWhenAnEditHasTheFocus) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        QLineEdit* edit = FocusedIdBox(dialog);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::ID_CONNECTION_CONNECT});
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before")
            << "the edit box did not copy";
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
}

// With the connect item greyed, no command comes, yet the edit still does not copy. The key is
// kept from the control even though it gives no command.
TEST(AcceleratorRuleTest, AGreyedAcceleratorStillKeepsItsKeyFromTheControl) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        d.EnableMenuItem(res::ID_CONNECTION_CONNECT, platform::MF_GRAYED);
        QLineEdit* edit = FocusedIdBox(dialog);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(dialog.commands.empty());
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
}

// Only the exact Ctrl+C chord matches. Ctrl+Shift+C, Ctrl+Alt+C and a plain C record nothing, and
// the final Ctrl+C shows that the table still works after them.
TEST(AcceleratorRuleTest, OtherModifiersAreOtherKeys) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        QLineEdit* edit = FocusedIdBox(dialog);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(edit, Qt::Key_C);
        EXPECT_TRUE(dialog.commands.empty());
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::ID_CONNECTION_CONNECT});
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
}

// A table id with no table loads as nullptr, while the program's own accelerator table loads.
TEST(AcceleratorRuleTest, ATableThatDoesNotExistTranslatesNothing) {
    EXPECT_EQ(platform::LoadAccelerators(4711), nullptr);
    EXPECT_NE(platform::LoadAccelerators(res::IDR_ACCELERATOR), nullptr);
}

} // namespace
