/*
 * Drives a track bar through TBM_ messages for its range, position, ticks and selection. Every
 * call goes through Send, which answers 0 when there is no window, so the getters report 0 and the
 * setters do nothing before the control exists. SetRange keeps the position inside the new bounds,
 * and GetTickPositions merges the track bar's own ticks with both ends into one sorted list.
 */
#include "framework/CSliderCtrl.h"

#include "WindowsApi.h"

#include <algorithm>

namespace framework {

namespace {

// A null window gives 0, so each wrapper can pass GetSafeHwnd() without its own check.
LRESULT Send(HWND slider, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return slider != nullptr ? ::SendMessageW(slider, message, wParam, lParam) : 0;
}

} // namespace

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw) {
    HWND slider = GetSafeHwnd();
    if (slider == nullptr) {
        return;
    }
    // The minimum is set without a redraw, so the bar is drawn at most once, along with the
    // maximum.
    Send(slider, TBM_SETRANGEMIN, FALSE, minimum);
    Send(slider, TBM_SETRANGEMAX, redraw ? TRUE : FALSE, maximum);
    // The position moves into the new range.
    const int position = GetPos();
    // When the range is inverted, the upper bound is raised to the minimum: with minimum 10 and
    // maximum 5, a position of 7 clamps to 10.
    const int clamped = std::clamp(position, minimum, std::max(minimum, maximum));
    if (clamped != position) {
        Send(slider, TBM_SETPOS, TRUE, clamped);
    }
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(Send(GetSafeHwnd(), TBM_GETRANGEMIN));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(Send(GetSafeHwnd(), TBM_GETRANGEMAX));
}

void CSliderCtrl::SetPos(int position) {
    Send(GetSafeHwnd(), TBM_SETPOS, TRUE, position); // clamped to the range
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(Send(GetSafeHwnd(), TBM_GETPOS));
}

bool CSliderCtrl::SetTic(int position) {
    return Send(GetSafeHwnd(), TBM_SETTIC, 0, position) != FALSE;
}

void CSliderCtrl::SetTicFreq(int frequency) {
    Send(GetSafeHwnd(), TBM_SETTICFREQ, static_cast<WPARAM>(frequency));
}

std::vector<int> CSliderCtrl::GetTickPositions() const {
    HWND slider = GetSafeHwnd();
    if (slider == nullptr) {
        return {};
    }
    // The ends always carry a tick; the track bar lists the ticks between them.
    std::vector<int> positions{GetRangeMin(), GetRangeMax()};
    const auto count = static_cast<int>(Send(slider, TBM_GETNUMTICS));
    // TBM_GETNUMTICS counts the two ends as well, so only count - 2 inner ticks are read: with a
    // count of 5, indices 0 to 2 are fetched.
    for (int index = 0; index + 2 < count; ++index) {
        const auto tick = static_cast<int>(Send(slider, TBM_GETTIC, static_cast<WPARAM>(index)));
        if (tick >= positions[0] && tick <= positions[1]) {
            positions.push_back(tick);
        }
    }
    std::sort(positions.begin(), positions.end());
    // Sorting and then removing equal neighbours drops duplicates, such as a tick that was set on
    // an end.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

void CSliderCtrl::SetSelection(int start, int end) {
    HWND slider = GetSafeHwnd();
    // The start is set without a redraw and the end with one, so a single repaint shows both.
    Send(slider, TBM_SETSELSTART, FALSE, start);
    Send(slider, TBM_SETSELEND, TRUE, end);
}

void CSliderCtrl::GetSelection(int& start, int& end) const {
    start = static_cast<int>(Send(GetSafeHwnd(), TBM_GETSELSTART));
    end = static_cast<int>(Send(GetSafeHwnd(), TBM_GETSELEND));
}

} // namespace framework
