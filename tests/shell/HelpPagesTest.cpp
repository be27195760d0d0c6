/*
 * Checks the installed help against the real window and its command tables. One test presses keys
 * in a shipped window and collects the paths handed to the callback given to it. The other two
 * read the pages' HTML with regular expressions: one looks for each linked file on disk, the other
 * gathers the marked keys into a set and looks up palette keys, menu shortcuts and letter chords
 * in it. Paths start from VELMORA_PROGRAM_DIR, so the pages must be in place there before the
 * tests run.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <set>
#include <string>
#include <vector>

#include "shell/commands/CommandTable.h"
#include "shell/commands/PaletteAccelerators.h"
#include "support/ShippedWindow.h"

// The help pages the build puts beside the program: F1 and Help Topics open them in the
// desktop's browser, and they name every key the window answers to.

namespace {

const std::string kHelpFolder = std::string(VELMORA_PROGRAM_DIR) + "/help/";

// A page that cannot be opened fails the test but still returns an empty text, so the caller goes
// on and simply finds no matches in it.
QString ReadPage(const std::string& name) {
    QFile file(QString::fromStdString(kHelpFolder + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

TEST(HelpPagesTest, F1AndHelpTopicsOpenTheInstalledPage) {
    std::vector<std::string> opened;
    shelltest::ShippedWindow w(std::string(VELMORA_PROGRAM_DIR) + "/velmora",
                               [&](const std::string& path) {
                                   opened.push_back(path);
                                   return true;
                               });
    w.Press(Qt::Key_F1, Qt::NoModifier);
    // Help > Help Topics by the menu's letters.
    w.Press(Qt::Key_H, Qt::AltModifier);
    w.Press(Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    const std::string page = kHelpFolder + "index.html";
    // One entry comes from F1 and one from the menu; a key that opens nothing, or opens the page
    // twice, changes the list.
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(page)));
}

TEST(HelpPagesTest, EveryPageThePagesLinkToIsInstalled) {
    // The closing quote must follow the name directly, so a link with a fragment, such as
    // keys.html#menu, does not match and is not checked.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)\""));
    std::set<QString> linked;
    for (const char* page : {"index.html", "commands.html", "keys.html", "formats.html"}) {
        for (const QRegularExpressionMatch& match : link.globalMatch(ReadPage(page))) {
            linked.insert(match.captured(1));
        }
    }
    // The set counts a target once however often it is linked. Without this count, pages that
    // yield no links would pass the loop below; a new target means changing the number.
    EXPECT_EQ(linked.size(), 5U);
    for (const QString& name : linked) {
        EXPECT_TRUE(QFile::exists(QString::fromStdString(kHelpFolder) + name))
            << name.toStdString();
    }
}

// Every key of the menus and the palettes is on a help page, so that the pages cannot fall
// behind the keys.
TEST(HelpPagesTest, ThePagesNameEveryKeyOfTheWindow) {
    const QRegularExpression marked(QStringLiteral("<kbd>([^<]+)</kbd>"));
    std::set<QKeySequence> named;
    // The formats page is not read here, so a key marked only there counts as missing.
    for (const char* page : {"index.html", "commands.html", "keys.html"}) {
        for (const QRegularExpressionMatch& match : marked.globalMatch(ReadPage(page))) {
            // The captured text is still HTML: Ctrl+&lt; has to become Ctrl+< before it can be
            // parsed as a key.
            const QString text = QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText();
            named.insert(QKeySequence(text, QKeySequence::PortableText));
        }
    }
    for (const PaletteAccelerator& key : PaletteAcceleratorKeys(u':')) {
        EXPECT_EQ(named.count(key.key), 1U) << key.key.toString().toStdString() << " " << key.id;
    }
    for (const CommandSpec& command : MenuCommands()) {
        const QString keys = QString::fromLatin1(command.shortcuts.data(),
                                                 static_cast<qsizetype>(command.shortcuts.size()));
        // One command can hold several shortcuts parted by semicolons, each needing its own
        // mention; a command with none gives no parts.
        for (const QString& key : keys.split(u';', Qt::SkipEmptyParts)) {
            EXPECT_EQ(named.count(QKeySequence(key, QKeySequence::PortableText)), 1U)
                << key.toStdString();
        }
    }
    // The Greek letters, small and capital.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Two chords for each of 26 letters make 52 lookups: A needs both Ctrl+Alt+A and
        // Ctrl+Alt+Shift+A.
        for (const char* held : {"Ctrl+Alt+", "Ctrl+Alt+Shift+"}) {
            const QString key = QString::fromLatin1(held) + QChar::fromLatin1(letter);
            EXPECT_EQ(named.count(QKeySequence(key, QKeySequence::PortableText)), 1U)
                << key.toStdString();
        }
    }
}

}  // namespace
