#include "convert/HTMLConverter2.h"

#include <utility>

#include "platform/CVFile.h"

HTMLConverter2::HTMLConverter2(const FunctionNames& functionNames, bool rightToLeft,
                               std::u16string language)
    : functionNames_(functionNames), rightToLeft_(rightToLeft), language_(std::move(language)) {}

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

namespace {

HTMLConverter2* g_converter = nullptr;

}  // namespace

void InstallConverter(HTMLConverter2* converter) {
    g_converter = converter;
}

HTMLConverter2* InstalledConverter() {
    return g_converter;
}
