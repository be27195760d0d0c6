// The HTML reader: the passes over the source, elements and their tags, and the typing of text.
// The first pass builds nothing: it proves that the section is complete and rejects the tables
// that are not to be built; the second pass builds the content at the layout's caret.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlReaderLimits.h"
#include "convert/HtmlReaderText.h"
#include "document/flow/Layout.h"
#include "platform/CVFile.h"
#include "platform/ScriptEngine.h"

namespace {

constexpr int kBuildPass = 0;
constexpr int kCheckPass = 1;

// The sections tried in turn: the clipboard's fragment, the body, the whole text.
struct HtmlSection {
    std::u16string_view startTag;
    std::u16string_view endTag;
};
constexpr HtmlSection kSections[] = {
    {u"!--startfragment--", u"!--endfragment--"},
    {u"body", u""},
    {u"", u""},
};
constexpr int kFragmentSection = 0;
constexpr int kBodySection = 1;
constexpr int kSectionCount = 3;

// The source's UTF-16 units, low byte first; an odd last byte is left out.
bool LoadUnits(CVFile& source, std::u16string* units) {
    const int64_t length = source.Length();
    if (length < 0 || length / 2 > HtmlReaderLimits::kMaxSourceUnits) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (source.SeekTo(0) != 0 || (length > 0 && source.Read(bytes.data(), length) != length)) {
        return false;
    }
    units->resize(static_cast<size_t>(length / 2));
    for (size_t i = 0; i < units->size(); ++i) {
        (*units)[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return true;
}

// The editor's own HTML writer counts a table's rows and columns in its start tag.
bool IsEditorsTable(const std::vector<HTMLConverter2::Param>& attributes) {
    const auto has = [&attributes](std::u16string_view name) {
        return std::any_of(
            attributes.begin(), attributes.end(),
            [name](const HTMLConverter2::Param& attribute) { return attribute.name == name; });
    };
    return has(u"rows") && has(u"cols");
}

}  // namespace

int HTMLConverter2::ReadHTML(CVFile& source, Editor::Layout& layout, bool fragment) {
    stream_ = &source;
    layout_ = &layout;
    readOmissions_.clear();
    if (!LoadUnits(source, &htmlSource_)) return 0;
    ReadClipboardHeader();
    sourceLength_ = static_cast<int32_t>(htmlSource_.size());
    htmlCutTags_.assign(htmlSource_.size(), false);

    int first = fragment ? kFragmentSection : kBodySection;
    for (; first < kSectionCount; ++first) {
        if (ReadHTMLSection(kCheckPass, kSections[first].startTag, kSections[first].endTag)) break;
    }
    if (first == kSectionCount) return 0;

    layout.GetSelectionFont(&textFont_, 1, 0);
    layout.GetSelectionColor(&textColor_, 1, 0);
    layout.GetSelectionFont(&formulaFont_, 0, 1);
    layout.GetSelectionColor(&formulaColor_, 0, 1);
    for (int section = first; section < kSectionCount; ++section) {
        if (ReadHTMLSection(kBuildPass, kSections[section].startTag, kSections[section].endTag)) {
            return 1;
        }
    }
    return 0;
}

int HTMLConverter2::ReadHTMLSection(int pass, std::u16string_view startTag,
                                    std::u16string_view endTag) {
    ResetState();
    htmlDepth_ = 0;
    headingDepth_ = 0;
    typingFontKnown_ = false;
    savedStyles_.clear();
    blockBreakPending_ = false;
    insideCell_ = false;
    const int read = startTag.empty() ? ReadElement(pass, std::u16string())
                                      : ReadSection(pass, startTag, endTag);
    // A formula that no end tag closed is left, so that what follows it is text again.
    if (pass == kBuildPass && mathML_.insideMath) OnMathEndTag();
    return read;
}

int HTMLConverter2::ReadSection(int pass, std::u16string_view startTag,
                                std::u16string_view endTag) {
    std::u16string end = LowerAscii(endTag);
    if (end.empty()) end = u"/" + std::u16string(startTag);
    while (readPosition_ < sourceLength_) {
        if (htmlSource_[static_cast<size_t>(readPosition_++)] != u'<') continue;
        const size_t close = htmlSource_.find(u'>', static_cast<size_t>(readPosition_));
        if (close == std::u16string::npos) return 0;
        const std::u16string tag =
            LowerAscii(std::u16string_view(htmlSource_)
                           .substr(static_cast<size_t>(readPosition_),
                                   close - static_cast<size_t>(readPosition_)));
        readPosition_ = static_cast<int32_t>(close + 1);
        if (StartsWith(tag, startTag)) return ReadElement(pass, end);
    }
    return 0;
}

int HTMLConverter2::ReadElement(int pass, const std::u16string& endTag) {
    std::u16string name;
    std::vector<Param> attributes;
    char16_t previous = 0;
    while (readPosition_ < sourceLength_) {
        const char16_t ch = htmlSource_[static_cast<size_t>(readPosition_++)];
        const char16_t before = previous;
        previous = ch;
        if (ch == u'<') {
            const int32_t tagStart = readPosition_ - 1;
            if (readPosition_ >= sourceLength_) return 0;
            if (htmlSource_[static_cast<size_t>(readPosition_)] == u'>') {
                ++readPosition_;
                continue;
            }
            bool hasTokens = false;
            if (!ReadTag(&name, &attributes, &hasTokens)) return 0;
            if (htmlCutTags_[static_cast<size_t>(tagStart)]) name.clear();
            if (name == u"annotation" || name == u"annotation-xml") {
                SkipMathAnnotation(name);
                continue;
            }
            if (!endTag.empty() && name == endTag && !hasTokens) {
                if (pass == kBuildPass) {
                    OnEndTag(name);
                    return 1;
                }
                if (endTag == u"/table") {
                    // A small table is a page's layout rather than content, unless the editor
                    // wrote it.
                    if (!table_.ownTable && table_.rowCount <= 1 && table_.columnCount <= 2)
                        return 0;
                    EndTable(true);
                }
                return 1;
            }
            if (pass == kCheckPass && name == u"table") {
                // A table inside a table makes the outer one fail.
                if (table_.inside) return 0;
                if (!CheckTableAhead(tagStart, attributes)) name.clear();
            }
            bool container = false;
            OnStartTag(pass, name, attributes, &container);
            if (container) {
                ++htmlDepth_;
                const int read = ReadElement(pass, u"/" + name);
                --htmlDepth_;
                if (!read) return 0;
            }
        } else if (ch == u'&') {
            ReadEntity(pass);
        } else if (ch == u'\r' || (ch == u'\n' && before != u'\r')) {
            // A line end of either kind; the LF of a CR LF is the same line end.
            TypeHTMLLineEnd(pass);
        } else if (ch >= 0x20 && pass == kBuildPass) {
            TypeHTMLChar(ch);
        }
    }
    return endTag.empty() ? 1 : 0;
}

bool HTMLConverter2::CheckTableAhead(int32_t tagStart, const std::vector<Param>& attributes) {
    const int32_t afterTag = readPosition_;
    OnTableTag(kCheckPass);
    table_.ownTable = IsEditorsTable(attributes);
    ++htmlDepth_;
    const int read =
        htmlDepth_ <= HtmlReaderLimits::kMaxNesting ? ReadElement(kCheckPass, u"/table") : 0;
    --htmlDepth_;
    EndTable(true);
    readPosition_ = afterTag;
    // A rejected table's start tag is read as no tag from now on, so that its cells are plain
    // content and its rows and cells find no table.
    if (!read) htmlCutTags_[static_cast<size_t>(tagStart)] = true;
    return read != 0;
}

void HTMLConverter2::OnStartTag(int pass, const std::u16string& name,
                                const std::vector<Param>& attributes, bool* container) {
    *container = false;
    const bool build = pass == kBuildPass;
    if (name == u"p" || name == u"/p" || name == u"li" || name == u"/li") {
        if (!build) return;
        if (name == u"p" || name == u"/p") insideParagraph_ = name == u"p";
        EndHTMLBlock();
        return;
    }
    if (name == u"br") {
        if (build) {
            // After a block, the break the block's end waits with is this one.
            if (blockBreakPending_) {
                BreakHTMLBlock();
            } else {
                layout_->NewParagraph(nullptr, 1, nullptr);
            }
            atLineStart_ = true;
        }
        return;
    }
    if (name == u"img") {
        if (build) OnImageTag(attributes);
        return;
    }
    const bool math = name == u"math" || IsMathMLElement(name);
    const bool known = name == u"span" || name == u"font" || name == u"b" || name == u"i" ||
                       name == u"u" || HeadingLevel(name) > 0 || name == u"table" ||
                       name == u"tr" || name == u"td" || name == u"th" || name == u"sup" ||
                       name == u"sub" || name == u"div" || math;
    // Containers nested too deeply are read as tags the reader does not know.
    if (!known || htmlDepth_ >= HtmlReaderLimits::kMaxNesting) return;
    *container = true;
    // A block ends the paragraph before it (a row of a table that is not built, too).
    if (build && (name == u"div" || HeadingLevel(name) > 0 || (name == u"tr" && !table_.inside)))
        EndHTMLBlock();
    if (name == u"table") {
        OnTableTag(pass);
        table_.ownTable = IsEditorsTable(attributes);
    } else if (name == u"tr") {
        OnTableRowTag(pass);
    } else if (name == u"td") {
        OnTableCellTag(pass);
    } else if (name == u"th") {
        OnTableHeaderTag(pass);
    } else if (name == u"div") {
        insideParagraph_ = false;
    } else if (!build) {
        return;
    } else if (name == u"font") {
        OnFontTag(attributes);
    } else if (name == u"b" || name == u"i" || name == u"u") {
        OnStyleTag(name);
    } else if (HeadingLevel(name) > 0) {
        OnHeadingTag(HeadingLevel(name));
    } else if (name == u"sup" || name == u"sub") {
        TypeHTMLChar(name == u"sup" ? u'^' : u'_');
        TypeHTMLChar(u'(');
    } else if (name == u"math") {
        OnMathTag();
    } else if (math) {
        if (!mathML_.insideMath) OnMathTag();
        OnMathMLStart(name);
    }
}

void HTMLConverter2::OnEndTag(const std::u16string& name) {
    const std::u16string_view tag = std::u16string_view(name).substr(1);
    // A block ends the paragraph it holds.
    if (tag == u"div" || HeadingLevel(tag) > 0 || (tag == u"tr" && !table_.inside)) {
        EndHTMLBlock();
    }
    if (tag == u"font" || tag == u"b" || tag == u"i" || tag == u"u") {
        RestoreTextStyle();
    } else if (tag == u"td") {
        insideCell_ = false;
    } else if (tag == u"th") {
        insideCell_ = false;
        RestoreTextStyle();
    } else if (HeadingLevel(tag) > 0) {
        if (headingDepth_ > 0) --headingDepth_;
        RestoreTextStyle();
    } else if (tag == u"table") {
        EndTable(false);
    } else if (tag == u"sup" || tag == u"sub") {
        TypeHTMLChar(u')');
    } else if (tag == u"math") {
        OnMathEndTag();
    } else if (IsMathMLElement(tag)) {
        OnMathMLEnd(name);
    }
}

void HTMLConverter2::TypeHTMLLineEnd(int pass) {
    // Between the parts of a formula a line end is white space, not a new line of it.
    if (pass == kBuildPass && mathML_.insideMath) return;
    if (pass == kBuildPass && table_.inside && !insideCell_) return;
    if (insideParagraph_) {
        if (pass == kBuildPass) TypeHTMLChar(u' ');
        return;
    }
    // The paragraph it ends is broken off when something follows it.
    if (pass == kBuildPass) {
        EndHTMLBlock();
    } else {
        atLineStart_ = true;
    }
}

void HTMLConverter2::EndHTMLBlock() {
    if (mathML_.insideMath) return;
    // The break waits for what follows: blocks one after another are one break apart, and
    // the last block of the source leaves no empty paragraph.
    if (!atLineStart_) blockBreakPending_ = true;
    atLineStart_ = true;
}

void HTMLConverter2::BreakHTMLBlock() {
    if (!std::exchange(blockBreakPending_, false)) return;
    layout_->NewParagraph(nullptr, 1, nullptr);
}

void HTMLConverter2::TypeHTMLChar(char16_t ch) {
    if (blockBreakPending_) {
        // The white space between blocks belongs to neither.
        if (IsHtmlSpace(ch)) return;
        BreakHTMLBlock();
    }
    if (mathML_.insideMath) {
        // MathML's white space only separates its parts.
        if (IsHtmlSpace(ch)) return;
        if (OnMathChar(ch)) {
            if (ch > 0x20) atLineStart_ = false;
            return;
        }
    }
    if (ch == 0x22C5) ch = 0x00B7;
    int level = 0;
    if (rightToLeftSeen_ && Editor::IsNotAlphanumeric(ch)) {
        level = 1;
    } else {
        std::vector<ScriptItem> items;
        if (Scripts().Itemize(std::u16string_view(&ch, 1), items) && !items.empty()) {
            rightToLeftSeen_ = items[0].analysis.IsRtl();
        }
    }
    layout_->TypeChar(ch, level, 0, 1, nullptr, nullptr);
    if (ch > 0x20) atLineStart_ = false;
}
