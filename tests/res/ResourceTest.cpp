// The resources as data: every translation present, ids unique, the controls as the window needs
// them.

#include "platform/Locale.h"
#include "res/ResourceIds.h"
#include "res/ResourceLookup.h"
#include "res/Resources.h"

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// A text counts as translated only when all three language pointers are set; an empty string still
// passes.
bool Translated(const res::Text& text) {
    return text.en != nullptr && text.de != nullptr && text.ja != nullptr;
}

// English is not required here, so a control with no text at all also counts as English only.
bool EnglishOnly(const res::Text& text) {
    return text.de == nullptr && text.ja == nullptr;
}

TEST(ResourceTest, TheTemplatesOfThreeLanguagesHaveEveryTextInAllThree) {
    for (unsigned id : {res::IDD_TARNWICK_DIALOG, res::IDD_ID_INPUT}) {
        const res::Dialog* dialog = res::FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Translated(dialog->title)) << id;
        for (const res::Control& control : dialog->controls) {
            // Controls without an English caption carry no text to translate and are skipped.
            if (control.text.en != nullptr) {
                EXPECT_TRUE(Translated(control.text)) << id << ": " << control.text.en;
            }
        }
    }
}

TEST(ResourceTest, TheAboutBoxIsEnglishInEveryLanguage) {
    const res::Dialog* about = res::FindDialogTemplate(res::IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(EnglishOnly(about->title));
    for (const res::Control& control : about->controls) {
        EXPECT_TRUE(EnglishOnly(control.text));
    }
    // The about box has no Japanese text, so TextIn is expected to fall back to English for the
    // control at index 1.
    EXPECT_EQ(res::TextIn(about->controls[1].text, res::Language::Japanese),
              "Tarnwick Version 1.0");
}

TEST(ResourceTest, ControlIdsAreUniqueInEachTemplate) {
    for (const res::Dialog* dialog : res::dialogs) {
        std::set<int> ids;
        for (const res::Control& control : dialog->controls) {
            // Controls marked kNoId may share that value; only real ids must be unique.
            if (control.id != res::kNoId) {
                EXPECT_TRUE(ids.insert(control.id).second) << dialog->id << ": " << control.id;
            }
        }
    }
}

TEST(ResourceTest, TheMainWindowHasNoOkCancelOrDefaultButtonAndTwoButtonsPerSwitch) {
    const res::Dialog* main = res::FindDialogTemplate(res::IDD_TARNWICK_DIALOG);
    ASSERT_NE(main, nullptr);
    std::vector<int> groupSizes;
    for (const res::Control& control : main->controls) {
        // Ids 1 and 2 are the standard OK and Cancel ids.
        EXPECT_NE(control.id, 1);
        EXPECT_NE(control.id, 2);
        EXPECT_EQ(control.style & res::style::DefaultButton, 0u);
        // Each control with the group style opens a new counter, and each radio button adds one to
        // the latest counter. A radio button before any group start fails the assertion.
        if ((control.style & res::style::Group) != 0) {
            groupSizes.push_back(0);
        }
        if (control.kind == res::ControlKind::RadioButton) {
            ASSERT_FALSE(groupSizes.empty());
            ++groupSizes.back();
        }
    }
    // A group that holds no radio buttons leaves a zero counter, which is dropped here. What
    // remains must be five switches of two buttons each.
    std::erase(groupSizes, 0);
    EXPECT_EQ(groupSizes, (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(main->menu, res::IDR_MENU);
}

TEST(ResourceTest, EveryMenuCommandInAllLanguagesAndEveryAcceleratorOnTheMenu) {
    const res::Menu* menu = res::FindMenu(res::IDR_MENU);
    ASSERT_NE(menu, nullptr);
    std::map<unsigned, std::string> commands;
    for (const res::MenuItem& item : menu->items) {
        if (item.kind != res::MenuItemKind::Separator) {
            EXPECT_TRUE(Translated(item.text)) << item.id;
        }
        if (item.kind == res::MenuItemKind::Command) {
            commands[item.id] = item.text.en;
        }
    }
    // Every non-separator item needs all three translations, but only command items enter the map
    // of id to English text.
    EXPECT_EQ(commands.size(), 10u);
    const res::AcceleratorTable* table = res::FindAcceleratorTable(res::IDR_ACCELERATOR);
    ASSERT_NE(table, nullptr);
    for (const res::Accelerator& entry : table->entries) {
        // The shortcut is the text after the tab: "X\tCtrl+R" gives "Ctrl+R", which must equal
        // "Ctrl+" plus the accelerator's key. With no tab, find returns npos, adding one wraps to
        // 0, and the whole text is compared.
        ASSERT_TRUE(commands.count(entry.command)) << entry.command;
        // The item shows its accelerator as its shortcut text.
        EXPECT_EQ(commands[entry.command].substr(commands[entry.command].find('\t') + 1),
                  std::string("Ctrl+") + static_cast<char>(entry.key));
    }
}

TEST(ResourceTest, TheJapaneseRecallHasNoMnemonic) {
    const res::Menu* menu = res::FindMenu(res::IDR_MENU);
    ASSERT_NE(menu, nullptr);
    for (const res::MenuItem& item : menu->items) {
        if (item.id == res::ID_CONNECTION_RECALL) {
            // The expected text has no ampersand, so no letter of this Japanese item is marked as
            // a mnemonic.
            EXPECT_STREQ(item.text.ja, "元に戻す(R)\tCtrl+R");
        }
    }
}

} // namespace
