/*
 * Carries the backend-independent part of a running dialog. The backend builds the window and
 * reports each control through ControlCreated, which fills controls in template order, each with
 * an item of the control's class. Destroy detaches the objects registered in attached before the
 * window goes. Commands, list selections and slider moves go through the message-map members, and
 * each handler is copied before it runs.
 */
#include "DialogImpl.h"

#include "Backend.h"
#include "CApplication.h"
#include "CButton.h"
#include "CComboBox.h"
#include "CDataExchange.h"
#include "CEdit.h"
#include "CSliderCtrl.h"
#include "StringTable.h"
#include "res/ResourceLookup.h"

#include <algorithm>

namespace framework {

namespace {

// The object of the control's own class, so that GetDlgItem's result can be used as one.
std::unique_ptr<CWnd> MakeItem(res::ControlKind kind) {
    // Only DropDownList yields a CComboBox, so the dynamic_cast in AddListItems skips every other
    // kind; kinds not listed get a plain CWnd.
    switch (kind) {
    case res::ControlKind::Edit:
        return std::make_unique<CEdit>();
    case res::ControlKind::PushButton:
    case res::ControlKind::CheckBox:
    case res::ControlKind::RadioButton:
        return std::make_unique<CButton>();
    case res::ControlKind::DropDownList:
        return std::make_unique<CComboBox>();
    case res::ControlKind::Slider:
        return std::make_unique<CSliderCtrl>();
    default:
        return std::make_unique<CWnd>();
    }
}

bool StartsGroup(const res::Control& control) {
    return (control.style & res::style::Group) != 0;
}

} // namespace

CDialog::Impl::Impl(CDialog& owner_, unsigned templateId_, CWnd* parent_)
    : owner(owner_), templateId(templateId_), parent(parent_),
      resource(res::FindDialogTemplate(templateId_)) {}

CDialog::Impl::~Impl() {
    if (window != nullptr) {
        Destroy();
    }
}

void CDialog::Impl::Create() {
    language = UserLanguage();
    CreateNativeWindow();
    owner.Attach(WindowHandle(), 0, nullptr);
    ended = false;
    result = 0;
}

void CDialog::Impl::Destroy() {
    // Attached objects lose their handles before the backend destroys the window, so none keeps a
    // handle to a control that is gone.
    for (CWnd* control : attached) {
        control->Detach();
    }
    attached.clear();
    controls.clear();
    owner.Detach();
    DestroyNativeWindow();
}

void CDialog::Impl::ControlCreated(const res::Control& control, NativeWindow handle) {
    std::unique_ptr<CWnd> item = MakeItem(control.kind);
    // The item gets no parent, so its destructor never calls Forget; it lives exactly as long as
    // its entry in controls.
    item->Attach(handle, control.id, nullptr);
    controls.push_back({&control, handle, std::move(item)});
}

CDialog::Impl::Control* CDialog::Impl::FindControl(int id) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const Control& c) { return c.resource->id == id; });
    return found == controls.end() ? nullptr : &*found;
}

CDialog::Impl::Control* CDialog::Impl::FindControl(NativeWindow handle) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [handle](const Control& c) { return c.handle == handle; });
    return found == controls.end() ? nullptr : &*found;
}

CWnd* CDialog::Impl::ControlObject(Control& control) {
    // An object attached by DDX_Control or SubclassDlgItem has the control's handle, so it is
    // found by handle and wins over the item.
    const auto found = std::find_if(attached.begin(), attached.end(), [&control](CWnd* object) {
        return object->GetSafeHwnd() == control.handle;
    });
    return found == attached.end() ? control.item.get() : *found;
}

std::vector<CDialog::Impl::Control*> CDialog::Impl::RadioGroup(int radioId) {
    const Control* radio = FindControl(radioId);
    std::vector<Control*> group;
    if (radio == nullptr || radio->resource->kind != res::ControlKind::RadioButton) {
        return group;
    }
    // The group runs from the last control with the Group style up to the next one.
    const auto at = controls.begin() + (radio - controls.data());
    auto first = at;
    // With no Group style above, the group starts at the first control; a radio with the Group
    // style stops the walk at once and starts its own group, which is why the forward search
    // begins after it.
    while (first != controls.begin() && !StartsGroup(*first->resource)) {
        --first;
    }
    const auto end = std::find_if(at + 1, controls.end(),
                                  [](const Control& c) { return StartsGroup(*c.resource); });
    for (auto control = first; control != end; ++control) {
        if (control->resource->kind == res::ControlKind::RadioButton) {
            group.push_back(&*control);
        }
    }
    return group;
}

void CDialog::Impl::Attach(CWnd& control) {
    if (std::find(attached.begin(), attached.end(), &control) == attached.end()) {
        attached.push_back(&control);
    }
}

void CDialog::Impl::Forget(CWnd& control) {
    std::erase(attached, &control);
}

bool CDialog::Impl::UpdateData(bool saveAndValidate) {
    if (!HasWindow()) {
        return false;
    }
    CDataExchange dx(owner, saveAndValidate);
    // A Failure thrown anywhere in ExchangeData becomes false; other exceptions pass through.
    try {
        owner.ExchangeData(dx);
    } catch (const CDataExchange::Failure&) {
        return false;
    }
    return true;
}

void CDialog::Impl::AddListItems() {
    // Items go only to controls whose item is a CComboBox; a list naming no control, or a control
    // of another kind, is skipped.
    for (const res::ListItems& list : resource->listItems) {
        Control* control = FindControl(list.controlId);
        if (auto* box =
                control != nullptr ? dynamic_cast<CComboBox*>(control->item.get()) : nullptr) {
            for (const char* item : list.items) {
                box->AddString(item);
            }
        }
    }
}

void CDialog::Impl::FocusFirstTabStop() {
    // The first enabled tab stop in template order gets the focus; with none, the focus is left
    // alone.
    for (Control& control : controls) {
        if ((control.resource->style & res::style::TabStop) != 0 &&
            control.item->IsWindowEnabled()) {
            TabTo(control);
            return;
        }
    }
}

void CDialog::Impl::Dispatch(unsigned id) {
    // Handlers are copied before they run: a handler may change the message map.
    if (const auto found = commands.find(id); found != commands.end()) {
        const CommandHandler handler = found->second;
        handler();
        return;
    }
    for (const CommandRange& range : commandRanges) {
        if (id >= range.first && id <= range.last) {
            const CommandHandler handler = range.handler;
            handler();
            return;
        }
    }
    // Only commands that the map leaves reach the application; its true also keeps OK and Cancel
    // from closing the dialog.
    if (CApplication* application = CApplication::Instance();
        application != nullptr && application->OnCommand(id)) {
        return;
    }
    if (id == IDOK) {
        owner.CloseWithOk();
    } else if (id == IDCANCEL) {
        owner.CloseWithCancel();
    }
}

unsigned CDialog::Impl::DefaultCommand() const {
    for (const Control& control : controls) {
        if (control.resource->kind == res::ControlKind::PushButton &&
            (control.resource->style & res::style::DefaultButton) != 0) {
            return static_cast<unsigned>(control.resource->id);
        }
    }
    return IDOK;
}

void CDialog::Impl::End(int result_) {
    // Set even without a window, so OfferKey stops handling a key once a handler has ended the
    // dialog.
    ended = true;
    result = result_;
    if (HasWindow()) {
        EndNativeWindow(result_);
    }
}

HICON CDialog::Impl::SetIcon(HICON icon, bool big) {
    // Example: a small icon set alone is shown; a big one set later replaces it on screen, while
    // the small one stays stored.
    HICON& slot = big ? bigIcon : smallIcon;
    const HICON previous = slot;
    slot = icon;
    if (HasWindow() && ShownIcon() != nullptr) {
        ShowIcon(ShownIcon());
    }
    return previous;
}

HICON CDialog::Impl::ShownIcon() const {
    return bigIcon != nullptr ? bigIcon : smallIcon;
}

int CDialog::Impl::EnableMenuItem(unsigned id, unsigned flags) {
    const std::optional<bool> enabled = MenuItemEnabled(id);
    if (!enabled) {
        return -1;
    }
    // Any flags without MF_GRAYED enable the item; the return reports the state read before the
    // change.
    SetMenuItemEnabled(id, (flags & MF_GRAYED) == 0);
    return *enabled ? static_cast<int>(MF_ENABLED) : static_cast<int>(MF_GRAYED);
}

void CDialog::Impl::SelectionChanged(int id) {
    if (const auto found = selectionChanges.find(id); found != selectionChanges.end()) {
        const CommandHandler handler = found->second;
        handler();
    }
}

void CDialog::Impl::SliderScrolled(NativeWindow slider, int code, int position) {
    Control* control = FindControl(slider);
    // A slider that is not in controls, or a missing handler, drops the move; the handler gets the
    // attached object if there is one, else the item.
    if (horizontalScroll && control != nullptr) {
        const ScrollHandler handler = horizontalScroll;
        handler(code, position, ControlObject(*control));
    }
}

} // namespace framework
