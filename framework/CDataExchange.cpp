/*
 * Carries out the exchange helpers that move values between a dialog's controls and its members,
 * in the direction fixed by m_bSaveAndValidate. Each helper first calls PrepareCtrl, which looks
 * the id up in the dialog's Impl and remembers that control, so a following validation failure
 * knows which control to focus. A failed parse or range check shows a message box and throws
 * CDataExchange::Failure, which ends the run. An unknown id, or a control of the wrong class,
 * throws std::logic_error instead.
 */
#include "CDataExchange.h"

#include "CButton.h"
#include "CComboBox.h"
#include "CDialog.h"
#include "CEdit.h"
#include "DialogImpl.h"
#include "MessageBox.h"
#include "framework/StringTable.h"

#include <cctype>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace framework {

namespace {

// A decimal integer at the start of the text, after white space and an optional sign; whatever
// follows it does not count. Nothing when there is no digit or the number does not fit an int.
std::optional<int> ParseLeadingInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    long long magnitude = 0;
    bool anyDigit = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        anyDigit = true;
        magnitude = magnitude * 10 + (text[at] - '0');
        // Stopping once the magnitude passes INT_MAX + 1 keeps the accumulator from overflowing on
        // long digit strings. The limit is INT_MAX + 1 rather than INT_MAX so that "-2147483648"
        // can still reach INT_MIN.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            return std::nullopt;
        }
    }
    const long long value = negative ? -magnitude : magnitude;
    // A sign with no digits fails here, and so does "+2147483648", which passed the loop but
    // exceeds INT_MAX. As an example, " -12abc" reads 12, gets negated, and returns -12.
    if (!anyDigit || value > INT_MAX || value < INT_MIN) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The framework's object for a control, which must be of the class the exchange expects.
template <typename Control> Control& As(CWnd& item) {
    // dynamic_cast gives null when the control object is of another class, such as a CEdit where a
    // CButton is needed.
    auto* control = dynamic_cast<Control*>(&item);
    if (control == nullptr) {
        throw std::logic_error("control " + std::to_string(item.GetDlgCtrlID()) +
                               " is not of the kind its data exchange needs");
    }
    return *control;
}

std::string ReplaceFirst(std::string text, std::string_view placeholder, const std::string& by) {
    // Only the first occurrence is replaced, and a text without the placeholder comes back
    // unchanged.
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), by);
    }
    return text;
}

} // namespace

CDataExchange::CDataExchange(CDialog& dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(&dialog) {}

CWnd& CDataExchange::PrepareCtrl(int id) {
    // The id must name a control of the template; lastControl_ is updated before anything is
    // exchanged, so it becomes Fail's focus target.
    CDialog::Impl::Control* control = m_pDlgWnd->impl().FindControl(id);
    if (control == nullptr) {
        throw std::logic_error("the dialog has no control " + std::to_string(id));
    }
    lastControl_ = control->item.get();
    return *lastControl_;
}

void CDataExchange::Fail() {
    // While loading controls nothing is focused; Fail only throws. SetSel(0, -1) selects the whole
    // text, so the user's typing replaces it.
    if (m_bSaveAndValidate && lastControl_ != nullptr) {
        // The user corrects the failing field next.
        lastControl_->SetFocus();
        if (auto* edit = dynamic_cast<CEdit*>(lastControl_)) {
            edit->SetSel(0, -1);
        }
    }
    throw Failure{};
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
    CWnd& control = dx.PrepareCtrl(id);
    if (dx.m_bSaveAndValidate) {
        value = control.GetWindowText();
    } else {
        control.SetWindowText(value);
    }
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
    CWnd& control = dx.PrepareCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        control.SetWindowText(std::to_string(value));
        return;
    }
    // Only the leading number counts, so " 42 kg" gives 42.
    const std::optional<int> parsed = ParseLeadingInteger(control.GetWindowText());
    if (!parsed) {
        AfxMessageBox(LoadStringById(AFX_IDP_PARSE_INT), MB_ICONEXCLAMATION);
        // Fail never returns, so the dereference below is reached only with a parsed value.
        dx.Fail();
    }
    value = *parsed;
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minimum, int maximum) {
    if (!dx.m_bSaveAndValidate || (value >= minimum && value <= maximum)) {
        return;
    }
    std::string prompt = LoadStringById(AFX_IDP_PARSE_INT_RANGE);
    // With bounds 0 and 100, "%1" becomes "0" and "%2" becomes "100" in the loaded prompt.
    prompt = ReplaceFirst(prompt, "%1", std::to_string(minimum));
    prompt = ReplaceFirst(prompt, "%2", std::to_string(maximum));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    dx.Fail();
}

void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
    // PrepareCtrl makes the first button the focus target and rejects an unknown id before the
    // group is read.
    dx.PrepareCtrl(firstId);
    const std::vector<CDialog::Impl::Control*> group = dx.m_pDlgWnd->impl().RadioGroup(firstId);
    if (dx.m_bSaveAndValidate) {
        // -1 stays when no button is checked; when several are checked, the last one in group
        // order wins.
        value = -1;
    }
    for (std::size_t index = 0; index < group.size(); ++index) {
        auto& button = As<CButton>(*group[index]->item);
        const int position = static_cast<int>(index);
        if (dx.m_bSaveAndValidate) {
            if (button.GetCheck() == BST_CHECKED) {
                value = position;
            }
        } else {
            // A value matching no index, such as -1, leaves every button unchecked.
            button.SetCheck(position == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    auto& button = As<CButton>(dx.PrepareCtrl(id));
    if (dx.m_bSaveAndValidate) {
        value = button.GetCheck();
    } else {
        // Any nonzero value checks the box.
        button.SetCheck(value != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index) {
    auto& list = As<CComboBox>(dx.PrepareCtrl(id));
    if (dx.m_bSaveAndValidate) {
        index = list.GetCurSel();
    } else {
        list.SetCurSel(index);
    }
}

void DDX_Control(CDataExchange& dx, int id, CWnd& control) {
    // Only the first exchange attaches the object. PrepareCtrl throws for an unknown id before any
    // subclassing is tried.
    if (!control.IsAttached()) {
        dx.PrepareCtrl(id);
        control.SubclassDlgItem(id, *dx.m_pDlgWnd);
    }
}

} // namespace framework
