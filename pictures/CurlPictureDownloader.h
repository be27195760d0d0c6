#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "pictures/PictureDownloader.h"

namespace Editor {

struct DownloadLimits {
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds totalTimeout{120000};
    // A picture larger than this is refused, not cut.
    int64_t maxBytes = int64_t{16} << 20;
    // The proxy the environment configures (http_proxy, https_proxy, no_proxy); off connects
    // directly.
    bool useEnvironmentProxy = true;
};

// Bytes received so far and the size the server announced (-1 when it announced none); a false
// answer cancels the download. Called on the downloading thread, also while nothing arrives.
using DownloadProgress = std::function<bool(int64_t received, int64_t expected)>;

// Downloads with libcurl: http and https only, no redirect followed, the limits above, the
// agent name "ZEMEditor", always a fresh answer from the server.
class CurlPictureDownloader final : public PictureDownloader {
public:
    explicit CurlPictureDownloader(DownloadLimits limits = {}, DownloadProgress progress = {});
    DownloadResult Download(const std::string& address, std::vector<uint8_t>* body) override;

private:
    DownloadLimits limits_;
    DownloadProgress progress_;
};

// Whether the address is an http:// or https:// one (the scheme in any case).
bool IsDownloadableAddress(const std::string& address);

}  // namespace Editor
