#include <gtest/gtest.h>

#include <QKeySequence>
#include <map>
#include <vector>

#include "shell/commands/PaletteAccelerators.h"

namespace {

std::map<QString, int> KeyOwners(char16_t divisionSign) {
    std::map<QString, int> owners;
    for (const PaletteAccelerator& key : PaletteAcceleratorKeys(divisionSign)) {
        EXPECT_TRUE(owners.emplace(key.key.toString(), key.id).second) << key.id;
    }
    return owners;
}

TEST(PaletteAcceleratorsTest, KeysAreTheTooltipsKeysWithCtrlOrAlt) {
    std::map<QString, int> owners = KeyOwners(u':');
    // 66 keys, two of them named twice; with the menus' 17 the window has the 83 of its
    // accelerator table (and F1 for help besides).
    EXPECT_EQ(owners.size(), 64U);
    struct Case {
        const char* key;
        int id;
    };
    const std::vector<Case> cases = {
        {"Alt+/", 32801},
        {"Alt+\\", 32802},
        {"Ctrl+Up", 32803},
        {"Ctrl+Down", 32804},
        {"Ctrl+2", 32806},
        {"Ctrl+3", 32807},
        {"Ctrl+Alt+P", 32836},
        {"Alt+:", 32826},
        {"Alt+S", 33012},
        {"Alt+F", 33020},
        {"Alt+Shift+I", 33014},
        {"Alt+-", 40348},
        {"Ctrl+=", 40352},
        {"Ctrl+,", 40351},
        {"Ctrl+Shift+,", 40764},
        {"Alt+Z", 41225},
        // A key that two rows name belongs to the later one.
        {"Ctrl+Shift+9", 40765},
        {"Ctrl+Shift+0", 40766},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(owners[QKeySequence(QString::fromLatin1(c.key)).toString()], c.id) << c.key;
    }
    // Plain keys are the rows' own; the Greek letters are read by the editing window.
    for (const char* none : {"^", "(", "Ctrl+Alt+A", "Ctrl+Alt+Shift+B"}) {
        EXPECT_EQ(owners.count(QKeySequence(QString::fromLatin1(none)).toString()), 0U) << none;
    }
    // Division has a key only where the locale divides with ':' or U+00F7.
    EXPECT_EQ(KeyOwners(u'\u00F7').size(), 64U);
    EXPECT_EQ(KeyOwners(u'/').count(QStringLiteral("Alt+:")), 0U);
}

}  // namespace
