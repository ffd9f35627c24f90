#pragma once

#include "framework/UiConstants.h"

#include <string>

namespace framework {

// A message box owned by the application, with the application's name as its caption; returns
// IDOK, IDYES or IDNO.
int AfxMessageBox(const std::string& text, unsigned flags = MB_OK);

} // namespace framework
