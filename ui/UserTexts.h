#pragma once

#include "res/Language.h"

#include <initializer_list>
#include <string>
#include <string_view>

// The language the user reads, and the string table in it, for the texts that the command line
// shows as well as the window. (The dialogs load theirs through the dialog framework, which the
// command line does without.)

// The resources' language for the user's interface language (platform::GetThreadUILanguage).
res::Language UserLanguage();

// The string-table entry with this id in the user's language, UTF-8; "" for an entry that is
// missing or empty.
std::string UserString(unsigned id);

// The same with every "%1" replaced by the first value, "%2" by the second, and so on.
std::string UserString(unsigned id, std::initializer_list<std::string_view> values);
