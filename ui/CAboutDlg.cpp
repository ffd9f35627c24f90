/*
 * Binds the About box to its dialog resource and adds no behaviour.
 */
#include "CAboutDlg.h"

#include "res/ResourceIds.h"

CAboutDlg::CAboutDlg() : CDialog(res::IDD_ABOUTBOX) {}
