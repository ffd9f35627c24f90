// No include guard: it checks again wherever it is included.
//
// The framework's headers use names that the Windows API defines as macros (IDOK, MB_OK,
// VK_RETURN, MessageBox, ...; see win32/FrameworkNames.h). The Win32 backend includes the API
// only through win32/WindowsApi.h, which removes those macros; a file that includes <windows.h>
// itself would see the framework's constants turned into numbers and its methods renamed.

#if defined(IDOK) || defined(MB_OK) || defined(MF_GRAYED) || defined(SC_CLOSE) ||                  \
    defined(SM_CXICON) || defined(VK_RETURN) || defined(BST_CHECKED) || defined(CB_ERR) ||         \
    defined(TB_THUMBTRACK) || defined(ICC_WIN95_CLASSES) || defined(MessageBox) ||                 \
    defined(SetWindowText) || defined(GetWindowText) || defined(AppendMenu) ||                     \
    defined(LoadAccelerators) || defined(TranslateAccelerator)
#error "The Windows API came in without framework/win32/WindowsApi.h; include that instead."
#endif
