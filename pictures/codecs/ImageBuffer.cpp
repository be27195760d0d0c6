/*
 * Gets and frees the zeroed blocks behind an image: small ones from the heap, large ones from
 * their own mapping.
 */
#include "pictures/codecs/ImageBuffer.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

void ImageBlockRelease::operator()(uint8_t* p) const {
    // The size tells the two kinds apart: 0 means heap.
    if (mappedBytes != 0) {
        munmap(p, mappedBytes);
    } else {
        std::free(p);
    }
}

bool ImageBuffer::Allocate(size_t bytes) {
    Reset();
    if (bytes < kHugePageBlock) {
        // An empty request still takes one byte, so null means only that memory ran out.
        owned_.reset(static_cast<uint8_t*>(std::calloc(bytes == 0 ? 1 : bytes, 1)));
        data_ = owned_.get();
        return data_ != nullptr;
    }
    // One huge page more than asked for, so that the block can start on a huge page. Mapped
    // anonymous memory comes zeroed.
    const size_t mapped = bytes + kHugePage;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return false;
    const auto address = reinterpret_cast<uintptr_t>(base);
    // Rounds up to 2 MiB: 0x7f0000123000 becomes 0x7f0000200000. The spare page covers the bytes
    // skipped.
    const uintptr_t aligned = (address + kHugePage - 1) & ~(kHugePage - 1);
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    // Ownership keeps the unaligned base, which munmap needs.
    owned_ = std::unique_ptr<uint8_t, ImageBlockRelease>(static_cast<uint8_t*>(base),
                                                         ImageBlockRelease{mapped});
    data_ = reinterpret_cast<uint8_t*>(aligned);
    return true;
}
