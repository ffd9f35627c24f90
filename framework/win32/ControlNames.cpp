// The names that assistive technology reads from a dialog's controls. The dialog manager names a
// control without a text by the static text just before it in the template, which names a slider
// by its unit and leaves radio buttons without their group; the framework's names go onto each
// control's window through dynamic annotation instead, and a slider's value is said as its row's
// value box shows it. Nothing of this is done before an accessibility client first asks the window
// or one of its controls: the annotation service needs COM and the accessibility library, some MiB
// that most runs never use.

#include "ComLibrary.h"
#include "DialogImpl.h"
#include "framework/AccessibleNames.h"
#include "platform/win32/Utf16.h"

#include <initguid.h> // the property ids of oleacc.h, defined here
#include <oleacc.h>

namespace framework {

namespace {

std::string WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return platform::Narrow(text);
}

void Annotate(IAccPropServices* services, HWND control, const MSAAPROPID& property,
              const std::string& text) {
    // A failure leaves the dialog manager's own name; nothing else depends on it.
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                             platform::Widen(text).c_str());
}

} // namespace

void NameControls(CDialog::Impl& impl) {
    CDialog::Impl::Window& w = *impl.window;
    // Once, and only once every control is known; a service that cannot be had is not asked for
    // again on the next request.
    if (w.names != CDialog::Impl::Window::Names::Ready) {
        return;
    }
    w.names = CDialog::Impl::Window::Names::Given;
    w.accessibleNames = AccessibleNames(*impl.resource, impl.language);
    // The annotation service is a COM object of the user-interface thread; a thread already in
    // COM keeps its apartment.
    const HRESULT com = ComInitialize(COINIT_APARTMENTTHREADED);
    w.comInitialized = SUCCEEDED(com);
    void* services = nullptr;
    if (FAILED(ComCreateInstance(CLSID_AccPropServices, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                 &services))) {
        return;
    }
    w.accessibility = static_cast<IAccPropServices*>(services);
    for (std::size_t i = 0; i < w.accessibleNames.size() && i < impl.controls.size(); ++i) {
        if (!w.accessibleNames[i].name.empty()) {
            Annotate(w.accessibility, impl.controls[i].handle, PROPID_ACC_NAME,
                     w.accessibleNames[i].name);
        }
        if (const auto valueBox = w.accessibleNames[i].valueBox;
            valueBox && *valueBox < impl.controls.size()) {
            DescribeValue(impl, impl.controls[*valueBox]);
        }
    }
}

void DescribeValue(CDialog::Impl& impl, const CDialog::Impl::Control& valueBox) {
    CDialog::Impl::Window& w = *impl.window;
    if (w.accessibility == nullptr) {
        return;
    }
    const auto box = static_cast<std::size_t>(&valueBox - impl.controls.data());
    for (std::size_t i = 0; i < w.accessibleNames.size() && i < impl.controls.size(); ++i) {
        const AccessibleName& slider = w.accessibleNames[i];
        if (slider.valueBox != box) {
            continue;
        }
        const std::string unit = slider.unit && *slider.unit < impl.controls.size()
                                     ? WindowText(impl.controls[*slider.unit].handle)
                                     : std::string();
        Annotate(w.accessibility, valueBox.handle, PROPID_ACC_DESCRIPTION, unit);
        Annotate(w.accessibility, impl.controls[i].handle, PROPID_ACC_VALUE,
                 ValueDescription(WindowText(valueBox.handle), unit));
    }
}

void ForgetControlNames(CDialog::Impl& impl) {
    CDialog::Impl::Window& w = *impl.window;
    // A request that comes while the window goes names nothing any more.
    w.names = CDialog::Impl::Window::Names::NotReady;
    if (w.accessibility != nullptr) {
        const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_VALUE, PROPID_ACC_DESCRIPTION};
        for (const CDialog::Impl::Control& control : impl.controls) {
            w.accessibility->ClearHwndProps(control.handle, static_cast<DWORD>(OBJID_CLIENT),
                                            CHILDID_SELF, properties, std::size(properties));
        }
        w.accessibility->Release();
        w.accessibility = nullptr;
    }
    if (w.comInitialized) {
        ComUninitialize();
        w.comInitialized = false;
    }
}

} // namespace framework
