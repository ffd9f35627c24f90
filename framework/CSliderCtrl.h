#pragma once

#include "framework/CWnd.h"

#include <vector>

namespace framework {

// A slider (track bar). A position outside the range is placed at the nearest end of the range.
// The first and last positions always carry a tick mark; SetTic adds one, SetTicFreq spaces
// automatic ones for sliders whose template asks for them.
class CSliderCtrl : public CWnd {
public:
    void SetRange(int minimum, int maximum, bool redraw = false);
    int GetRangeMin() const;
    int GetRangeMax() const;

    void SetPos(int position);
    int GetPos() const;

    bool SetTic(int position);
    void SetTicFreq(int frequency);

    // The positions at which tick marks are drawn, ascending.
    std::vector<int> GetTickPositions() const;

    // The range that a slider whose template asks for a selection range shows as selected.
    void SetSelection(int start, int end);
    void GetSelection(int& start, int& end) const;
};

} // namespace framework
