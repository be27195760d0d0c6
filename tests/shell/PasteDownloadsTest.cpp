// The pictures of a pasted web page: fetched on a worker under the progress dialog, whose Cancel
// ends every download of the paste, within one time budget for the whole paste, and told in one
// notice when they could not be attached. The pictures come from a server on this machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "pictures/PictureDownloader.h"
#include "pictures/PictureObjects.h"
#include "platform/Utf16.h"
#include "shell/dialogs/ProgressDialog.h"
#include "shell/window/EditingSession.h"
#include "shell/window/PasteDownloads.h"
#include "support/FilesFixture.h"
#include "support/LocalHttpServer.h"

namespace {

using Editor::DownloadResult;
using picturetest::LocalHttpServer;

constexpr int kPasteCommand = 40010;

Editor::DownloadLimits Direct() {
    Editor::DownloadLimits limits;
    limits.useEnvironmentProxy = false;
    return limits;
}

// A server with one picture and two addresses that never answer.
struct PictureServer {
    PictureServer() {
        LocalHttpServer::Answer picture;
        picture.body = shelltest::ReadBytes(std::string(VELMORA_SOURCE_DIR) +
                                            "/tests/pictures/fixtures/png-rgb-8.png");
        server.Serve("/good.png", picture);
        LocalHttpServer::Answer stalled;
        stalled.kind = LocalHttpServer::Body::kStalled;
        server.Serve("/stalled1.png", stalled);
        server.Serve("/stalled2.png", stalled);
    }
    LocalHttpServer server;
};

// The run's converter and picture numbers, as the program has them, for the life of the test.
struct PasteSetup {
    PasteSetup() {
        InstallConverter(&converter);
        RegisterPictureObjects([next = std::make_shared<int32_t>(1)] { return (*next)++; });
    }
    ~PasteSetup() {
        InstallConverter(nullptr);
        RegisterPictureObjects([] { return 1; });
    }
    HTMLConverter2 converter{HTMLConverter2::FunctionNames{}, false, u"english"};
};

TEST(PasteDownloadsTest, CancelEndsEveryDownloadOfThePasteAndTheMissingPicturesAreToldOnce) {
    PictureServer pictures;
    LocalHttpServer& server = pictures.server;
    shelltest::FilesFixture f;
    PasteSetup setup;
    f.window->Session().SetPasteDownloadLimits(Direct());
    const std::string html = "<body>a<img src=\"" + server.Address("/good.png") + "\">b<img src=\"" +
                             server.Address("/stalled1.png") + "\">c<img src=\"" +
                             server.Address("/stalled2.png") + "\">d</body>";
    f.clipboard.html = std::vector<uint8_t>(html.begin(), html.end());

    // The user waits for the stalled picture, then presses Cancel.
    bool cancelled = false;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || cancelled || server.RequestsFor("/stalled1.png") == 0) return;
        cancelled = true;
        dialog->CancelButton().click();
    });
    user.start();
    f.Run(kPasteCommand);
    user.stop();

    EXPECT_TRUE(cancelled) << "no progress dialog with Cancel came";
    EXPECT_EQ(server.RequestsFor("/good.png"), 1);
    EXPECT_EQ(server.RequestsFor("/stalled2.png"), 0);
    EXPECT_EQ(f.Printed(), R"("a{2}bcd|")");
    ASSERT_EQ(f.notices.notices.size(), 1u);
    const std::u16string& notice = f.notices.notices[0];
    EXPECT_NE(notice.find(Utf8ToUtf16(server.Address("/stalled1.png"))), std::u16string::npos);
    EXPECT_NE(notice.find(Utf8ToUtf16(server.Address("/stalled2.png"))), std::u16string::npos);
}

// Once the paste's budget is spent, the pictures after the one that spent it are not asked for.
TEST(PasteDownloadsTest, OneBudgetServesTheWholePaste) {
    PictureServer pictures;
    LocalHttpServer& server = pictures.server;
    Editor::DownloadLimits limits = Direct();
    limits.totalTimeout = std::chrono::milliseconds(300);
    QWidget parent;
    PasteDownloads downloads({&parent, {"Pasting", "Fetching", "Cancel"}, nullptr, limits});
    std::vector<uint8_t> body;
    EXPECT_EQ(Editor::PictureDownloads().Download(server.Address("/stalled1.png"), &body),
              DownloadResult::kTimedOut);
    EXPECT_EQ(Editor::PictureDownloads().Download(server.Address("/stalled2.png"), &body),
              DownloadResult::kTimedOut);
    EXPECT_EQ(server.RequestsFor("/stalled2.png"), 0);
    Editor::PictureDownloads().PictureNotAttached(server.Address("/stalled1.png"));
    EXPECT_EQ(downloads.Missing(), std::vector<std::string>{server.Address("/stalled1.png")});
}

}  // namespace
