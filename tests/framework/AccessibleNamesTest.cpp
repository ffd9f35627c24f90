// What assistive technology is told of the templates' controls: the names derived from the
// layout, in every language, and the texts that describe a slider's value.

#include "framework/AccessibleNames.h"
#include "framework/Mnemonic.h"
#include "res/ResourceIds.h"
#include "res/ResourceLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using framework::AccessibleName;
using framework::AccessibleNames;

// Looks a template up by ID and throws rather than return null, so a wrong ID fails the test with
// its number instead of dereferencing null.
const res::Dialog& Template(unsigned id) {
    const res::Dialog* dialog = res::FindDialogTemplate(id);
    if (dialog == nullptr) {
        throw std::logic_error("no template " + std::to_string(id));
    }
    return *dialog;
}

// Finds a control's position in its template's control list, which is also its index in the vector
// AccessibleNames returns; an absent ID throws.
std::size_t IndexOf(const res::Dialog& dialog, int id) {
    const auto found = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                    [id](const res::Control& c) { return c.id == id; });
    if (found == dialog.controls.end()) {
        throw std::logic_error("no control " + std::to_string(id));
    }
    // The iterator difference is the zero-based index of the first control with this ID.
    return static_cast<std::size_t>(found - dialog.controls.begin());
}

// One expected name: the template, the control ID, the language and the exact text.
struct NameCase {
    unsigned dialog;
    int control;
    res::Language language;
    const char* name;
};

// Names the failing case by control ID and language code in gtest output.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << "control " << c.control << " in " << res::LanguageCode(c.language);
}

class AccessibleNameTest : public ::testing::TestWithParam<NameCase> {};

// Names come back one per control in template order; the size check guards the index used on the
// next line.
TEST_P(AccessibleNameTest, NamesTheControlAsItsLayoutDoes) {
    const NameCase& c = GetParam();
    const res::Dialog& dialog = Template(c.dialog);
    const std::vector<AccessibleName> names = AccessibleNames(dialog, c.language);
    ASSERT_EQ(names.size(), dialog.controls.size());
    EXPECT_EQ(names[IndexOf(dialog, c.control)].name, c.name);
}

// Short names keep each table row below on one line.
constexpr res::Language en = res::Language::English;
constexpr res::Language de = res::Language::German;
constexpr res::Language ja = res::Language::Japanese;
constexpr unsigned kMain = res::IDD_TARNWICK_DIALOG;
constexpr unsigned kConnect = res::IDD_ID_INPUT;

// Several controls appear in more than one language, so each naming rule is checked across the
// translated templates as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessibleNameTest,
    ::testing::Values(
        // A row's value box and slider take the row's label, not the unit before the slider.
        NameCase{kMain, res::IDC_NEUTRAL_TEXT, en, "Neutral Offset"},
        NameCase{kMain, res::IDC_NEUTRAL_SLIDER, en, "Neutral Offset"},
        NameCase{kMain, res::IDC_NEUTRAL_SLIDER, de, "Servomitte"},
        NameCase{kMain, res::IDC_NEUTRAL_SLIDER, ja, "ﾆｭｰﾄﾗﾙ調整"},
        NameCase{kMain, res::IDC_DAMPER_SLIDER, en, "Damper factor"},
        NameCase{kMain, res::IDC_STRETCHER_TEXT, de, "Haltekraft"},
        // Rows inside a group box: the group first; a row headed by a check box is the group.
        NameCase{kMain, res::IDC_TRAVEL_RIGHT_SLIDER, en, "Travel Adjust: Right"},
        NameCase{kMain, res::IDC_TRAVEL_LEFT_TEXT, ja, "舵角調整: 左方向"},
        NameCase{kMain, res::IDC_SPEED_TEXT, en, "Speed Control"},
        NameCase{kMain, res::IDC_SPEED_SLIDER, de, "Geschwindigkeits Einstellung"},
        NameCase{kMain, res::IDC_SPEED_ENABLE, en, "Speed Control: Enable"},
        // Radio buttons: their own text within their group's.
        NameCase{kMain, res::IDC_REVERSE_NORMAL, en, "Reverse: Normal"},
        NameCase{kMain, res::IDC_TYPE_NORMAL, en, "Servo Type: Normal"},
        NameCase{kMain, res::IDC_TYPE_RETRACTABLE, de, "Servotyp: EZFW"},
        NameCase{kMain, res::IDC_SOFT_START_ON, ja, "ソフトスタート: ON"},
        NameCase{kMain, res::IDC_SMOOTHER_OFF, de, "Weicher Servolauf: Aus"},
        NameCase{kMain, res::IDC_STOP_HOLD, en, "Stop Mode: Hold"},
        // A list under its label; a slider alone in its group box.
        NameCase{kMain, res::IDC_CHANNEL, en, "Channel"},
        NameCase{kMain, res::IDC_CHANNEL, de, "BUS-Kanal"},
        NameCase{kMain, res::IDC_POSITION_SLIDER, en, "Servo Position"},
        NameCase{kMain, res::IDC_POSITION_SLIDER, ja, "サーボ位置"},
        // Two unlabelled edits of one group: numbered.
        NameCase{kMain, res::IDC_ID_BYTE, en, "ID 1"},
        NameCase{kMain, res::IDC_ID_WORD, en, "ID 2"},
        NameCase{kMain, res::IDC_ID_WORD, de, "Gerätenummer 2"},
        // Buttons keep their own text.
        NameCase{kMain, res::IDC_DISCONNECT, de, "Verbindung trennen"},
        NameCase{kMain, res::IDC_RECALL, ja, "元に戻す"},
        // The Connect dialog.
        NameCase{kConnect, res::IDC_ID_ENABLE, en, "ID: Enable"},
        NameCase{kConnect, res::IDC_ID_ENABLE, de, "ID: Unbenutzte"},
        NameCase{kConnect, res::IDC_ID_BYTE_EDIT, en, "ID 1"},
        NameCase{kConnect, res::IDC_ID_WORD_EDIT, ja, "ID 2"}, NameCase{kConnect, 1, en, "OK"}));

// Only controls that take the focus are checked: those with the TabStop style, plus every edit
// whatever its style. Each must have a non-empty name, and the pair of kind and name must be new,
// so two check boxes may not share a name while a slider and its value box may.
TEST(AccessibleNames, EveryControlThatTakesTheFocusHasANameNoOtherOfItsKindHas) {
    for (const unsigned id : {kMain, kConnect, res::IDD_ABOUTBOX}) {
        const res::Dialog& dialog = Template(id);
        for (const res::Language language : {en, de, ja}) {
            const std::vector<AccessibleName> names = AccessibleNames(dialog, language);
            // The set is made anew for each template and language, so the same name may recur in
            // another dialog or language.
            std::set<std::pair<res::ControlKind, std::string>> seen;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const res::Control& control = dialog.controls[i];
                if ((control.style & res::style::TabStop) == 0 &&
                    control.kind != res::ControlKind::Edit) {
                    continue;
                }
                EXPECT_FALSE(names[i].name.empty()) << "control " << control.id << " of " << id;
                EXPECT_TRUE(seen.insert({control.kind, names[i].name}).second)
                    << "two controls of " << id << " are \"" << names[i].name << "\"";
            }
        }
    }
}

// For a parameter row's slider, valueBox and unit hold indexes into the template's controls,
// pointing at that row's value box and unit label.
TEST(AccessibleNames, ASliderOfAParameterRowIsDescribedByItsValueBoxAndUnit) {
    const res::Dialog& dialog = Template(kMain);
    const std::vector<AccessibleName> names = AccessibleNames(dialog, en);
    const AccessibleName& neutral = names[IndexOf(dialog, res::IDC_NEUTRAL_SLIDER)];
    // Both optionals are asserted before they are dereferenced below; ASSERT ends the test if
    // either is empty.
    ASSERT_TRUE(neutral.valueBox && neutral.unit);
    EXPECT_EQ(*neutral.valueBox, IndexOf(dialog, res::IDC_NEUTRAL_TEXT));
    // The neutral row's unit is checked by its English text, "degree", rather than by a control
    // ID.
    EXPECT_EQ(res::TextIn(dialog.controls[*neutral.unit].text, en), "degree");
    const AccessibleName& speed = names[IndexOf(dialog, res::IDC_SPEED_SLIDER)];
    ASSERT_TRUE(speed.valueBox && speed.unit);
    EXPECT_EQ(*speed.valueBox, IndexOf(dialog, res::IDC_SPEED_TEXT));
    EXPECT_EQ(*speed.unit, IndexOf(dialog, res::IDC_SPEED_UNIT));
    // The position slider has no value box: its position is its value.
    const AccessibleName& position = names[IndexOf(dialog, res::IDC_POSITION_SLIDER)];
    // The position slider has no value box, and the value box itself, checked next, has none
    // either.
    EXPECT_FALSE(position.valueBox);
    EXPECT_FALSE(names[IndexOf(dialog, res::IDC_NEUTRAL_TEXT)].valueBox);
}

// label is the index of the static text a name was taken from; in both rows shown it is the
// control just before the named one: the channel list's label sits right before it, and the
// neutral row's label sits right before its value box, whose name the slider shares.
TEST(AccessibleNames, ANameTakenFromALabelSaysWhichLabel) {
    const res::Dialog& dialog = Template(kMain);
    const std::vector<AccessibleName> names = AccessibleNames(dialog, en);
    const std::optional<std::size_t> channel = names[IndexOf(dialog, res::IDC_CHANNEL)].label;
    ASSERT_TRUE(channel);
    EXPECT_EQ(*channel, IndexOf(dialog, res::IDC_CHANNEL) - 1);
    const std::optional<std::size_t> neutral =
        names[IndexOf(dialog, res::IDC_NEUTRAL_SLIDER)].label;
    ASSERT_TRUE(neutral);
    EXPECT_EQ(*neutral, IndexOf(dialog, res::IDC_NEUTRAL_TEXT) - 1);
    // Named by their group box or their own text: no label.
    EXPECT_FALSE(names[IndexOf(dialog, res::IDC_ID_BYTE)].label);
    EXPECT_FALSE(names[IndexOf(dialog, res::IDC_SPEED_SLIDER)].label);
    EXPECT_FALSE(names[IndexOf(dialog, res::IDC_REVERSE_NORMAL)].label);
}

// Value and unit are joined by one space; an empty unit gives the value alone, and an empty value
// gives an empty text whatever the unit.
TEST(AccessibleNames, AValueIsSaidWithItsUnitAndNothingIsSaidOfAnEmptyBox) {
    EXPECT_EQ(framework::ValueDescription("+0.25", "degree"), "+0.25 degree");
    EXPECT_EQ(framework::ValueDescription("0.18", "Sek./45°"), "0.18 Sek./45°");
    EXPECT_EQ(framework::ValueDescription("12", ""), "12");
    EXPECT_EQ(framework::ValueDescription("", "degree"), "");
}

// A single & is dropped, && becomes one &, and a final & with nothing after it is kept, so
// "ファイル(&F)" is read as "ファイル(F)".
TEST(AccessibleNames, AMnemonicIsReadAsItsLetter) {
    EXPECT_EQ(framework::WithoutMnemonic("&Connect"), "Connect");
    EXPECT_EQ(framework::WithoutMnemonic("Save &As"), "Save As");
    EXPECT_EQ(framework::WithoutMnemonic("Salt && Pepper"), "Salt & Pepper");
    EXPECT_EQ(framework::WithoutMnemonic("ファイル(&F)"), "ファイル(F)");
    EXPECT_EQ(framework::WithoutMnemonic("trailing&"), "trailing&");
}

// The key that a text's mnemonic answers to, which the Windows backend matches against Alt keys.
TEST(AccessibleNames, TheMnemonicIsTheCharacterAfterTheFirstSingleAmpersand) {
    using namespace std::string_view_literals;
    // The first single & decides: in "Salt && &Pepper" the doubled pair is skipped and 'P' follows
    // the next &; in "&&&x" the pair is skipped and the third & marks 'x'.
    EXPECT_EQ(framework::MnemonicOf("&Connect"sv), 'C');
    EXPECT_EQ(framework::MnemonicOf("Salt && &Pepper"sv), 'P');
    EXPECT_EQ(framework::MnemonicOf("&&&x"sv), 'x');
    EXPECT_EQ(framework::MnemonicOf("ファイル(&F)"sv), 'F');
    // The wide-string overload returns a wide character.
    EXPECT_EQ(framework::MnemonicOf(L"Save &As"sv), L'A');
    // With no single & that has a character after it, the result is the null character.
    EXPECT_EQ(framework::MnemonicOf("Salt && Pepper"sv), '\0');
    EXPECT_EQ(framework::MnemonicOf("trailing&"sv), '\0');
}

} // namespace
