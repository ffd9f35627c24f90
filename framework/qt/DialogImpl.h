#pragma once

#include "DialogUnits.h"
#include "DialogWindow.h"
#include "MenuBar.h"
#include "framework/DialogImpl.h"
#include "res/Language.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace framework {

// The Qt window of a running CDialog: its widgets, the font's dialog units and, while
// PaintWindow runs, the painter.
struct CDialog::Impl::Window {
    QPointer<DialogWindow> dialog;
    ClientArea* client = nullptr;
    MenuBar* menuBar = nullptr;
    DialogBaseUnits baseUnits;
    QPainter* painter = nullptr;
};

// Makes the widget of one template control inside the client area, with its signals, focus policy
// and geometry.
QWidget* CreateControl(CDialog::Impl& impl, const res::Control& control, QWidget* parent);

// Gives every control the name, and every slider of a parameter row the value description, that
// assistive technology reads; after the controls are made.
void NameControls(CDialog::Impl& impl);

// A key press for the dialog's window or one of its controls, before the control sees it: offered
// to FilterMessage, then handled as a dialog handles its keys. true: consumed.
bool OfferKey(CDialog::Impl& impl, QKeyEvent& event, QWidget& receiver);

} // namespace framework
