#include "res/ResourceIds.h"
#include "res/ResourceTypes.h"

// The main window's menu bar. A caption and its shortcut text are separated by a tab.

namespace res {

namespace {

using enum MenuItemKind;

constexpr MenuItem kItems[] = {
    {Popup, 0, {"&File", "Datei(&F)", "ファイル(&F)"}},
    {Command, ID_FILE_DEFAULT, {"&Default", "Standard(&D)", "初期化(&D)"}},
    {Separator, 0, {}},
    {Command, ID_FILE_OPEN, {"&Open\tCtrl+O", "Öffnen(&O)\tCtrl+O", "開く(&O)\tCtrl+O"}},
    {Separator, 0, {}},
    {Command, ID_FILE_SAVE, {"&Save\tCtrl+S", "Speichern(&S)\tCtrl+S", "上書き保存(&S)\tCtrl+S"}},
    {Command, ID_FILE_SAVE_AS, {"Save &As", "Speichern als(&A)", "名前をつけて保存(&A)"}},
    {Separator, 0, {}},
    {Command, ID_APP_EXIT, {"E&xit\tAlt+F4", "Schließen(&X)\tAlt+F4", "終了(&X)\tAlt+F4"}},

    {Popup, 0, {"&Connection", "Verbindung(&C)", "接続(&C)"}},
    {Command, ID_CONNECTION_CONNECT, {"&Connect\tCtrl+C", "Lesen(&C)\tCtrl+C", "接続(&C)\tCtrl+C"}},
    {Command,
     ID_CONNECTION_DISCONNECT,
     {"&Disconnect\tCtrl+D", "Verbindung trennen(&D)\tCtrl+D", "切断(&D)\tCtrl+D"}},
    {Command,
     ID_CONNECTION_WRITE,
     {"&Write\tCtrl+W", "Schreiben(&W)\tCtrl+W", "書き込み(&W)\tCtrl+W"}},
    // The Japanese item has no mnemonic: "(R)" is plain text.
    {Command,
     ID_CONNECTION_RECALL,
     {"&Recall\tCtrl+R", "Zurück(&R)\tCtrl+R", "元に戻す(R)\tCtrl+R"}},

    {Popup, 0, {"&Help", "Hilfe(&H)", "ヘルプ(&H)"}},
    {Command, ID_APP_ABOUT, {"&About", "Info(&A)", "バージョン情報(&A)"}},
};

} // namespace

extern const Menu mainMenu;
const Menu mainMenu{IDR_MENU, kItems};

} // namespace res
