#pragma once

namespace framework {

// Gives Qt's own texts (the buttons of message boxes, the file dialogs, an edit's context menu) the
// interface's language, as the system draws them in the user's language on Windows. Called before
// such a window is made; cheap when the language is the one already loaded.
void FollowInterfaceLanguage();

} // namespace framework
