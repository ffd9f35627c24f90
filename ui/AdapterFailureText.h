#pragma once

#include "device/AdapterFailure.h"

#include <string>
#include <vector>

// What the user reads when the adapter cannot be reached, in the user's language: "A Dovan is not
// connected." when there is none at all, else each port's reason with the port named and what to
// do about it; with several ports, a line above them all and one reason a line.
std::string AdapterFailureText(const std::vector<AdapterFailure>& failures);

// One port's reason.
std::string AdapterFailureText(const AdapterFailure& failure);
