#pragma once

#include "res/ResourceTypes.h"

// The main window's captions that name a setting or its unit, for the template and for whatever
// else shows the settings in the window's words. Controls with an id are found by their id.

namespace res::main_dialog {

inline constexpr Text kChannel{"Channel", "BUS-Kanal", "チャンネル"};
inline constexpr Text kReverse{"Reverse", "Reverse", "サーボリバース"};
inline constexpr Text kServoType{"Servo Type", "Servotyp", "サーボタイプ"};
inline constexpr Text kSoftStart{"Soft Start", "Weicher Anlauf", "ソフトスタート"};
inline constexpr Text kStopMode{"Stop Mode", "Servo Mode", "停止モード"};
inline constexpr Text kSmoother{"Smoother", "Weicher Servolauf", "スムーサー"};
inline constexpr Text kNeutralOffset{"Neutral Offset", "Servomitte", "ﾆｭｰﾄﾗﾙ調整"};
inline constexpr Text kSpeedControl{"Speed Control", "Geschwindigkeits Einstellung",
                                    "スピードコントロール"};
inline constexpr Text kDeadBand{"Dead Band", "Totbereich", "デッドバンド"};
inline constexpr Text kTravelAdjust{"Travel Adjust", "Servo Wegeinstellung", "舵角調整"};
inline constexpr Text kRight{"Right", "rechts", "右方向"};
inline constexpr Text kLeft{"Left", "links", "左方向"};
inline constexpr Text kBoost{"Boost", "Startkraft", "ブースト"};
inline constexpr Text kDamperFactor{"Damper factor", "Dämpfung", "ダンパ"};
inline constexpr Text kStretcherGain{"Stretcher gain", "Haltekraft", "ストレッチャ"};
inline constexpr Text kId{"ID", "Gerätenummer", "ID"};

// Units.
inline constexpr Text kDegree{"degree", "Grad", "度"};
inline constexpr Text kPercent{"%", "%", "%"};
inline constexpr Text kMicroseconds{"us", "us", "us"};
inline constexpr Text kMilliseconds{"ms", "ms", "ms"};
inline constexpr Text kPercentPerDegree{"%/degree", "%/grad", "%/度"};

} // namespace res::main_dialog
