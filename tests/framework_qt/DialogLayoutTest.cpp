// Every dialog in every language: no control's text is cut off and no two controls overlap.
// The renders are saved beside the test program for a look.

#include "framework/CDialog.h"
#include "framework/CEdit.h"
#include "framework/qt/GroupFrame.h"
#include "res/ResourceIds.h"
#include "support/DialogCases.h"
#include "support/RecordingUi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

namespace {

using framework::CDialog;

// Each parameter pairs a dialog template with a language, as EveryDialogAndLanguage lists them.
class DialogLayoutTest : public ::testing::TestWithParam<DialogCase> {};

// The room a control's text needs beside the text itself, as the style draws it.
int TextWidth(const QWidget& widget, const QString& text) {
    // Every '&' is removed before measuring, as the mnemonic marker takes no room; QString(text)
    // works on a copy, so the caller's text stays as it was.
    return widget.fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
}

// Checks by kind: text labels against their width, push buttons with the style's button margin
// added, check and radio boxes against the style's contents rectangle, GroupFrame against its
// title rectangle; any other kind, or a label showing a pixmap, is not checked.
void ExpectTextFits(const QWidget& control, const std::string& where) {
    SCOPED_TRACE(where);
    // Every checked kind must be at least one line of its font tall.
    const int lineHeight = control.fontMetrics().height();
    if (const auto* label = qobject_cast<const QLabel*>(&control);
        label && label->pixmap().isNull()) {
        EXPECT_LE(TextWidth(*label, label->text()), label->width()) << label->text().toStdString();
        EXPECT_LE(lineHeight, label->height()) << label->text().toStdString();
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
        EXPECT_LE(TextWidth(*button, button->text()) + margin, button->width())
            << button->text().toStdString();
        EXPECT_LE(lineHeight, button->height()) << button->text().toStdString();
    } else if (qobject_cast<const QCheckBox*>(&control) ||
               qobject_cast<const QRadioButton*>(&control)) {
        // The text has the room right of the indicator.
        const auto& box = static_cast<const QAbstractButton&>(control);
        QStyleOptionButton option;
        option.initFrom(&box);
        option.text = box.text();
        // The style gives the text's room right of the indicator, worked out from an option
        // carrying the real text; that room must hold the text and end inside the box.
        const QRect text = box.style()->subElementRect(qobject_cast<const QCheckBox*>(&box)
                                                           ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_RadioButtonContents,
                                                       &option, &box);
        EXPECT_LE(TextWidth(box, box.text()), text.width()) << box.text().toStdString();
        EXPECT_LE(text.right(), box.width() - 1) << box.text().toStdString();
        EXPECT_LE(lineHeight, box.height()) << box.text().toStdString();
    } else if (const auto* group = qobject_cast<const framework::GroupFrame*>(&control)) {
        // The title rectangle must be wide enough for the title without its markers, and lie
        // within the frame's width and height.
        const QRect title = group->TitleRect();
        EXPECT_GE(title.width(), TextWidth(*group, group->title())) << group->title().toStdString();
        EXPECT_LE(title.right(), group->width() - 1) << group->title().toStdString();
        EXPECT_LE(title.height(), group->height()) << group->title().toStdString();
    }
}

// Group boxes enclose other controls, so pairs involving one are skipped in the overlap check.
bool IsFrame(const QWidget& widget) {
    return qobject_cast<const QGroupBox*>(&widget) != nullptr;
}

// Saves a render of the dialog, gathers its controls, checks each one's text and that it lies
// inside its parent, then checks every pair of controls that are not frames for overlap.
TEST_P(DialogLayoutTest, NoTextIsCutOffAndNoControlsOverlap) {
    const DialogCase& c = GetParam();
    LanguageScope language(c.language);
    RecordingUi ui;
    CDialog dialog(c.templateId);
    int checked = 0;
    ui.script = [&](CDialog& d) {
        QWidget* window = d.GetSafeHwnd();
        const QImage render = window->grab().toImage();
        QDir().mkpath(RENDER_DIR);
        // One picture per display scale.
        const QString scale = render.devicePixelRatio() == 1.0
                                  ? QString()
                                  : QString("@%1").arg(render.devicePixelRatio());
        // At a display scale of 2 the file is "<name>@2.png"; at scale 1 it is "<name>.png".
        render.save(QString("%1/%2%3.png").arg(RENDER_DIR, c.name, scale));

        std::vector<const QWidget*> controls;
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            // The controls are the children of the client area, below the menu bar.
            const QWidget* parent = child->parentWidget();
            // Keeps only grandchildren of the window whose parent is not the menu bar: direct
            // children, the menu bar's items, deeper widgets and separate windows are skipped.
            if (child->isWindow() || parent == window || parent->parentWidget() != window ||
                qobject_cast<const QMenuBar*>(parent) != nullptr) {
                continue;
            }
            controls.push_back(child);
        }
        for (const QWidget* control : controls) {
            ExpectTextFits(*control, control->metaObject()->className());
            // Geometry is in the parent's coordinates, so the control must lie wholly within the
            // parent's rectangle.
            EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                << control->metaObject()->className();
            ++checked;
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Starting j after i visits each unordered pair of controls once.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (!IsFrame(*controls[i]) && !IsFrame(*controls[j])) {
                    EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                        << controls[i]->metaObject()->className() << " and "
                        << controls[j]->metaObject()->className() << " at " << controls[i]->x()
                        << "," << controls[i]->y();
                }
            }
        }
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    // Guards against a filter that found no controls, which would let the test pass without
    // checking anything.
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryDialogAndLanguage, DialogLayoutTest, EveryDialogAndLanguage(),
                         DialogCaseName);

} // namespace

namespace {

// The colour in the middle of an edit as drawn, where an empty edit shows only its background.
QColor DrawnBackground(QWidget* edit) {
    // grab renders the widget as the style draws it; with no text, the middle pixel shows only the
    // background.
    const QImage render = edit->grab().toImage();
    return render.pixelColor(render.width() / 2, render.height() / 2);
}

// A read-only edit is drawn on the dialog's face, an editable one on the field colour, and an edit
// that changes between the two follows; the text of a read-only edit stays selectable.
TEST(ReadOnlyEditTest, IsDrawnOnTheDialogsFace) {
    RecordingUi ui;
    framework::CDialog dialog(res::IDD_ID_INPUT);
    framework::CEdit edit;
    ui.script = [&](CDialog& d) {
        // The byte edit of IDD_ID_INPUT is subclassed inside the running dialog; its text is
        // cleared so the middle pixel shows background only.
        ASSERT_TRUE(edit.SubclassDlgItem(res::IDC_ID_BYTE_EDIT, d));
        edit.SetWindowText("");
        QWidget* widget = edit.GetSafeHwnd();
        const QColor face = d.GetSafeHwnd()->palette().color(QPalette::Window);
        const QColor field = d.GetSafeHwnd()->palette().color(QPalette::Base);
        // If the style drew both the same, the colour comparisons below would prove nothing.
        ASSERT_NE(face, field) << "the style must tell them apart for this test";

        EXPECT_EQ(DrawnBackground(widget), field);
        edit.SetReadOnly(true);
        EXPECT_EQ(DrawnBackground(widget), face);
        edit.SetWindowText("42");
        // 0 to -1 selects all the text, which works even while the edit is read-only.
        edit.SetSel(0, -1);
        EXPECT_EQ(static_cast<QLineEdit*>(widget)->selectedText(), "42");
        edit.SetWindowText("");
        edit.SetReadOnly(false);
        EXPECT_EQ(DrawnBackground(widget), field);
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// The main window's value boxes are read-only from the start.
TEST(ReadOnlyEditTest, ValueBoxesAreDrawnOnTheFaceAndLeftOutOfTheTabOrder) {
    // Each of the three value boxes is cleared, must draw the dialog's face colour, and must lack
    // the TabFocus flag, so Tab passes over it.
    RecordingUi ui;
    framework::CDialog dialog(res::IDD_TARNWICK_DIALOG);
    ui.script = [&](CDialog& d) {
        const QColor face = d.GetSafeHwnd()->palette().color(QPalette::Window);
        for (int id : {res::IDC_NEUTRAL_TEXT, res::IDC_SPEED_TEXT, res::IDC_DEAD_BAND_TEXT}) {
            SCOPED_TRACE(id);
            d.GetDlgItem(id)->SetWindowText("");
            QWidget* box = d.GetDlgItem(id)->GetSafeHwnd();
            EXPECT_EQ(DrawnBackground(box), face);
            EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
        }
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

} // namespace
