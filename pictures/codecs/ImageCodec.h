#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pictures/codecs/DibImage.h"

class ImageStream;

// Texts every codec may give.
inline constexpr char kTextImageTooLarge[] = "Image too large";
inline constexpr char kTextCantAllocate[] = "Can't allocate memory";
inline constexpr char kTextWriteError[] = "Error writing file";
inline constexpr char kTextNothingToSave[] = "No image to save";
inline constexpr char kTextUnsupportedOperation[] = "Unsupported operation for this format";

// The frame every format's codec shares. A codec object is made for one decode or encode
// call. Inside it a failure is raised with Fail() and ends the call: Decode and Encode turn it
// into the last-error text and a false result, so nothing leaves them as an exception.
class ImageCodec : public DibImage {
public:
    explicit ImageCodec(uint32_t format) : DibImage(format) {}

    // The picture into this image; on failure the last-error text says why.
    bool Decode(ImageStream& stream);
    // This image (usually a view borrowing the buffers of the image being saved) to the
    // stream; an empty image is refused.
    bool Encode(ImageStream& stream);
    virtual bool CanEncode() const { return true; }

    // Create() for code that must not raise a failure (within a library's reach): null on
    // success, else "Image too large" or "Can't allocate memory".
    const char* TryCreateImage(int64_t width, int64_t height, int32_t bitCount);

protected:
    virtual void DecodeImage(ImageStream& stream) = 0;
    virtual void EncodeImage(ImageStream& stream) = 0;

    // Ends the decode or encode with that text; a null text ends it and leaves the last-error
    // text as it is.
    [[noreturn]] static void Fail(const char* text);
    // Create() that fails with "Image too large" or the given text.
    void CreateImage(int64_t width, int64_t height, int32_t bitCount,
                     const char* allocationFailure = kTextCantAllocate);

private:
    // Runs a decode or encode step and turns its failure into the last-error text.
    bool Run(void (ImageCodec::*step)(ImageStream&), ImageStream& stream);
};

// The codec of a format, or null for a format with none.
std::unique_ptr<ImageCodec> CreateImageCodec(uint32_t format);
