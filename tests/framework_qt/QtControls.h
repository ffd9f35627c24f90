#pragma once

// The Qt widget of a control of a running dialog, for the tests of the Qt backend itself.

#include "framework/CDialog.h"

#include <QWidget>

inline QWidget* Widget(const framework::CDialog& dialog, int id) {
    return dialog.GetDlgItem(id)->GetSafeHwnd();
}
