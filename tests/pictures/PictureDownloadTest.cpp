// Pictures fetched from web addresses, against a server the test runs on this machine.
#include <gtest/gtest.h>

#include <chrono>

#include "PictureTestSupport.h"
#include "pictures/CurlPictureDownloader.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureDownloader.h"
#include "pictures/codecs/ImageFormat.h"
#include "support/ImageObjectKit.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

using Editor::DownloadResult;
using picturetest::LocalHttpServer;
using picturetest::U16;

namespace {

// A proxy named in the environment could take requests meant for the local server, so the tests go
// round it.
Editor::DownloadLimits Direct() {
    Editor::DownloadLimits limits;
    limits.useEnvironmentProxy = false;
    return limits;
}

class PictureDownload : public testing::Test {
protected:
    // The members are built before this body runs, so the fixture's bytes and the server's address
    // can be used here. The last step installs the downloader globally, which is how the
    // ImageObject test reaches it.
    PictureDownload() {
        LocalHttpServer::Answer picture;
        picture.body = png;
        server.Serve("/picture.png", picture);
        server.Serve("/picture?id=4", picture);
        LocalHttpServer::Answer moved;
        moved.status = 302;
        moved.extraHeaders = "Location: " + server.Address("/picture.png") + "\r\n";
        server.Serve("/moved.png", moved);
        LocalHttpServer::Answer endless;
        endless.kind = LocalHttpServer::Body::kEndless;
        server.Serve("/endless.png", endless);
        LocalHttpServer::Answer stalled;
        stalled.kind = LocalHttpServer::Body::kStalled;
        server.Serve("/stalled.png", stalled);
        Editor::SetPictureDownloader(&downloader);
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // downloader still exists.
    ~PictureDownload() override { Editor::SetPictureDownloader(nullptr); }

    const std::vector<uint8_t> png = picturetest::ReadFixture("png-palette-8.png");
    LocalHttpServer server;
    Editor::CurlPictureDownloader downloader{Direct()};
};

TEST_F(PictureDownload, AnswersOfTheServerGiveTheirResults) {
    struct Case {
        const char* path;
        DownloadResult result;
    };
    const Case cases[] = {
        {"/picture.png", DownloadResult::kDone},
        {"/missing.png", DownloadResult::kHttpError},
        {"/moved.png", DownloadResult::kRedirected},
        {"/endless.png", DownloadResult::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> body;
        EXPECT_EQ(downloader.Download(server.Address(c.path), &body), c.result);
        // A failed download must leave the body empty, also for the endless answer, where bytes
        // have arrived before the limit is reached.
        EXPECT_EQ(body, c.result == DownloadResult::kDone ? png : std::vector<uint8_t>());
    }
    // The redirect was not followed.
    EXPECT_EQ(server.RequestsFor("/picture.png"), 1);
}

TEST_F(PictureDownload, SlowServerIsCutByTheTimeout) {
    Editor::DownloadLimits limits = Direct();
    // The stalled answer never completes by itself, so a short limit ends the test quickly and
    // leaves the timeout as the expected way out.
    limits.totalTimeout = std::chrono::milliseconds(300);
    Editor::CurlPictureDownloader impatient(limits);
    std::vector<uint8_t> body;
    EXPECT_EQ(impatient.Download(server.Address("/stalled.png"), &body), DownloadResult::kTimedOut);
}

TEST_F(PictureDownload, ProgressIsReportedAndMayCancel) {
    int reports = 0;
    // Returning false asks for the transfer to stop. The stalled path keeps it open, so the
    // download can't finish before a report has had its chance to cancel it.
    Editor::CurlPictureDownloader cancelling(Direct(), [&](int64_t, int64_t) {
        ++reports;
        return false;
    });
    std::vector<uint8_t> body;
    EXPECT_EQ(cancelling.Download(server.Address("/stalled.png"), &body),
              DownloadResult::kCancelled);
    EXPECT_GT(reports, 0);
}

TEST_F(PictureDownload, OnlyWebAddressesAreFetched) {
    // Three addresses carry other schemes and one has none. They must be refused by their form,
    // which kRefusedAddress tells apart from an attempt that failed.
    for (const char* address : {"ftp://127.0.0.1/picture.png", "file:///etc/passwd", "picture.png",
                                "gopher://127.0.0.1/"}) {
        std::vector<uint8_t> body;
        EXPECT_EQ(downloader.Download(address, &body), DownloadResult::kRefusedAddress) << address;
    }
    std::vector<uint8_t> body;
    // The scheme is matched without regard to case: kFailed means that the address was accepted
    // and the connection tried, on a port where no server is expected.
    EXPECT_EQ(downloader.Download("HTTP://127.0.0.1:1/", &body), DownloadResult::kFailed);
}

TEST_F(PictureDownload, PictureFromAnAddressIsKeptAsItsBackingFile) {
    shelltest::ScratchFolder scratch;
    struct Case {
        const char* path;
        bool loads;
    };
    const Case cases[] = {
        {"/picture.png", true},  {"/picture?id=4", true},  // no extension: the content says PNG
        {"/missing.png", false}, {"/moved.png", false},   {"/endless.png", false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A recorder for each case, so that the notices of one failure are not counted in the
        // next.
        shelltest::RecordedNotices notices;
        // A new base name for each case keeps their files apart. Case 3 looks for s~3.png, and the
        // s~1.png and s~2.png written before it can't disturb that check.
        const std::u16string baseName = U16(std::to_string(++number));
        Editor::ImageObject object(U16(scratch / "s~"), baseName);
        EXPECT_EQ(object.LoadFromFileOrUrl(U16(server.Address(c.path)), 1), c.loads);
        if (!c.loads) {
            // A failure gives exactly one notice, with the same text whether the server refused,
            // redirected or sent too much.
            EXPECT_EQ(notices.notices,
                      std::vector<std::u16string>{u"Bitmap could not be attached"});
            EXPECT_FALSE(shelltest::Exists(scratch / ("s~" + std::to_string(number) + ".png")));
            continue;
        }
        EXPECT_EQ(object.GetFormat(), kImagePng);
        // The object and its file both hold the downloaded bytes unchanged, so the picture was not
        // encoded again on the way.
        EXPECT_EQ(*object.GetPictureBytes(), png);
        EXPECT_EQ(shelltest::ReadBytes(scratch / ("s~" + std::to_string(number) + ".png")), png);
    }
}

}  // namespace
