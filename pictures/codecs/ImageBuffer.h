#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// Frees an image block from the heap, or unmaps a mapped one (of mappedBytes from its start).
struct ImageBlockRelease {
    size_t mappedBytes = 0;
    void operator()(uint8_t* p) const;
};

// A heap block of an image (its packed DIB or one of its planes): owned, or, while the image
// borrows another image's buffers, a view of that image's block that is never freed here.
// Blocks come zeroed, so no stale heap bytes reach a row's padding or a saved file.
//
// A block of several megabytes is mapped on its own and the kernel is asked to back it with
// huge pages: a large picture is written once from start to end by its decoder, and with small
// pages most of that time goes into first touching each of them.
class ImageBuffer {
public:
    // Blocks from this size on are mapped with huge pages.
    static constexpr size_t kHugePageBlock = size_t{4} << 20;

    ImageBuffer() = default;
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    uint8_t* Data() const { return data_; }
    bool IsBorrowed() const { return data_ != nullptr && !owned_; }

    // Replaces the block by a new zeroed one of the given size; false without memory, and the
    // buffer is then empty.
    bool Allocate(size_t bytes);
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
    std::unique_ptr<uint8_t, ImageBlockRelease> owned_;
    uint8_t* data_ = nullptr;  // the block's first byte: a mapped block's is aligned
};
