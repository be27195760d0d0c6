// Where a picture object's picture comes from: a file, an address, the clipboard, a bitmap.
#include <algorithm>
#include <array>
#include <optional>

#include "pictures/ImageObject.h"
#include "pictures/PackedDib.h"
#include "pictures/PictureBitmaps.h"
#include "pictures/PictureDownloader.h"
#include "pictures/PictureFileFormat.h"
#include "pictures/PicturePayload.h"
#include "pictures/codecs/ImageFormat.h"
#include "pictures/codecs/ImageLimits.h"
#include "platform/AtomicSave.h"
#include "platform/FileStream.h"
#include "platform/NoticeService.h"
#include "platform/Utf16.h"

namespace Editor {

namespace {

constexpr char16_t kLoadImageFailed[] = u"LoadImage failed";

// The bytes of a picture file the user named; a file too large for a record is refused.
bool ReadPictureFile(const std::u16string& path, std::vector<uint8_t>* bytes) {
    FileStream file;
    if (file.Open(Utf16ToUtf8(path), FileStream::kRead) != 0) return false;
    const int64_t length = file.Length();
    if (length <= 0 || length > kMaxPicturePayload) return false;
    bytes->resize(static_cast<size_t>(length));
    return file.Read(bytes->data(), length) == length;
}

bool DownloadPicture(const std::u16string& address, std::vector<uint8_t>* bytes) {
    return PictureDownloads().Download(Utf16ToUtf8(address), bytes) == DownloadResult::kDone;
}

}  // namespace

bool ImageObject::TakePicture(std::vector<uint8_t> bytes, int format) {
    BitmapPtr picture = DecodePictureBytes(bytes.data(), bytes.size(), format);
    if (!picture) return false;
    picture_ = std::move(picture);
    bytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    bytesFormat_ = format;
    return true;
}

void ImageObject::SettleBytes() {
    const int stored = StoredPictureFormat(format_);
    if (!picture_ || (bytes_ && bytesFormat_ == stored)) return;
    std::vector<uint8_t> encoded = EncodeBitmapAsPicture(*picture_, stored);
    if (encoded.empty()) return;
    bytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(encoded));
    bytesFormat_ = stored;
}

void ImageObject::WriteBackingFile(const std::u16string& path) const {
    if (path.empty() || !bytes_) return;
    SavePrivateFile(Utf16ToUtf8(path), *bytes_);
}

bool ImageObject::LoadFromFileOrUrl(const std::u16string& path, int isUrl) {
    std::vector<uint8_t> bytes;
    const bool fetched = isUrl ? DownloadPicture(path, &bytes) : ReadPictureFile(path, &bytes);
    int format = PictureFormatFromExtension(path);
    // "jpeg", a query string or no extension at all: the content tells.
    if (format < 0 && fetched) format = PictureFormatFromContent(bytes.data(), bytes.size());
    if (!fetched || format < 0 || !TakePicture(std::move(bytes), format)) {
        // A picture from the web is the downloader's to tell: a paste tells all of its own at
        // its end.
        if (isUrl) {
            PictureDownloads().PictureNotAttached(Utf16ToUtf8(path));
        } else {
            Notices().Notice(kPictureNotAttached);
        }
        return false;
    }
    // A format documents do not store is kept as PNG.
    format_ = StoredPictureFormat(format);
    SettleBytes();
    // A local file stays where it is; a download is kept in the session's folder.
    if (isUrl && !folder_.empty() && !baseName_.empty()) WriteBackingFile(GetBackingPath());
    return true;
}

bool ImageObject::AttachPackedDib(CVFile& file) {
    const int64_t length = file.Length();
    std::array<uint8_t, ImageLimits::kLargestBmpInfoHeader> header{};
    const int64_t headerBytes = std::min<int64_t>(length, static_cast<int64_t>(header.size()));
    std::optional<PackedDibLayout> layout;
    if (headerBytes > 0 && file.SeekTo(0) == 0 &&
        file.Read(header.data(), headerBytes) == headerBytes) {
        layout = MeasurePackedDib(header.data(), static_cast<size_t>(headerBytes), length);
    }
    std::vector<uint8_t> dib;
    if (layout && layout->size <= kMaxPicturePayload) {
        dib.resize(static_cast<size_t>(layout->size));
        if (file.SeekTo(0) != 0 || file.Read(dib.data(), layout->size) != layout->size) {
            dib.clear();
        }
    }
    std::vector<uint8_t> bmp = dib.empty()
                                   ? std::vector<uint8_t>()
                                   : BmpFileOf(dib.data(), dib.size(), layout->PixelOffset());
    if (bmp.empty() || !TakePicture(std::move(bmp), kImageBmp)) {
        Notices().Notice(kLoadImageFailed);
        return false;
    }
    if (!folder_.empty() && !baseName_.empty()) {
        WriteBackingFile(folder_ + baseName_ + PictureExtension(kImageBmp));
    }
    SettleBytes();
    return true;
}

bool ImageObject::LoadBitmapFile(const std::u16string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadPictureFile(path, &bytes) || !TakePicture(std::move(bytes), kImageBmp)) {
        Notices().Notice(kLoadImageFailed);
        return false;
    }
    SettleBytes();
    return true;
}

void ImageObject::CopyBitmapFrom(const Bitmap& other) {
    picture_ = std::make_shared<Bitmap>(other);
    bytes_.reset();
    bytesFormat_ = -1;
    SettleBytes();
}

}  // namespace Editor
