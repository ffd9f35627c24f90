// The widgets of a dialog template's controls: one small maker per kind of control, then what all
// of them share (the command of a button, the focus policy, the geometry in dialog units).

#include "DialogEdit.h"
#include "DialogImpl.h"
#include "GroupFrame.h"
#include "IconResource.h"
#include "TickSlider.h"
#include "framework/Mnemonic.h"
#include "res/ResourceLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace framework {

namespace {

namespace style = res::style;

// What every maker gets: the control, its text in the window's language and the client area.
struct Making {
    CDialog::Impl& impl;
    const res::Control& control;
    const QString text;
    QWidget* parent;

    bool Has(unsigned flag) const { return (control.style & flag) != 0; }
    Qt::Alignment Horizontal() const {
        return Has(style::AlignRight) ? Qt::AlignRight : Qt::AlignLeft;
    }
};

QWidget* MakeLabel(const Making& m) {
    // A Windows static text shows "&x" as an underlined x; a label here shows no mnemonic at all.
    auto* label =
        new QLabel(QString::fromStdString(ReadableText(m.control, m.text.toStdString())), m.parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(m.Horizontal() | Qt::AlignTop);
    return label;
}

QWidget* MakeGroupBox(const Making& m) {
    return new GroupFrame(m.text, m.parent);
}

QWidget* MakePicture(const Making& m) {
    auto* picture = new QLabel(m.parent);
    if (HICON icon = LoadIconW(m.control.icon)) {
        const int size = GetSystemMetrics(SM_CXICON);
        picture->setPixmap(icon->icon.pixmap(size, size));
    }
    return picture;
}

QWidget* MakeEdit(const Making& m) {
    auto* edit = new DialogEdit(m.text, m.parent);
    edit->setReadOnly(m.Has(style::ReadOnly));
    edit->setAlignment(m.Horizontal() | Qt::AlignVCenter);
    edit->setFrame(m.Has(style::Border));
    return edit;
}

QWidget* MakePushButton(const Making& m) {
    auto* button = new QPushButton(m.text, m.parent);
    // Enter is the dialog's business (see OfferKey), not the buttons'.
    button->setAutoDefault(false);
    button->setDefault(m.Has(style::DefaultButton));
    return button;
}

QWidget* MakeCheckBox(const Making& m) {
    return new QCheckBox(m.text, m.parent);
}

QWidget* MakeRadioButton(const Making& m) {
    // Its QButtonGroup, not its parent, makes it exclusive within its group; it stays
    // auto-exclusive, which is what makes it a radio button to assistive technology.
    return new QRadioButton(m.text, m.parent);
}

QWidget* MakeDropDownList(const Making& m) {
    auto* list = new QComboBox(m.parent);
    list->setMaxVisibleItems(30);
    QObject::connect(list, &QComboBox::activated, list,
                     [&impl = m.impl, id = m.control.id](int) { impl.SelectionChanged(id); });
    return list;
}

QWidget* MakeSlider(const Making& m) {
    auto* slider = new TickSlider(m.Has(style::TicksBoth) ? TickSlider::TickSides::Both
                                                          : TickSlider::TickSides::Above,
                                  m.Has(style::AutoTicks), m.Has(style::SelectionRange), m.parent);
    QObject::connect(slider, &TickSlider::Scrolled, slider,
                     [&impl = m.impl, slider](int code, int position) {
                         impl.SliderScrolled(slider, code, position);
                     });
    return slider;
}

QWidget* MakeWidget(const Making& m) {
    switch (m.control.kind) {
    case res::ControlKind::Label:
        return MakeLabel(m);
    case res::ControlKind::GroupBox:
        return MakeGroupBox(m);
    case res::ControlKind::Picture:
        return MakePicture(m);
    case res::ControlKind::Edit:
        return MakeEdit(m);
    case res::ControlKind::PushButton:
        return MakePushButton(m);
    case res::ControlKind::CheckBox:
        return MakeCheckBox(m);
    case res::ControlKind::RadioButton:
        return MakeRadioButton(m);
    case res::ControlKind::DropDownList:
        return MakeDropDownList(m);
    case res::ControlKind::Slider:
        return MakeSlider(m);
    }
    return new QWidget(m.parent);
}

// A click of a push button, check box or radio button is its command.
void ConnectCommand(CDialog& owner, QWidget* widget, int id) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button != nullptr && id != res::kNoId) {
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [&owner, id] { owner.SendCommand(static_cast<unsigned>(id)); });
    }
}

void SetFocusPolicy(const res::Control& control, QWidget* widget) {
    const bool focusable = control.kind != res::ControlKind::Label &&
                           control.kind != res::ControlKind::GroupBox &&
                           control.kind != res::ControlKind::Picture;
    if (focusable) {
        widget->setFocusPolicy((control.style & style::TabStop) != 0 ? Qt::StrongFocus
                                                                     : Qt::ClickFocus);
    }
}

void SetGeometry(const res::Control& control, const DialogBaseUnits& units, QWidget* widget) {
    QRect geometry = units.ToPixels(control.rect);
    if (control.kind == res::ControlKind::Picture) {
        // A picture takes the size of its icon, whatever the template says.
        geometry.setSize(QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    } else if (control.kind == res::ControlKind::DropDownList) {
        // The template's height is the open list's; the closed box is as high as its font needs.
        geometry.setHeight(std::max(geometry.height(), widget->sizeHint().height()));
    }
    widget->setGeometry(geometry);
}

} // namespace

QWidget* CreateControl(CDialog::Impl& impl, const res::Control& control, QWidget* parent) {
    const Making making{impl, control,
                        QString::fromStdString(res::TextIn(control.text, impl.language)), parent};
    QWidget* widget = MakeWidget(making);
    ConnectCommand(impl.owner, widget, control.id);
    SetFocusPolicy(control, widget);
    SetGeometry(control, impl.window->baseUnits, widget);
    return widget;
}

} // namespace framework
