/*
 * Fetches a paste's pictures one at a time, installed as the picture downloader from construction
 * to destruction. Download checks the shared cancel flag and deadline, then runs the transfer on a
 * worker under a progress dialog; a cancelled result sets the flag that turns away later calls.
 */
#include "shell/window/PasteDownloads.h"

#include <algorithm>

#include "shell/window/DocumentWorker.h"

namespace {

using Editor::DownloadResult;
using std::chrono::milliseconds;

constexpr int kFullBar = 100;

}  // namespace

PasteDownloads::PasteDownloads(Setup setup)
    : setup_(std::move(setup)),
      previous_(Editor::InstalledPictureDownloader()),
      deadline_(std::chrono::steady_clock::now() + setup_.limits.totalTimeout) {
    Editor::SetPictureDownloader(this);
}

PasteDownloads::~PasteDownloads() {
    // Puts back the downloader found at construction, so nested instances must be destroyed in
    // reverse order.
    Editor::SetPictureDownloader(previous_);
}

DownloadResult PasteDownloads::Download(const std::string& address, std::vector<uint8_t>* body) {
    body->clear();
    // After Cancel, and once the budget is spent, no picture is asked for any more.
    if (cancelled_) return DownloadResult::kCancelled;
    const auto left = std::chrono::duration_cast<milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    if (left <= milliseconds(0)) return DownloadResult::kTimedOut;
    Editor::DownloadLimits limits = setup_.limits;
    limits.totalTimeout = left;
    // With 12 seconds left, a connect timeout of 30 becomes 12.
    limits.connectTimeout = std::min(limits.connectTimeout, left);

    DownloadResult result = DownloadResult::kFailed;
    ProgressDialog dialog(setup_.texts, true, true, setup_.parent);
    if (setup_.setBusy) setup_.setBusy(true);
    RunWithProgress(dialog, [&](WorkerProgress& progress) {
        progress.SetRange(0, kFullBar);
        Editor::CurlPictureDownloader curl(limits, [&progress](int64_t received, int64_t expected) {
            if (expected > 0) {
                // 300 of 1200 bytes gives 25; min holds the bar at 100 if more arrives than was
                // announced. Without a known size the bar stays put.
                progress.SetPosition(static_cast<int>(std::min(received, expected) * kFullBar /
                                                      expected));
            }
            return !progress.IsCancelled();
        });
        // Writes to the caller's variables by reference, so RunWithProgress must not return before
        // the worker is done.
        result = curl.Download(address, body);
        return 0;
    });
    if (setup_.setBusy) setup_.setBusy(false);
    if (result == DownloadResult::kCancelled) cancelled_ = true;
    return result;
}

void PasteDownloads::PictureNotAttached(const std::string& address) {
    missing_.push_back(address);
}
