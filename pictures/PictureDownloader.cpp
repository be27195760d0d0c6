#include "pictures/PictureDownloader.h"

#include <atomic>

#include "pictures/CurlPictureDownloader.h"

namespace Editor {

namespace {

std::atomic<PictureDownloader*> gDownloader{nullptr};

}  // namespace

PictureDownloader& PictureDownloads() {
    if (PictureDownloader* installed = gDownloader.load()) return *installed;
    static CurlPictureDownloader fallback;
    return fallback;
}

void SetPictureDownloader(PictureDownloader* downloader) {
    gDownloader.store(downloader);
}

}  // namespace Editor
