/*
 * Fetches one http or https address into the caller's byte vector with a blocking libcurl transfer
 * and reduces the outcome to a DownloadResult. Download sets up a handle for each call and shares
 * a Transfer on its stack with two callbacks: one appends the arriving bytes up to the limit, the
 * other passes progress on and can cancel. Each sets a flag there before it stops the transfer,
 * and ResultOf reads the flags together with curl's code and the HTTP status. The body keeps its
 * bytes only when the result is kDone.
 */
#include "pictures/CurlPictureDownloader.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace Editor {

namespace {

constexpr char kAgentName[] = "ZEMEditor";

struct Transfer {
    std::vector<uint8_t>* body = nullptr;
    int64_t maxBytes = 0;
    bool tooLarge = false;
    const DownloadProgress* progress = nullptr;
    bool cancelled = false;
};

// A block that would pass the limit is dropped whole; a body of exactly maxBytes is still
// accepted. The flag is needed because curl reports this stop as a plain write error.
size_t TakeBytes(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (static_cast<int64_t>(transfer->body->size() + bytes) > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body->insert(transfer->body->end(), data, data + bytes);
    return bytes;
}

// curl gives 0 for an unknown size, which is passed on as -1. A nonzero return makes curl abort.
int ReportProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (!*transfer->progress) return 0;
    if ((*transfer->progress)(received, expected > 0 ? expected : -1)) return 0;
    transfer->cancelled = true;
    return 1;
}

// Downloads may start on several threads at once; call_once makes the others wait until the global
// set-up is finished.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

bool StartsWithCaseless(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The flags come first, since a size stop would otherwise end as kFailed. The status counts only
// after CURLE_OK: 302 gives kRedirected, 404 gives kHttpError.
DownloadResult ResultOf(CURLcode code, const Transfer& transfer, long status) {
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return DownloadResult::kTooLarge;
    if (transfer.cancelled || code == CURLE_ABORTED_BY_CALLBACK) return DownloadResult::kCancelled;
    if (code == CURLE_OPERATION_TIMEDOUT) return DownloadResult::kTimedOut;
    if (code != CURLE_OK) return DownloadResult::kFailed;
    if (status >= 300 && status < 400) return DownloadResult::kRedirected;
    if (status < 200 || status >= 300) return DownloadResult::kHttpError;
    return DownloadResult::kDone;
}

}  // namespace

bool IsDownloadableAddress(const std::string& address) {
    return StartsWithCaseless(address, "http://") || StartsWithCaseless(address, "https://");
}

CurlPictureDownloader::CurlPictureDownloader(DownloadLimits limits, DownloadProgress progress)
    : limits_(limits), progress_(std::move(progress)) {}

DownloadResult CurlPictureDownloader::Download(const std::string& address,
                                               std::vector<uint8_t>* body) {
    body->clear();
    if (!IsDownloadableAddress(address)) return DownloadResult::kRefusedAddress;
    InitialiseCurlOnce();
    const std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return DownloadResult::kFailed;

    Transfer transfer{body, limits_.maxBytes, false, &progress_, false};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kAgentName);
    // Never an answer from a cache on the way.
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    struct curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    // Worker threads: no signals for timeouts.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    // Stops early when the announced size is too large; TakeBytes holds the limit when none is
    // announced.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    if (!limits_.useEnvironmentProxy) curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &TakeBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, progress_ ? 0L : 1L);

    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // curl does not copy the list, so it can be freed only after the transfer.
    curl_slist_free_all(headers);
    const DownloadResult result = ResultOf(code, transfer, status);
    // Drops a partial picture or the page sent with an HTTP error.
    if (result != DownloadResult::kDone) body->clear();
    return result;
}

}  // namespace Editor
