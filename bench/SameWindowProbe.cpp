// The fair yardstick for the program's start-up: the same main window made by a plain Qt program,
// with Qt's own widgets placed by hand where the window's template puts them, the menu bar, the
// sliders' ranges and ticks and the texts that the window shows at start. No dialog framework, no
// adapter. It prints the monotonic time at which the window was shown and ends there.

#include "bench/QtProbe.h"
#include "res/ResourceIds.h"
#include "res/Resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cstdlib>
#include <map>

namespace {

namespace style = res::style;

const res::Dialog& MainTemplate() {
    for (const res::Dialog* dialog : res::dialogs) {
        if (dialog->id == res::IDD_TARNWICK_DIALOG) {
            return *dialog;
        }
    }
    std::abort();
}

QString Text(const res::Text& text) {
    return QString::fromUtf8(text.en != nullptr ? text.en : "");
}

// Dialog units to pixels, from the font's average letter width and height.
struct Units {
    double x;
    double y;
    QRect Of(const res::Rect& r) const {
        return QRect(qRound(r.x * x / 4), qRound(r.y * y / 8), qRound(r.width * x / 4),
                     qRound(r.height * y / 8));
    }
};

QMenuBar* MakeMenuBar(unsigned id, QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    for (const res::Menu& menu : res::menus) {
        if (menu.id != id) {
            continue;
        }
        QMenu* popup = nullptr;
        for (const res::MenuItem& item : menu.items) {
            switch (item.kind) {
            case res::MenuItemKind::Popup:
                popup = bar->addMenu(Text(item.text));
                break;
            case res::MenuItemKind::Separator:
                popup->addSeparator();
                break;
            case res::MenuItemKind::Command: {
                QAction* action = popup->addAction(Text(item.text));
                // Not connected at start: only Connect, Open, About and Exit can be chosen.
                for (unsigned greyed : {res::ID_CONNECTION_WRITE, res::ID_CONNECTION_RECALL,
                                        res::ID_CONNECTION_DISCONNECT, res::ID_FILE_DEFAULT,
                                        res::ID_FILE_SAVE, res::ID_FILE_SAVE_AS}) {
                    action->setEnabled(action->isEnabled() && item.id != greyed);
                }
                break;
            }
            }
        }
    }
    return bar;
}

QSlider* MakeSlider(const res::Control& control, QWidget* parent) {
    // The ranges and tick steps that the window sets up; the position slider's five marks come
    // as near as a plain slider's even steps allow.
    struct Range {
        int minimum, maximum, tickStep;
    };
    static const std::map<int, Range> kRanges = {
        {res::IDC_POSITION_SLIDER, {0, 2047, 0}},     {res::IDC_NEUTRAL_SLIDER, {-120, 120, 20}},
        {res::IDC_SPEED_SLIDER, {1, 120, 20}},        {res::IDC_DEAD_BAND_SLIDER, {2, 255, 20}},
        {res::IDC_TRAVEL_RIGHT_SLIDER, {0, 250, 20}}, {res::IDC_TRAVEL_LEFT_SLIDER, {0, 250, 20}},
        {res::IDC_BOOST_SLIDER, {0, 82, 21}},         {res::IDC_DAMPER_SLIDER, {0, 50, 10}},
        {res::IDC_STRETCHER_SLIDER, {0, 39, 8}},
    };
    auto* slider = new QSlider(Qt::Horizontal, parent);
    const auto range = kRanges.find(control.id);
    if (range != kRanges.end()) {
        slider->setRange(range->second.minimum, range->second.maximum);
        slider->setTickInterval(range->second.tickStep);
    }
    if (control.id == res::IDC_POSITION_SLIDER) {
        slider->setValue(1024);
        slider->setTickInterval(512);
    }
    slider->setTickPosition((control.style & style::TicksBoth) != 0 ? QSlider::TicksBothSides
                                                                    : QSlider::TicksAbove);
    return slider;
}

QWidget* MakeControl(const res::Control& control, QWidget* parent) {
    const QString text = Text(control.text);
    const Qt::Alignment alignment =
        (control.style & style::AlignRight) != 0 ? Qt::AlignRight : Qt::AlignLeft;
    switch (control.kind) {
    case res::ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(alignment | Qt::AlignTop);
        return label;
    }
    case res::ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case res::ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setPixmap(QIcon(":/icon/tarnwick-32.png").pixmap(32, 32));
        return picture;
    }
    case res::ControlKind::Edit: {
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly((control.style & style::ReadOnly) != 0);
        edit->setAlignment(alignment | Qt::AlignVCenter);
        edit->setFrame((control.style & style::Border) != 0);
        return edit;
    }
    case res::ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        button->setEnabled(control.id != res::IDC_WRITE && control.id != res::IDC_RECALL &&
                           control.id != res::IDC_DISCONNECT);
        return button;
    }
    case res::ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case res::ControlKind::RadioButton:
        return new QRadioButton(text, parent);
    case res::ControlKind::DropDownList:
        return new QComboBox(parent);
    case res::ControlKind::Slider:
        return MakeSlider(control, parent);
    }
    return new QWidget(parent);
}

// The texts that the window shows at start beside its sliders and in its fields.
void SetStartTexts(const std::map<int, QWidget*>& byId) {
    static const std::map<int, const char*> kTexts = {
        {res::IDC_ID_BYTE, "0"},
        {res::IDC_ID_WORD, "0"},
        {res::IDC_NEUTRAL_TEXT, "-30.00"},
        {res::IDC_SPEED_TEXT, "12.00"},
        {res::IDC_DEAD_BAND_TEXT, "0.03"},
        {res::IDC_TRAVEL_RIGHT_TEXT, "50.00"},
        {res::IDC_TRAVEL_LEFT_TEXT, "50.00"},
        {res::IDC_BOOST_TEXT, "0.00"},
        {res::IDC_DAMPER_TEXT, "0"},
        {res::IDC_STRETCHER_TEXT, "0.00"},
        {res::IDC_SPEED_UNIT, "s/60°"},
    };
    for (const auto& [id, text] : kTexts) {
        const auto control = byId.find(id);
        if (control == byId.end()) {
            continue;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(control->second)) {
            edit->setText(QString::fromUtf8(text));
        } else if (auto* label = qobject_cast<QLabel*>(control->second)) {
            label->setText(QString::fromUtf8(text));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const res::Dialog& resource = MainTemplate();

    QDialog dialog;
    dialog.setWindowTitle(Text(resource.title));
    dialog.setWindowIcon(QIcon(":/icon/tarnwick-48.png"));
    QFont font = QApplication::font(); // the desktop's, at the template's size
    font.setPointSize(resource.pointSize);
    dialog.setFont(font);
    const QFontMetrics metrics(font);
    const Units units{
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0,
        static_cast<double>(metrics.height())};

    QMenuBar* menuBar = MakeMenuBar(resource.menu, &dialog);
    const int menuHeight = menuBar->sizeHint().height();
    const QRect client = units.Of({0, 0, resource.width, resource.height});
    menuBar->setGeometry(0, 0, client.width(), menuHeight);

    std::map<int, QWidget*> byId;
    for (const res::Control& control : resource.controls) {
        QWidget* widget = MakeControl(control, &dialog);
        widget->setGeometry(units.Of(control.rect).translated(0, menuHeight));
        if (control.id != res::kNoId) {
            byId[control.id] = widget;
        }
    }
    for (const res::ListItems& list : resource.listItems) {
        if (auto* box = qobject_cast<QComboBox*>(byId[list.controlId])) {
            for (const char* item : list.items) {
                box->addItem(QString::fromUtf8(item));
            }
        }
    }
    SetStartTexts(byId);
    // The speed is off at start: its box and slider wait for the check box.
    byId[res::IDC_SPEED_TEXT]->setEnabled(false);
    byId[res::IDC_SPEED_SLIDER]->setEnabled(false);
    dialog.setFixedSize(client.width(), menuHeight + client.height());

    ShowUntilExposed(&dialog);
    ReportShown();
    return 0;
}
