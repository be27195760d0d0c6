// The HTML reader's pictures: a TeX picture becomes a formula; any other is loaded from an
// http or https address, or from a regular file beside the source (never from elsewhere), into
// a picture object kept among the session's temporary pictures.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlMarkup.h"
#include "convert/HtmlReaderLimits.h"
#include "convert/HtmlReaderText.h"
#include "document/flow/Layout.h"
#include "pictures/PictureNumbers.h"
#include "platform/Utf16.h"

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kFileScheme = u"file:";

bool IsWebAddress(std::u16string_view address) {
    const std::u16string lower = LowerAscii(address.substr(0, 8));
    return StartsWith(lower, u"http://") || StartsWith(lower, u"https://");
}

// A "scheme:" before any "/": an address of its own kind, which is not relative.
bool HasScheme(std::u16string_view address) {
    const size_t colon = address.find(u':');
    return colon != std::u16string_view::npos &&
           address.substr(0, colon).find(u'/') == std::u16string_view::npos;
}

int HexDigit(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    return -1;
}

// The path of a "file:" address or of a path: the scheme and the leading slashes go, one slash
// comes back (an absolute path), and percent-encoded bytes are decoded.
std::string LocalPath(std::u16string_view address) {
    if (LowerAscii(address.substr(0, kFileScheme.size())) == kFileScheme) {
        address.remove_prefix(kFileScheme.size());
    }
    while (!address.empty() && address[0] == u'/') address.remove_prefix(1);
    const std::string encoded = "/" + Utf16ToUtf8(std::u16string(address));
    std::string path;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexDigit(encoded[i + 1]) >= 0 &&
            HexDigit(encoded[i + 2]) >= 0) {
            path.push_back(
                static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2])));
            i += 2;
        } else {
            path.push_back(encoded[i]);
        }
    }
    return path;
}

// A regular file of a sane size inside the folder (after every link and ".." is resolved).
bool IsPictureFileInside(const std::string& path, const std::string& folder) {
    std::error_code error;
    const fs::path file = fs::canonical(path, error);
    if (error) return false;
    const fs::path base = fs::canonical(folder, error);
    if (error) return false;
    const fs::path inside = file.lexically_relative(base);
    if (inside.empty() || *inside.begin() == "..") return false;
    if (!fs::is_regular_file(file, error) || error) return false;
    const auto size = fs::file_size(file, error);
    return !error && size <= static_cast<uintmax_t>(HtmlReaderLimits::kMaxPictureFileBytes);
}

}  // namespace

bool HTMLConverter2::ResolvePictureAddress(const std::u16string& address, std::u16string* path,
                                           bool* isUrl) {
    if (IsWebAddress(address)) {
        *path = address;
        *isUrl = true;
        return true;
    }
    // Another scheme, or no source to be relative to: nothing is read.
    if (sourceAddress_.empty() ||
        (HasScheme(address) && LowerAscii(address.substr(0, kFileScheme.size())) != kFileScheme)) {
        return false;
    }
    const bool webSource = IsWebAddress(sourceAddress_);
    const std::string sourcePath = webSource ? std::string() : LocalPath(sourceAddress_);
    std::u16string resolved;
    if (LowerAscii(address.substr(0, kFileScheme.size())) == kFileScheme) {
        if (webSource) return false;
        resolved = address;
    } else {
        // Each leading "/" of the relative address moves the base up one folder.
        size_t base = sourceAddress_.rfind(u'/');
        std::u16string_view relative = address;
        while (base != std::u16string::npos && !relative.empty() && relative[0] == u'/') {
            relative.remove_prefix(1);
            base = base == 0 ? std::u16string::npos : sourceAddress_.rfind(u'/', base - 1);
        }
        if (base == std::u16string::npos) return false;
        resolved = sourceAddress_.substr(0, base + 1) + std::u16string(relative);
    }
    if (webSource) {
        *path = resolved;
        *isUrl = true;
        return true;
    }
    const std::string local = LocalPath(resolved);
    const std::string folder = fs::path(sourcePath).parent_path().string();
    if (!IsPictureFileInside(local, folder)) return false;
    *path = Utf8ToUtf16(local);
    *isUrl = false;
    return true;
}

void HTMLConverter2::OnImageTag(const std::vector<Param>& attributes) {
    BreakHTMLBlock();
    bool tex = false;
    std::u16string alt;
    std::u16string source;
    for (const Param& attribute : attributes) {
        if (attribute.name == u"class" && attribute.value == u"tex") tex = true;
        if (attribute.name == u"alt") alt = attribute.value;
        if (attribute.name == u"src") source = attribute.value;
    }
    if (tex) {
        InsertTeXFormula(alt);
        return;
    }
    // Pictures are kept only among the session's temporary pictures.
    if (source.empty() || clipboardPicturePrefix_.empty()) return;
    std::u16string path;
    bool isUrl = false;
    if (!ResolvePictureAddress(source, &path, &isUrl)) return;
    const int32_t number = Editor::TakePictureNumber();
    if (number < 0) return;
    layout_->InsertImage(&path, clipboardPicturePrefix_, DecimalText(number), isUrl ? 1 : 0, 0);
    atLineStart_ = false;
}
