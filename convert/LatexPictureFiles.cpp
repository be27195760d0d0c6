#include <algorithm>
#include <cerrno>
#include <string>

#include "convert/HTMLConverter2.h"
#include "pictures/PictureNumbers.h"
#include "platform/FileStream.h"
#include "platform/Utf16.h"

namespace {

// Numbers tried when the names are taken by files already there.
constexpr int kMaxTakenNames = 1000;

// The session name starts the picture names only when it is a plain word that keeps them
// inside the folder and reads in TeX as it stands.
bool IsPlainName(std::u16string_view name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char16_t c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                      (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
           });
}

}  // namespace

std::u16string HTMLConverter2::ReserveTeXPicture() {
    const std::u16string stem = IsPlainName(sessionName_) ? sessionName_ : u"picture";
    for (int tries = 0; tries < kMaxTakenNames; ++tries) {
        const int32_t number = Editor::TakePictureNumber();
        if (number < 0) return {};
        const std::string digits = std::to_string(number);
        const std::u16string name =
            stem + u"_" + std::u16string(digits.begin(), digits.end()) + u".jpg";
        FileStream file;
        if (file.Open(Utf16ToUtf8(texPictureFolder_ + name),
                      FileStream::kWrite | FileStream::kCreate | FileStream::kExclusive) == 0 ||
            errno != EEXIST) {
            // Reserved, or the folder refuses files: the picture's own writing then reports it.
            return name;
        }
    }
    return {};
}
