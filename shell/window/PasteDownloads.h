#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "pictures/CurlPictureDownloader.h"
#include "pictures/PictureDownloader.h"
#include "shell/dialogs/ProgressDialog.h"

class QWidget;

// The pictures of one paste that come from the web. Each download runs on a worker under the
// progress dialog, whose Cancel ends it and every download after it; all of them share one time
// budget (the limits' total time is the paste's, not each picture's). A picture that could not
// be attached is noted, for the one notice the paste gives at its end, instead of being told at
// once. It is the picture downloader in use for as long as it lives.
class PasteDownloads final : public Editor::PictureDownloader {
public:
    struct Setup {
        QWidget* parent = nullptr;
        ProgressDialog::Texts texts;
        // Raised while a download runs, so that the timer's steps keep off the document.
        std::function<void(bool)> setBusy;
        Editor::DownloadLimits limits;
    };

    explicit PasteDownloads(Setup setup);
    ~PasteDownloads() override;
    PasteDownloads(const PasteDownloads&) = delete;
    PasteDownloads& operator=(const PasteDownloads&) = delete;

    Editor::DownloadResult Download(const std::string& address,
                                    std::vector<uint8_t>* body) override;
    void PictureNotAttached(const std::string& address) override;

    // The addresses of the pictures that could not be attached, in the order they came.
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    Setup setup_;
    Editor::PictureDownloader* previous_;
    std::chrono::steady_clock::time_point deadline_;
    bool cancelled_ = false;
    std::vector<std::string> missing_;
};
