/*
 * Keeps one process-wide pointer to the installed downloader and falls back on a libcurl one while
 * it is null.
 */
#include "pictures/PictureDownloader.h"

#include <atomic>

#include "pictures/CurlPictureDownloader.h"
#include "platform/NoticeService.h"

namespace Editor {

namespace {

std::atomic<PictureDownloader*> gDownloader{nullptr};

}  // namespace

PictureDownloader& PictureDownloads() {
    // A single load serves both the test and the return, so a change in between cannot yield null.
    if (PictureDownloader* installed = gDownloader.load()) return *installed;
    static CurlPictureDownloader fallback;
    return fallback;
}

void SetPictureDownloader(PictureDownloader* downloader) {
    gDownloader.store(downloader);
}

PictureDownloader* InstalledPictureDownloader() {
    return gDownloader.load();
}

void PictureDownloader::PictureNotAttached(const std::string&) {
    Notices().Notice(kPictureNotAttached);
}

}  // namespace Editor
