/*
 * Holds each string-table entry as constant data: one Text per id, with English, German and
 * Japanese side by side. StringIn finds an entry through FindString's linear scan of the strings
 * span, and TextIn then picks the language. The order of the entries is therefore free: 188 stands
 * before 187, and the framework's ids come last. StringIn(121, ...) finds no entry. The markers
 * %1, %2 and %3 stay in the text as written. The number, not the position, ties a marker to its
 * value, so the Japanese 154 names %2 before %1. One marker may also appear twice, as %2 does in
 * 200.
 */
#include "res/ResourceIds.h"
#include "res/Resources.h"

// The string table. Texts stand exactly as they are shown, blanks included: the German 115 and 116
// have no blank towards the file name that goes between them.

namespace res {

namespace {

// For example, StringIn(IDS_SPEED_PER_45, Language::German) scans to id 141 and returns Sek./45°,
// and Language::English gives sec/45deg. The compiler joins adjacent string literals, so a text
// split over several source lines is still a single entry, with any blank written at a line's end
// kept; the German 214 is one string. A \n inside a help text is a real line break in what is
// returned, so 187 and 188 show on two lines. Each entry here gives all three languages, so none
// of them falls back to English.
constexpr StringEntry kEntries[] = {
    {IDS_ABOUTBOX,
     {"Version information Orvane Tarnwick(&A)...", "Info(&A)...",
      "バージョン情報 Orvane Tarnwick(&A)..."}},
    {IDS_READ_ERROR, {"Read error", "Lesefehler", "読み込みに失敗しました"}},
    {IDS_ERROR, {"Error", "Fehler", "エラー"}},
    {IDS_WRITE_ERROR, {"Write error", "Schreibfehler", "書き込みに失敗しました"}},
    {IDS_FILE_READ_ERROR,
     {"Failed to read the data file.", "Kann Daten nicht lesen", "ファイルを開けませんでした"}},
    {IDS_OVERWRITE_BEFORE, {"The file ", "Die Datei", "指定したファイル "}},
    {IDS_OVERWRITE_AFTER,
     {" already exist. May I overwrite the file?", "ist bereits vorhanden! Überschreiben?",
      " は既に存在します。上書きしても宜しいでしょうか?"}},
    {IDS_SAVE_FILE, {"Save file", "Speichere Datei.", "ファイルの保存"}},
    {IDS_FILE_CREATE_ERROR,
     {"Failed to create the file.", "Kann datei nicht speichern.",
      "ファイルを作成することができませんでした"}},
    {IDS_DISK_FULL,
     {"There is not enough space in the drive.", "Kein ausreichender Speicher auf dem Laufwerk.",
      "ディスクに十分な空き容量がありません"}},
    {IDS_UNKNOWN_ERROR, {"Unknown error", "Unbekannter Fehler.", "不明なエラーです"}},
    {IDS_NO_DRIVER,
     {"The device driver for Dovan is not installed.",
      "KeineTreibersoftware für Dovan Einheit installiert.",
      "Dovanのデバイスドライバが見つかりません"}},
    {IDS_NOT_CONNECTED,
     {"A Dovan is not connected.", "Dovan Einheit nicht angeschlossen.",
      "Dovanが接続されていません"}},
    {IDS_NOT_WORKING,
     {"The Dovan is not working.", "Dovan Einheit arbeitet nicht.", "Dovanが動作していません"}},
    {IDS_FILE_FILTER,
     {"Orvane servo files (*.srv)", "*.srv (Orvane Servo Dateien)",
      "Orvane サーボ設定ファイル(*.srv)"}},
    {IDS_FILE_EXTENSION, {"srv", "srv", "srv"}},
    {IDS_DEFAULT_QUESTION,
     {"The data will be initialized to the default. Are you sure?",
      "Die Servodaten werden auf Standardwerte zurückgesetzt! Sicher?",
      "全てのデータを初期化します。宜しいですか?"}},
    {IDS_INCOMPATIBLE,
     {"This data is not compatible with the connected servo.",
      "Die daten sind nicht kompatibel mit diesem Servo.",
      "このデータは接続されているサーボと互換性がありません"}},
    {IDS_WRITE_SUCCEEDED,
     {"The writing suceeded.", "Schreiben erfolgreich.", "データを書き込みました"}},
    {IDS_SPEED_PER_60, {"sec/60deg", "Sek./60°", "秒/60度"}},
    {IDS_SPEED_PER_45, {"sec/45deg", "Sek./45°", "秒/45度"}},
    {IDS_READ_SUCCEEDED,
     {"The reading succeeded.", "Lesen erfolgreich.", "データを読み込みました"}},
    {IDS_DEFAULT_SUCCEEDED,
     {"The data has been initialized to the default.",
      "Die Servodaten wurden auf Standardwerte zurückgesetzt.", "全てのデータを初期化しました"}},
    {IDS_NO_PERMISSION_NOT_MEMBER,
     {"You may not open the port %1: it belongs to the group %2, and you are not in it. Add "
      "yourself to the group (sudo usermod -aG %2 $USER), then log out and in again.",
      "Sie dürfen den Anschluss %1 nicht öffnen: er gehört der Gruppe %2, und Sie sind nicht "
      "in ihr. Nehmen Sie sich in die Gruppe auf (sudo usermod -aG %2 $USER), melden Sie sich "
      "dann ab und wieder an.",
      "ポート %1 を開く権限がありません。このポートはグループ %2 に属していますが、あなたは"
      "そのグループに入っていません。グループに追加して (sudo usermod -aG %2 $USER)、"
      "ログアウトしてから再度ログインしてください。"}},
    {IDS_NO_PERMISSION_SINCE_LOGIN,
     {"You may not open the port %1 yet: you were added to its group %2 after you logged in. "
      "Log out and in again.",
      "Sie dürfen den Anschluss %1 noch nicht öffnen: Sie wurden erst nach Ihrer Anmeldung in "
      "seine Gruppe %2 aufgenommen. Melden Sie sich ab und wieder an.",
      "ポート %1 はまだ開けません。ログインした後にグループ %2 に追加されたためです。"
      "ログアウトしてから再度ログインしてください。"}},
    {IDS_NO_PERMISSION_MEMBER,
     {"You may not open the port %1, although you are in its group %2. Ask your administrator "
      "to check the port's permissions.",
      "Sie dürfen den Anschluss %1 nicht öffnen, obwohl Sie in seiner Gruppe %2 sind. Bitten "
      "Sie Ihren Administrator, die Rechte des Anschlusses zu prüfen.",
      "グループ %2 に入っていますが、ポート %1 を開く権限がありません。ポートのアクセス権を"
      "管理者に確認してもらってください。"}},
    {IDS_NO_PERMISSION,
     {"You may not open the port %1. Ask your administrator for access to it.",
      "Sie dürfen den Anschluss %1 nicht öffnen. Bitten Sie Ihren Administrator um Zugriff.",
      "ポート %1 を開く権限がありません。管理者にアクセス権を依頼してください。"}},
    {IDS_IN_USE_BY,
     {"The port %1 is in use by another program: %2 (process %3). Close that program and try "
      "again.",
      "Der Anschluss %1 wird von einem anderen Programm benutzt: %2 (Prozess %3). Beenden Sie "
      "dieses Programm und versuchen Sie es erneut.",
      "ポート %1 は別のプログラム %2 (プロセス %3) が使用中です。そのプログラムを終了してから"
      "やり直してください。"}},
    {IDS_IN_USE,
     {"The port %1 is in use by another program. Close the program that holds it (a serial "
      "terminal, a modem manager) and try again.",
      "Der Anschluss %1 wird von einem anderen Programm benutzt. Beenden Sie das Programm, das "
      "ihn hält (ein Terminalprogramm, einen Modem-Manager), und versuchen Sie es erneut.",
      "ポート %1 は別のプログラムが使用中です。使用しているプログラム (シリアル端末、"
      "モデムマネージャなど) を終了してからやり直してください。"}},
    {IDS_PORT_GONE,
     {"The port %1 went away while it was being opened. Check the adapter's cable, plug it in "
      "again and try again.",
      "Der Anschluss %1 ist beim Öffnen verschwunden. Prüfen Sie das Kabel der Einheit, stecken "
      "Sie sie erneut ein und versuchen Sie es noch einmal.",
      "ポート %1 を開いている途中でポートがなくなりました。アダプタのケーブルを確認し、"
      "差し直してからやり直してください。"}},
    {IDS_LINE_REFUSED,
     {"The port %1 could not be set to the adapter's line (9600 baud, 8 data bits, even "
      "parity, 2 stop bits). It may not be a Dovan's port.",
      "Der Anschluss %1 ließ sich nicht auf die Leitung der Einheit einstellen (9600 Baud, 8 "
      "Datenbits, gerade Parität, 2 Stoppbits). Er ist vielleicht nicht der einer Dovan Einheit.",
      "ポート %1 をアダプタの通信設定 (9600 ボー、8 データビット、偶数パリティ、2 ストップ"
      "ビット) にできませんでした。Dovan のポートではない可能性があります。"}},
    {IDS_LIBRARY_CANNOT_OPEN,
     {"The driver library lists the Dovan %1 but cannot open it. Another program may be using "
      "it, or another driver may hold it. Close that program and try again.",
      "Die Treiberbibliothek führt die Dovan Einheit %1, kann sie aber nicht öffnen. Vielleicht "
      "benutzt sie ein anderes Programm, oder ein anderer Treiber hält sie. Beenden Sie dieses "
      "Programm und versuchen Sie es erneut.",
      "ドライバライブラリは Dovan %1 を認識していますが、開けません。別のプログラムが使用中か、"
      "別のドライバが保持している可能性があります。そのプログラムを終了してからやり直して"
      "ください。"}},
    {IDS_LIBRARY_SERIAL_PORT,
     {"The system's own serial port reaches the adapter without the library: start Tarnwick "
      "with --port and the adapter's port (such as /dev/ttyUSB0).",
      "Der serielle Anschluss des Systems erreicht die Einheit auch ohne die Bibliothek: "
      "starten Sie Tarnwick mit --port und dem Anschluss der Einheit (etwa /dev/ttyUSB0).",
      "ライブラリを使わずに、システムのシリアルポートからアダプタに接続できます。--port と"
      "アダプタのポート (/dev/ttyUSB0 など) を指定して Tarnwick を起動してください。"}},
    {IDS_PORT_SYSTEM_ERROR,
     {"The port %1 could not be opened. The system says: %2",
      "Der Anschluss %1 ließ sich nicht öffnen. Das System meldet: %2",
      "ポート %1 を開けませんでした。システムからのメッセージ: %2"}},
    {IDS_NO_ECHO,
     {"The port %1 gives back nothing of what is sent: it is not a Dovan's line.",
      "Der Anschluss %1 gibt nichts von dem zurück, was gesendet wird: er ist nicht die Leitung "
      "einer Dovan Einheit.",
      "ポート %1 は送信したデータを返しません。Dovan の通信線ではありません。"}},
    {IDS_OTHER_ECHO,
     {"The port %1 gives back other bytes than were sent: it is not a Dovan's line.",
      "Der Anschluss %1 gibt andere Bytes zurück, als gesendet wurden: er ist nicht die Leitung "
      "einer Dovan Einheit.",
      "ポート %1 は送信したものと異なるデータを返します。Dovan の通信線ではありません。"}},
    {IDS_NO_ANSWER,
     {"No servo answered on the port %1.", "Am Anschluss %1 hat kein Servo geantwortet.",
      "ポート %1 ではサーボが応答しませんでした。"}},
    {IDS_NO_PORT_ANSWERED,
     {"No servo answered on any of the adapters:",
      "An keiner der Einheiten hat ein Servo "
      "geantwortet:",
      "どのアダプタでもサーボが応答しませんでした:"}},
    {IDS_USING_PORT,
     {"Using the adapter on %1.", "Die Einheit an %1 wird benutzt.",
      "%1 のアダプタを使用します。"}},
    {IDS_PORT_USABLE, {"usable", "verwendbar", "使用可能"}},
    {IDS_NO_PORTS,
     {"No USB serial port and no device of the driver library.",
      "Kein serieller USB-Anschluss und kein Gerät der Treiberbibliothek.",
      "USB シリアルポートもドライバライブラリのデバイスもありません。"}},
    {IDS_CLI_UNRECOGNIZED_OPTION,
     {"unrecognized option %1", "unbekannte Option %1", "不明なオプションです: %1"}},
    {IDS_CLI_NEEDS_ARGUMENT,
     {"option %1 requires an argument (%2)", "Option %1 verlangt ein Argument (%2)",
      "オプション %1 には引数 (%2) が必要です"}},
    {IDS_CLI_TAKES_NO_ARGUMENT,
     {"option %1 doesn't allow an argument", "Option %1 erlaubt kein Argument",
      "オプション %1 は引数を取りません"}},
    {IDS_CLI_UNEXPECTED_ARGUMENT,
     {"unexpected argument %1", "unerwartetes Argument %1", "予期しない引数です: %1"}},
    {IDS_CLI_INVALID_ARGUMENT,
     {"invalid argument %1 for %2 (%3)", "ungültiges Argument %1 für %2 (%3)",
      "%2 の引数 %1 が正しくありません (%3)"}},
    {IDS_CLI_GIVEN_TWICE,
     {"option %1 given twice", "Option %1 zweimal angegeben",
      "オプション %1 が二回指定されています"}},
    {IDS_CLI_ONE_COMMAND,
     {"one command at a time: %1 and %2", "nur ein Befehl auf einmal: %1 und %2",
      "コマンドは一度に一つだけです: %1 と %2"}},
    {IDS_CLI_NO_COMMAND,
     {"no command given", "kein Befehl angegeben", "コマンドが指定されていません"}},
    {IDS_CLI_ONLY_WITH,
     {"option %1 goes only with %2", "Option %1 gilt nur mit %2",
      "オプション %1 は %2 とだけ使えます"}},
    {IDS_CLI_LAST_AND, {" and ", " und ", " と "}},
    {IDS_CLI_USAGE, {"Usage: ", "Aufruf: ", "使い方: "}},
    {IDS_CLI_TRY_HELP,
     {"Try '%1 --help' for more information.", "Mehr dazu zeigt '%1 --help'.",
      "詳しくは '%1 --help' を実行してください。"}},
    {IDS_CLI_WITHOUT_ARGUMENTS,
     {"Without arguments, %1 opens its window.", "Ohne Argumente öffnet %1 sein Fenster.",
      "引数なしで起動すると %1 はウィンドウを開きます。"}},
    {IDS_CLI_COMMANDS, {"Commands:", "Befehle:", "コマンド:"}},
    {IDS_CLI_OPTION_OF, {"Option of %1:", "Option für %1:", "%1 のオプション:"}},
    {IDS_CLI_OPTIONS_OF, {"Options of %1:", "Optionen für %1:", "%1 のオプション一覧:"}},
    {IDS_CLI_WINDOW_AND, {"the window and of %1", "das Fenster und für %1", "ウィンドウと %1"}},
    {IDS_CLI_SERVO_READ_FIRST,
     {"Each servo command reads the servo first, as Connect does in the window.",
      "Jeder Servobefehl liest zuerst das Servo, wie Lesen im Fenster.",
      "サーボのコマンドはどれも、ウィンドウの接続と同じくまずサーボを読み込みます。"}},
    {IDS_CLI_EXIT_STATUS,
     {"Exit status: 0 done, 1 failed (the reason on standard error), 2 bad usage.",
      "Rückgabewert: 0 erledigt, 1 fehlgeschlagen (der Grund auf der Standardfehlerausgabe), "
      "2 falscher Aufruf.",
      "終了ステータス: 0 成功、1 失敗 (理由は標準エラー出力に)、2 使い方の誤り。"}},
    {IDS_CLI_NO_DISPLAY,
     {"%1: no display to open the window on; set DISPLAY or WAYLAND_DISPLAY, or use a command "
      "(see '%1 --help').",
      "%1: kein Bildschirm für das Fenster; setzen Sie DISPLAY oder WAYLAND_DISPLAY, oder geben "
      "Sie einen Befehl (siehe '%1 --help').",
      "%1: ウィンドウを開くディスプレイがありません。DISPLAY か WAYLAND_DISPLAY を設定するか、"
      "コマンドを使ってください ('%1 --help' を参照)。"}},
    {IDS_CLI_OUTPUT_FAILED,
     {"%1: could not write to standard output; check the disk or the pipe it leads to.",
      "%1: Die Standardausgabe ließ sich nicht schreiben; prüfen Sie das Laufwerk oder die "
      "Pipe, wohin sie führt.",
      "%1: 標準出力に書き込めませんでした。出力先のディスクやパイプを確認してください。"}},
    {IDS_CLI_HELP_READ,
     {"read the servo's settings into FILE", "liest die Einstellungen des Servos in FILE",
      "サーボの設定を読み込んで FILE に保存します"}},
    {IDS_CLI_HELP_WRITE,
     {"write FILE's settings to the servo and verify them",
      "schreibt die Einstellungen aus FILE ins Servo und prüft sie",
      "FILE の設定をサーボに書き込んで確認します"}},
    {IDS_CLI_HELP_DEFAULTS,
     {"restore the servo's factory settings", "stellt die Werkseinstellungen des Servos her",
      "サーボを工場出荷時の設定に戻します"}},
    {IDS_CLI_HELP_SHOW,
     {"print a settings file in the servo's units",
      "zeigt eine Einstellungsdatei in den Einheiten des Servos",
      "設定ファイルをサーボの単位で表示します"}},
    {IDS_CLI_HELP_HELP,
     {"print this help (also -h, /?)", "zeigt diese Hilfe (auch -h, /?)",
      "このヘルプを表示します (-h、/? でも可)"}},
    {IDS_CLI_HELP_VERSION,
     {"print the program's version", "zeigt die Version des Programms",
      "プログラムのバージョンを表示します"}},
    {IDS_CLI_HELP_ID,
     {"talk to the servo with this ID only (any servo otherwise)",
      "spricht nur das Servo mit dieser ID an (sonst jedes Servo)",
      "この ID のサーボとだけ通信します (指定がなければどのサーボとも)"}},
    {IDS_CLI_HELP_LIST_PORTS,
     {"list every USB serial port and driver library device, and\n"
      "whether it can be opened",
      "zeigt jeden seriellen USB-Anschluss und jedes Gerät der\n"
      "Treiberbibliothek, und ob es sich öffnen lässt",
      "すべての USB シリアルポートとドライバライブラリのデバイスを\n"
      "開けるかどうかとともに一覧表示します"}},
    {IDS_CLI_HELP_PORT,
     {"reach the adapter through this serial port, not the driver\n"
      "library (/dev/ttyUSB0, COM3)",
      "erreicht den Adapter über diese serielle Schnittstelle, nicht\n"
      "über die Treiberbibliothek (/dev/ttyUSB0, COM3)",
      "ドライバライブラリではなくこのシリアルポートで\n"
      "アダプタにつなぎます (/dev/ttyUSB0、COM3)"}},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP,
     {"Failed to launch help.", "Die Hilfe konnte nicht gestartet werden.",
      "ヘルプを起動できませんでした。"}},
    {AFX_IDP_PARSE_INT,
     {"Please enter an integer.", "Geben Sie eine ganze Zahl ein.", "整数を入力してください。"}},
    {AFX_IDP_PARSE_INT_RANGE,
     {"Please enter an integer between %1 and %2.",
      "Geben Sie eine ganze Zahl zwischen %1 und %2 ein.",
      "%1 から %2 までの整数を入力してください。"}},
};

} // namespace

// Defined here rather than in Resources.cpp, so that its length comes straight from kEntries;
// Resources.h declares it extern for FindString. A new string needs only a row in kEntries and its
// id in ResourceIds.h. Ids must not repeat, because the scan stops at the first match and would
// never reach a second entry with the same id.
const std::span<const StringEntry> strings{kEntries};

} // namespace res
