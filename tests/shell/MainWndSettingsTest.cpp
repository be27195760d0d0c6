/*
 * Exercises window settings kept in a folder and the help page's way to a browser, with scratch
 * folders standing in for real ones. The settings tests save and reload, or write raw file text
 * and check what the loader keeps. The help tests first inject an opener that records paths, then
 * run real child processes through the desktop opener. Their failures arrive through a callback,
 * so those tests must run the event loop before they look at the result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "shell/app/WindowSettings.h"
#include "shell/dialogs/HelpPage.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

namespace {

using shelltest::Bytes;
using shelltest::ScratchFolder;
using shelltest::WriteBytes;

TEST(MainWndSettingsTest, KeepsPlaceSizeAndOpenPalettes) {
    ScratchFolder scratch;
    const std::string folder = scratch / "config/";
    WindowSettings settings;
    // A negative left edge must survive, as on a screen to the left of the main one.
    settings.geometry = QRect(-40, 20, 800, 600);
    settings.maximized = true;
    // The numbers are deliberately not ascending: the comparison below also requires the saved
    // order to come back.
    settings.openPalettes = {161, 143};
    ASSERT_TRUE(SaveWindowSettings(folder, settings));

    const WindowSettings read = LoadWindowSettings(folder);
    EXPECT_EQ(read.geometry, settings.geometry);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.openPalettes, settings.openPalettes);

    // None kept and none open come back as such.
    ASSERT_TRUE(SaveWindowSettings(folder, WindowSettings{}));
    // The same folder held full settings a moment ago, so an old geometry or palette left behind
    // by the second save would show here.
    const WindowSettings empty = LoadWindowSettings(folder);
    EXPECT_FALSE(empty.geometry);
    EXPECT_FALSE(empty.maximized);
    EXPECT_TRUE(empty.openPalettes.empty());
    EXPECT_FALSE(SaveWindowSettings("", settings));
}

TEST(MainWndSettingsTest, DropsWhatDoesNotReadAsAPlaceOrAPalette) {
    struct Case {
        const char* name;
        const char* file;
        bool hasGeometry;
        std::vector<int> palettes;
    };
    // Bad input yields defaults, not an error. In the mixed list 187 and 143 survive once each, in
    // order of first appearance. The long list holds 143 seventeen times and gives nothing: it is
    // dropped whole, since shortening it or removing repeats would leave one 143.
    const std::vector<Case> cases = {
        {"no file", nullptr, false, {}},
        {"not a configuration", "garbage without a section\n", false, {}},
        {"three numbers", "[MainWindow]\nGeometry=1,2,3\n", false, {}},
        {"zero width", "[MainWindow]\nGeometry=0,0,0,600\n", false, {}},
        {"beyond any screen", "[MainWindow]\nGeometry=0,0,99999,600\n", false, {}},
        {"overflowing number", "[MainWindow]\nGeometry=0,0,99999999999999999999,6\n", false, {}},
        {"words", "[MainWindow]\nGeometry=a,b,c,d\nPalettes=x\n", false, {}},
        {"a good one", "[MainWindow]\nGeometry=10,20,640,480\n", true, {}},
        {"toolbars, strangers and repeats",
         "[MainWindow]\nPalettes=110,127,187,999,-5,187,143\n",
         false,
         {187, 143}},
        {"a long list",
         "[MainWindow]\nPalettes=143,143,143,143,143,143,143,143,143,143,143,143,"
         "143,143,143,143,143\n",
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        if (c.file) WriteBytes(scratch / WindowSettings::kFileName, Bytes(c.file));
        const WindowSettings read = LoadWindowSettings(scratch.Path());
        EXPECT_EQ(read.geometry.has_value(), c.hasGeometry);
        EXPECT_EQ(read.openPalettes, c.palettes);
    }
}

TEST(MainWndHelpTest, OpensAnInstalledPageAndSaysWhenThereIsNone) {
    ScratchFolder scratch;
    std::vector<std::string> opened;
    bool openerWorks = true;
    // The lambda holds openerWorks by reference, so changing the flag later changes what this same
    // help object gets back.
    const HelpPage help(Utf8ToUtf16(scratch.Path()), [&](const std::string& path) {
        opened.push_back(path);
        return openerWorks;
    });
    shelltest::RecordedNotices notices;

    // Without a page the opener must not be called; this call leaves the first of the two notices
    // checked at the end.
    EXPECT_EQ(help.Show(u"not installed"), 0);
    EXPECT_TRUE(opened.empty());

    mkdir((scratch / "help").c_str(), 0700);
    WriteBytes(scratch / "help/index.html", Bytes("<p>help</p>"));
    // The object built before the page existed now finds it, so the lookup has to happen on each
    // call.
    EXPECT_EQ(help.Show(u"not installed"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{scratch / "help/index.html"});

    openerWorks = false;
    EXPECT_EQ(help.Show(u"not installed"), 0);
    EXPECT_EQ(notices.notices, (std::vector<std::u16string>{u"not installed", u"not installed"}));
}

// Runs the event loop until done holds, for at most ten seconds.
void WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    // A timeout returns quietly, so the caller's next expectation has to catch it.
    while (!done() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

// A page that no browser can show is reported with its path: by the opener's status, or when
// there is no opener program at all.
TEST(MainWndHelpTest, APageNoBrowserCanShowIsReported) {
    // The first program starts and exits with a nonzero status; the second cannot be started.
    for (const char* opener : {"false", "/nonexistent/velmora-opener"}) {
        QObject listener;
        std::vector<std::string> failed;
        const HelpPage::Opener open = HelpPage::DesktopOpener(
            listener, [&](const std::string& path) { failed.push_back(path); }, opener);
        // True comes back even for the missing program; the failure is reported only through the
        // callback.
        EXPECT_TRUE(open("/opt/velmora/help/index.html")) << opener;
        WaitUntil([&] { return !failed.empty(); });
        EXPECT_EQ(failed, std::vector<std::string>{"/opt/velmora/help/index.html"}) << opener;
    }
}

// A listener (the window) gone before its opener ended hears nothing of it. The opener of a
// listener that lives ends only once the first opener has been reaped, so that its report
// comes after the first one's would have.
TEST(MainWndHelpTest, AListenerGoneHearsNothing) {
    ScratchFolder scratch;
    const std::string mark = scratch / "first-opener";
    const std::string first = scratch / "first.sh";
    const std::string second = scratch / "second.sh";
    WriteBytes(first, Bytes("#!/bin/sh\necho $$ > '" + mark + "'\nexit 1\n"));
    // The shell creates the mark file before echo fills it, hence the test for a non-empty file:
    // an empty process number would end the second loop at once. kill -0 still succeeds for an
    // exited process that its parent has not yet reaped.
    WriteBytes(second, Bytes("#!/bin/sh\nwhile [ ! -s '" + mark + "' ]; do sleep 0.05; done\n"
                             "while kill -0 \"$(cat '" + mark + "')\" 2>/dev/null; do sleep 0.05; done\n"
                             "exit 1\n"));
    ASSERT_EQ(chmod(first.c_str(), 0700), 0);
    ASSERT_EQ(chmod(second.c_str(), 0700), 0);

    std::vector<std::string> failed;
    const auto report = [&](const std::string& path) { failed.push_back(path); };
    {
        // The listener dies at the end of this block, before the event loop has run for the
        // opener's exit.
        QObject gone;
        EXPECT_TRUE(HelpPage::DesktopOpener(gone, report, first)("/gone/index.html"));
    }
    QObject lives;
    EXPECT_TRUE(HelpPage::DesktopOpener(lives, report, second)("/lives/index.html"));
    WaitUntil([&] { return !failed.empty(); });
    // A report for the first page would stand ahead of this one and break the equality.
    EXPECT_EQ(failed, std::vector<std::string>{"/lives/index.html"});
}

}  // namespace
