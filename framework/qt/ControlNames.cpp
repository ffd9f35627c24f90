// The names, descriptions and roles that assistive technology reads from a dialog's widgets, as
// the framework derives them from the template.

#include "DialogImpl.h"
#include "framework/AccessibleNames.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

namespace framework {

namespace {

// A slider says its value as its row's value box shows it, with the unit; the value box names the
// unit it is in. The unit label's text is read each time: the program may change it.
void DescribeValue(QWidget* slider, QLineEdit* valueBox, QLabel* unit) {
    const auto describe = [slider, valueBox, unit] {
        const QString unitText = unit != nullptr ? unit->text() : QString();
        valueBox->setAccessibleDescription(unitText);
        slider->setAccessibleDescription(QString::fromStdString(
            ValueDescription(valueBox->text().toStdString(), unitText.toStdString())));
    };
    QObject::connect(valueBox, &QLineEdit::textChanged, slider, describe);
    describe();
}

} // namespace

void NameControls(CDialog::Impl& impl) {
    const std::vector<AccessibleName> names = AccessibleNames(*impl.resource, impl.language);
    for (std::size_t i = 0; i < names.size() && i < impl.controls.size(); ++i) {
        QWidget* widget = impl.controls[i].handle;
        if (!names[i].name.empty()) {
            widget->setAccessibleName(QString::fromStdString(names[i].name));
        }
        // Qt names a drop-down list by its value on Linux; its label is told as the label of it.
        // Only a label that is the whole name labels a control, and only its first.
        if (auto* label = names[i].label
                              ? qobject_cast<QLabel*>(impl.controls[*names[i].label].handle)
                              : nullptr;
            label != nullptr && label->buddy() == nullptr &&
            label->text() == widget->accessibleName()) {
            label->setBuddy(widget);
        }
        if (names[i].valueBox) {
            auto* valueBox = qobject_cast<QLineEdit*>(impl.controls[*names[i].valueBox].handle);
            auto* unit = names[i].unit ? qobject_cast<QLabel*>(impl.controls[*names[i].unit].handle)
                                       : nullptr;
            if (valueBox != nullptr) {
                DescribeValue(widget, valueBox, unit);
            }
        }
    }
}

} // namespace framework
