#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

// A heap block of an image (its packed DIB or one of its planes): owned, or, while the image
// borrows another image's buffers, a view of that image's block that is never freed here.
// Blocks come zeroed, so no stale heap bytes reach a row's padding or a saved file.
class ImageBuffer {
public:
    ImageBuffer() = default;
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    uint8_t* Data() const { return data_; }
    bool IsBorrowed() const { return data_ != nullptr && !owned_; }

    // Replaces the block by a new zeroed one of the given size; false without memory, and the
    // buffer is then empty.
    bool Allocate(size_t bytes) {
        Reset();
        owned_.reset(static_cast<uint8_t*>(std::calloc(bytes == 0 ? 1 : bytes, 1)));
        data_ = owned_.get();
        return data_ != nullptr;
    }
    void Reset() {
        owned_.reset();
        data_ = nullptr;
    }
    // Points at the other's block without owning it.
    void Borrow(const ImageBuffer& other) {
        Reset();
        data_ = other.data_;
    }
    // Takes the other's block, owned or borrowed, and leaves the other empty.
    void TakeFrom(ImageBuffer& other) {
        owned_ = std::move(other.owned_);
        data_ = other.data_;
        other.data_ = nullptr;
    }
    void Swap(ImageBuffer& other) {
        owned_.swap(other.owned_);
        std::swap(data_, other.data_);
    }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t, Free> owned_;
    uint8_t* data_ = nullptr;
};
