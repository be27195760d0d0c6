#include "convert/HTMLConverter2.h"

#include <algorithm>
#include <utility>

#include "convert/TexTables.h"
#include "platform/CVFile.h"

HTMLConverter2::HTMLConverter2(const FunctionNames& functionNames, bool rightToLeft,
                               std::u16string language)
    : functionNames_(functionNames),
      rightToLeft_(rightToLeft),
      language_(std::move(language)),
      texDispatch_(TeXTables::Dispatch()),
      texSymbols_(TeXTables::Symbols()) {}

void HTMLConverter2::ResetState() {
    if (stream_) stream_->SeekTo(0);
    readPosition_ = 0;
    rightToLeftSeen_ = false;
    atLineStart_ = true;
    insideParagraph_ = false;
    // The last character and the bar count belong to one formula and are cleared at its end.
    mathML_.insideMath = false;
    mathML_.elements.clear();
    table_ = TableState{};
}

void HTMLConverter2::NoteOmission(std::u16string what) {
    // A few dozen are all one notice shows.
    constexpr size_t kMostOmissions = 64;
    if (readOmissions_.size() >= kMostOmissions) return;
    if (std::find(readOmissions_.begin(), readOmissions_.end(), what) != readOmissions_.end())
        return;
    readOmissions_.push_back(std::move(what));
}

namespace {

HTMLConverter2* g_converter = nullptr;

}  // namespace

void InstallConverter(HTMLConverter2* converter) {
    g_converter = converter;
}

HTMLConverter2* InstalledConverter() {
    return g_converter;
}
