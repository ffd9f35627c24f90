#include "res/ResourceIds.h"
#include "res/Resources.h"

// The string table. Texts stand exactly as they are shown, blanks included: the German 115 and 116
// have no blank towards the file name that goes between them.

namespace res {

namespace {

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

const std::span<const StringEntry> strings{kEntries};

} // namespace res
