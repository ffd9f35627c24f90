// Message boxes as the default handler shows them on Qt: icon, buttons, language and owner.

#include "framework/MessageBox.h"
#include "framework/CApplication.h"
#include "support/LanguageScope.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using framework::CDialog;

// One flag set, with the icon and buttons the box must show, the button the timer presses and the
// result AfxMessageBox must then return.
struct ShownCase {
    unsigned flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    int result;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << "flags " << c.flags;
}

class DefaultMessageBoxTest : public ::testing::TestWithParam<ShownCase> {};

// The timer fires inside the box's modal loop; seen shows that it ran at all, since a failed
// ASSERT only leaves the lambda.
TEST_P(DefaultMessageBoxTest, ShowsTheIconAndButtonsOfItsFlags) {
    const ShownCase& c = GetParam();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->text(), "Text");
        EXPECT_EQ(box->windowTitle(), "Tarnwick");
        box->button(c.press)->click();
    });
    EXPECT_EQ(framework::AfxMessageBox("Text", c.flags), c.result);
    EXPECT_TRUE(seen);
}

// The flags combine: 52 is 48 plus 4, so it shows the warning icon of 48 with the Yes and No
// buttons of 4.
INSTANTIATE_TEST_SUITE_P(
    Flags, DefaultMessageBoxTest,
    ::testing::Values(
        ShownCase{16, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, framework::IDOK},
        ShownCase{48, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, framework::IDOK},
        ShownCase{64, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, framework::IDOK},
        ShownCase{52, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                  framework::IDYES},
        ShownCase{4, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                  framework::IDNO}));

struct ButtonTextCase {
    platform::LANGID language;
    const char* yes;
    const char* no;
};

// The default handler's box labels its buttons in the interface's language, as the system does.
TEST(MessageBoxTest, TheButtonsSpeakTheInterfacesLanguage) {
    for (const auto& c :
         {ButtonTextCase{kGerman, "&Ja", "&Nein"}, ButtonTextCase{kEnglish, "&Yes", "&No"}}) {
        SCOPED_TRACE(c.language);
        LanguageScope language(c.language);
        QString yes;
        QString no;
        // Reads both labels in the chosen language and presses No, so AfxMessageBox returns IDNO.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(framework::AfxMessageBox("Text", framework::MB_YESNO), framework::IDNO);
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
    }
}

// The dialog's box must have the dialog's window as its Qt parent, so it sits over that window.
TEST(MessageBoxTest, TheDefaultHandlersBoxSitsOverItsWindow) {
    NumbersDialog dialog;
    QWidget* owner = nullptr;
    QWidget* window = nullptr;
    // The outer timer runs inside the dialog's modal loop and queues the inner one before
    // MessageBox opens, so the inner runs inside the box's own loop, records its parent and clicks
    // Ok, and only then does the outer end the dialog.
    QTimer::singleShot(0, [&] {
        // In the dialog's modal loop: a box of the window, answered at once.
        window = dialog.GetSafeHwnd();
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            owner = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        dialog.MessageBox("Text", "Caption", framework::MB_ICONERROR);
        dialog.EndDialog(framework::IDCANCEL);
    });
    dialog.DoModal();
    // The window is checked first so that a timer that never fired is not taken for a match of two
    // nulls.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(owner, window);
}

} // namespace
