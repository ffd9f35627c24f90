/*
 * Slider calls passed on to the TickSlider behind the control; when the widget is no TickSlider,
 * setters do nothing and getters answer 0, false, an empty list or a selection of 0 to 0.
 */
#include "framework/CSliderCtrl.h"

#include "TickSlider.h"

#include <tuple>

namespace framework {

namespace {

// qobject_cast gives null both for a null widget and for one of another class, so each caller
// needs only this one check.
TickSlider* Slider(QWidget* widget) {
    return qobject_cast<TickSlider*>(widget);
}

} // namespace

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw) {
    if (TickSlider* slider = Slider(GetSafeHwnd())) {
        slider->setRange(minimum, maximum); // moves the position into the new range
        if (redraw) {
            // Without redraw the new range shows at the slider's next repaint.
            slider->update();
        }
    }
}

int CSliderCtrl::GetRangeMin() const {
    const TickSlider* slider = Slider(GetSafeHwnd());
    return slider != nullptr ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
    const TickSlider* slider = Slider(GetSafeHwnd());
    return slider != nullptr ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int position) {
    if (TickSlider* slider = Slider(GetSafeHwnd())) {
        slider->setValue(position); // clamped to the range
    }
}

int CSliderCtrl::GetPos() const {
    const TickSlider* slider = Slider(GetSafeHwnd());
    return slider != nullptr ? slider->value() : 0;
}

bool CSliderCtrl::SetTic(int position) {
    TickSlider* slider = Slider(GetSafeHwnd());
    // False both when there is no slider and when AddTick turns the position down.
    return slider != nullptr && slider->AddTick(position);
}

void CSliderCtrl::SetTicFreq(int frequency) {
    if (TickSlider* slider = Slider(GetSafeHwnd())) {
        slider->SetTickFrequency(frequency);
    }
}

std::vector<int> CSliderCtrl::GetTickPositions() const {
    const TickSlider* slider = Slider(GetSafeHwnd());
    return slider != nullptr ? slider->TickPositions() : std::vector<int>{};
}

void CSliderCtrl::SetSelection(int start, int end) {
    if (TickSlider* slider = Slider(GetSafeHwnd())) {
        slider->SetSelection(start, end);
    }
}

void CSliderCtrl::GetSelection(int& start, int& end) const {
    const TickSlider* slider = Slider(GetSafeHwnd());
    // Selection's pair, or 0 and 0, is unpacked into both out-parameters in one assignment.
    std::tie(start, end) = slider != nullptr ? slider->Selection() : std::pair<int, int>{0, 0};
}

} // namespace framework
