// The HTML reader's style tags: bold, italic, underline, headings and "font". Each saves the text
// font at the caret, applies a changed copy, and its end tag puts the saved font back.
#include <algorithm>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlReaderLimits.h"
#include "convert/HtmlReaderText.h"
#include "document/flow/Layout.h"

namespace {

// Every attribute of the font, and the colour.
constexpr int kAllFormatFields = -1;
constexpr int32_t kBoldWeight = 700;
constexpr int kLargestHeading = 6;
// "font" sizes count in thirds of the current height.
constexpr int32_t kSizeDivisor = 3;

int32_t ClampHeight(int64_t height) {
    const int64_t limit = HtmlReaderLimits::kMaxFontHeight;
    return static_cast<int32_t>(std::clamp(height, -limit, limit));
}

// The leading decimal digits of the text as a number; 0 when it begins with none.
int32_t LeadingNumber(std::u16string_view text) {
    int32_t value = 0;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9') break;
        value = value * 10 + (ch - u'0');
    }
    return value;
}

COLORREF WindowsColor(uint32_t argb) {
    return RGB(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
               static_cast<uint8_t>(argb));
}

}  // namespace

int HeadingLevel(std::u16string_view name) {
    if (name.size() != 2 || name[0] != u'h' || name[1] < u'1' || name[1] > u'0' + kLargestHeading)
        return 0;
    return name[1] - u'0';
}

void HTMLConverter2::SaveTextFont(bool withColor) {
    layout_->GetSelectionFont(&textFont_, 1, 0);
    if (withColor) layout_->GetSelectionColor(&textColor_, 1, 0);
    if (typingFontKnown_) {
        textFont_ = typingFont_;
        if (withColor) textColor_ = typingColor_;
    }
    // Each style tag's end tag puts back the format its start tag found, so that the format
    // closes where the element ends, however the elements nest.
    savedStyles_.push_back({textFont_, textColor_});
}

void HTMLConverter2::ApplyTextStyle(const LOGFONTW& font, const COLORREF& color, bool toFormulas) {
    layout_->SetCharFormat(&font, &color, kAllFormatFields, 1, toFormulas ? 1 : 0, nullptr);
    typingFont_ = font;
    typingColor_ = color;
    typingFontKnown_ = true;
}

void HTMLConverter2::RestoreTextStyle() {
    if (savedStyles_.empty()) return;
    textFont_ = savedStyles_.back().font;
    textColor_ = savedStyles_.back().color;
    savedStyles_.pop_back();
    ApplyTextStyle(textFont_, textColor_, false);
}

void HTMLConverter2::OnStyleTag(const std::u16string& name) {
    SaveTextFont(false);
    LOGFONTW font = textFont_;
    if (name == u"b") font.lfWeight = kBoldWeight;
    if (name == u"i") font.lfItalic = 1;
    if (name == u"u") font.lfUnderline = 1;
    ApplyTextStyle(font, textColor_, false);
}

void HTMLConverter2::OnHeadingTag(int level) {
    SaveTextFont(false);
    // A heading inside a heading is measured from the text outside them all, so that nesting
    // does not multiply the height.
    if (headingDepth_++ == 0) headingBaseHeight_ = textFont_.lfHeight;
    const int64_t base = headingBaseHeight_;
    LOGFONTW font = textFont_;
    font.lfHeight = ClampHeight(base + (7 - level) * base / 6);
    ApplyTextStyle(font, textColor_, false);
}

void HTMLConverter2::OnFontTag(const std::vector<Param>& attributes) {
    SaveTextFont(true);
    LOGFONTW font = textFont_;
    COLORREF color = textColor_;
    for (const Param& attribute : attributes) {
        if (attribute.name == u"size") {
            const std::u16string_view size = std::u16string_view(attribute.value).substr(0, 2);
            if (!size.empty() && size[0] != u'+' && size[0] != u'-') {
                font.lfHeight =
                    ClampHeight(int64_t{font.lfHeight} * LeadingNumber(size) / kSizeDivisor);
            }
        } else if (attribute.name == u"face") {
            const size_t length = std::min<size_t>(attribute.value.size(), LF_FACESIZE - 1);
            std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
            std::copy_n(attribute.value.begin(), length, font.lfFaceName);
        } else if (attribute.name == u"color") {
            uint32_t argb = 0;
            if (ParseColor(attribute.value, &argb)) color = WindowsColor(argb);
        }
        ApplyTextStyle(font, color, true);
    }
}
