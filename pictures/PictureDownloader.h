#pragma once

#include <string>
#include <vector>

// Fetches the picture at a web address for a picture object. The libcurl downloader serves the
// program; the shell may install one that reports progress to its dialog, tests one of their own.
namespace Editor {

enum class DownloadResult {
    kDone,
    kRefusedAddress,  // not an http:// or https:// address
    kFailed,          // no connection, a broken transfer, an address curl cannot parse
    kHttpError,       // an answer other than success
    kRedirected,      // redirects are not followed
    kTooLarge,        // the body passed the size cap
    kTimedOut,
    kCancelled,
};

// What the user is told of a picture that could not be attached.
inline constexpr char16_t kPictureNotAttached[] = u"Bitmap could not be attached";

class PictureDownloader {
public:
    virtual ~PictureDownloader() = default;
    // The body of a successful answer; body is left empty on any other result.
    virtual DownloadResult Download(const std::string& address, std::vector<uint8_t>* body) = 0;
    // The picture at the address could not be attached (not fetched, or no picture): the user is
    // told at once, unless the downloader gathers them to tell them together.
    virtual void PictureNotAttached(const std::string& address);
};

// The downloader in use; never null: without one installed, a libcurl downloader with the
// default limits and no progress report.
PictureDownloader& PictureDownloads();
// Installs the downloader, which the caller keeps alive while it is installed; null puts the
// default back. Called at start-up, around a paste or by tests, not while a download runs.
void SetPictureDownloader(PictureDownloader* downloader);
// The downloader installed, or null for the default.
PictureDownloader* InstalledPictureDownloader();

}  // namespace Editor
