/*
 * Wraps the decode and encode steps of the codecs so that failures come out as a false result and
 * an error text. Fail throws from any depth of a step, and Run catches it, along with a failed
 * allocation by a standard container. Other exception types are not caught here.
 */
#include "pictures/codecs/ImageCodec.h"

#include <new>

#include "pictures/codecs/ImageLimits.h"

namespace {

// What Fail() raises; it never leaves ImageCodec::Decode or ImageCodec::Encode.
struct CodecFailure {
    const char* text;
};

}  // namespace

bool ImageCodec::Decode(ImageStream& stream) {
    return Run(&ImageCodec::DecodeImage, stream);
}

bool ImageCodec::Encode(ImageStream& stream) {
    if (IsEmpty()) {
        SetLastError(kTextNothingToSave);
        return false;
    }
    return Run(&ImageCodec::EncodeImage, stream);
}

bool ImageCodec::Run(void (ImageCodec::*step)(ImageStream&), ImageStream& stream) {
    try {
        (this->*step)(stream);
        return true;
    } catch (const CodecFailure& failure) {
        // Without a text, the one set before Fail stays, such as an inner codec's.
        if (failure.text) SetLastError(failure.text);
    } catch (const std::bad_alloc&) {
        SetLastError(kTextCantAllocate);
    }
    return false;
}

void ImageCodec::Fail(const char* text) {
    throw CodecFailure{text};
}

const char* ImageCodec::TryCreateImage(int64_t width, int64_t height, int32_t bitCount) {
    // A size that is not positive cannot be allocated at all; a positive one may be too large.
    if (width <= 0 || height <= 0) return kTextCantAllocate;
    if (!ImageLimits::FitsImage(width, height)) return kTextImageTooLarge;
    if (!Create(width, height, bitCount, GetFormat())) return kTextCantAllocate;
    return nullptr;
}

void ImageCodec::CreateImage(int64_t width, int64_t height, int32_t bitCount,
                             const char* allocationFailure) {
    const char* failure = TryCreateImage(width, height, bitCount);
    // Compares addresses, not letters: TryCreateImage must return this very constant for the
    // caller's text to replace it.
    if (failure == kTextCantAllocate) failure = allocationFailure;
    if (failure) Fail(failure);
}
