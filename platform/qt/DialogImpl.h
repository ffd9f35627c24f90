#pragma once

#include "DialogUnits.h"
#include "DialogWindow.h"
#include "MenuBar.h"
#include "platform/CDialog.h"
#include "platform/Locale.h"
#include "res/ResourceTypes.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The running window of a CDialog and the dialog's message map.
class CDialog::Impl {
public:
    Impl(CDialog& owner, unsigned templateId, CWnd* parent);
    ~Impl();

    // One control of the template while the window exists.
    struct Control {
        const res::Control* resource;
        QWidget* widget;
        // The object of the control's class (CEdit, CButton, ...) that the framework works
        // through; GetDlgItem gives it while no control object is attached.
        std::unique_ptr<CWnd> item;
    };

    void CreateWindow();
    void DestroyWindow();
    bool HasWindow() const { return window != nullptr; }

    Control* FindControl(int id);
    Control* FindControl(const QWidget* widget);
    // The object that stands for a control: the one attached by DDX_Control, else its item.
    CWnd* ControlObject(Control& control);
    // The radio buttons of the group that starts at this control, in template order: from a
    // control with the Group style up to the next one.
    std::vector<Control*> RadioGroup(int firstId);

    void Attach(CWnd& control);
    void Forget(CWnd& control);

    bool UpdateData(bool saveAndValidate);
    void AddListItems();
    void FocusFirstTabStop();
    void Dispatch(unsigned id);
    std::optional<bool> MenuItemEnabled(unsigned id) const;

    // A key press for the window or one of its controls; true: consumed.
    bool OfferKey(QKeyEvent& event, QWidget& receiver);

    CDialog& owner;
    const unsigned templateId;
    CWnd* const parent;
    const res::Dialog* const resource; // null: no such template

    // The message map.
    struct CommandRange {
        unsigned first;
        unsigned last;
        CommandHandler handler;
    };
    std::map<unsigned, CommandHandler> commands;
    std::vector<CommandRange> commandRanges;
    std::map<int, CommandHandler> selectionChanges;
    ScrollHandler horizontalScroll;

    // The window while it exists.
    QPointer<DialogWindow> window;
    ClientArea* client = nullptr;
    MenuBar* menuBar = nullptr;
    UiLanguage language = UiLanguage::English;
    DialogBaseUnits baseUnits;
    std::vector<Control> controls;
    std::vector<CWnd*> attached;
    QPainter* painter = nullptr; // while PaintWindow runs

    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool ended = false;
    int result = 0;

private:
    QWidget* CreateControl(const res::Control& control, QWidget* radioGroupOwner);
    bool DialogKey(const QKeyEvent& event, QWidget& receiver);
    unsigned DefaultCommand() const;
};

} // namespace platform
