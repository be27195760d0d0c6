/*
 * Hands out picture numbers through a replaceable callback.
 */
#include "pictures/PictureNumbers.h"

#include <mutex>

namespace Editor {

namespace {

std::mutex gSourceLock;
NextPictureNumber gSource;

}  // namespace

void SetPictureNumberSource(NextPictureNumber source) {
    const std::lock_guard<std::mutex> lock(gSourceLock);
    gSource = std::move(source);
}

int32_t TakePictureNumber() {
    NextPictureNumber source;
    {
        const std::lock_guard<std::mutex> lock(gSourceLock);
        // Copied under the lock but called outside it, so a source may itself replace the source
        // without deadlock.
        source = gSource;
    }
    return source ? source() : -1;
}

}  // namespace Editor
