// The HTML writer: the document frame, the clipboard header, blocks and tables.
#include <cstdio>
#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlMarkup.h"
#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "platform/MemoryStream.h"

namespace {

// The document's left margin, as the editor shows it.
constexpr int kLeftPadding = 77;
// Tables have no padding of their own: their cell insets are part of the column widths.
constexpr int kTableCellPadding = 0;

// The clipboard header: four offsets, each an eight-digit placeholder until it is known.
constexpr char kPlaceholder[] = "00000000";
// Has to equal the length of kPlaceholder: FillOffset cuts out exactly this many characters, and a
// mismatch would leave stray zeros or eat into the line end.
constexpr int kOffsetDigits = 8;
constexpr int64_t kLargestOffset = 99999999;

// Spares the callers a std::string for each literal; the text ends at its first NUL, so it suits
// the markup pieces but not binary data.
void Append(std::string& buffer, const char* text) {
    buffer += text;
}

// Puts the offset in place of the placeholder that follows the label; false when it does not
// fit the digits.
bool FillOffset(std::string& buffer, const char* label, int64_t offset) {
    // Nine digits would be cut to eight by snprintf and read as a wrong, smaller number, so the
    // range is checked before anything is printed.
    if (offset < 0 || offset > kLargestOffset) return false;
    // The first match is the header's own label, because the header stands before the markup and
    // the document's text. The replacement is as long as the placeholder, so offsets measured
    // earlier stay right. An offset of 112 becomes 00000112.
    const size_t at = buffer.find(label);
    if (at == std::string::npos) return false;
    char digits[kOffsetDigits + 1];
    std::snprintf(digits, sizeof digits, "%08lld", static_cast<long long>(offset));
    buffer.replace(at + std::char_traits<char>::length(label), kOffsetDigits, digits);
    return true;
}

}  // namespace

// Builds the whole page in memory and writes it in one go. False means no layout, an offset too
// large for the header, or a short write; in the first two cases the target has received nothing.
bool HTMLConverter2::WriteHTML(Editor::Layout* layout, CVFile& target, const std::u16string& path,
                               const std::u16string& name, bool clipboard) {
    if (!layout) return false;
    layout_ = layout;
    SetHTMLPictureFolder(path, name, clipboard);

    MemoryStream body;
    CVFile* const outer = stream_;
    // The block writers send their output to stream_, so it is pointed at the memory stream while
    // they run and put back right after; body must not stay there once this function ends.
    stream_ = &body;
    WriteHTMLBlocks(*layout, clipboard);
    stream_ = outer;

    int pageHeight = 0, pageGap = 0, top = 0, bottom = 0;
    layout->GetPageMetrics(&pageHeight, &pageGap, &top, &bottom);

    std::string buffer;
    // Three bytes are set aside for every two of the body, as one UTF-16 unit takes at most three
    // bytes in UTF-8; the 1000 is for the frame. This is only a hint, and the string still grows
    // if needed.
    buffer.reserve(1000 + static_cast<size_t>(body.Length()) / 2 * 3);
    Append(buffer, "\xEF\xBB\xBF");
    if (clipboard) {
        Append(buffer, "Version:0.9\r\n");
        for (const char* label : {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"}) {
            Append(buffer, label);
            Append(buffer, kPlaceholder);
            Append(buffer, "\r\n");
        }
        Append(buffer, "<!DOCTYPE>\r\n");
    }
    // Offsets count bytes from the start of the buffer, byte order mark included. For the
    // clipboard that is 3 + 13 + 84 + 12 = 112 here: the mark, the version line, the four label
    // lines and the doctype line.
    const int64_t startHtml = static_cast<int64_t>(buffer.size());
    Append(buffer, "<html><body>\r\n");
    if (clipboard) Append(buffer, "<!--StartFragment-->");
    const int64_t startFragment = static_cast<int64_t>(buffer.size());
    buffer += "<div style=\"padding-left:" + std::to_string(kLeftPadding) +
              "px; padding-top:" + std::to_string(top) +
              "px; padding-bottom:" + std::to_string(bottom) + "px\">";
    Append(buffer, "<span class=\"Unicode\"");
    if (rightToLeft_) Append(buffer, " dir=\"rtl\"");
    Append(buffer, ">");
    // The body goes in between the two measured offsets, already as UTF-8, so EndFragment counts
    // the converted bytes.
    WriteUTF8(body, buffer);
    Append(buffer, "</span></div>");
    const int64_t endFragment = static_cast<int64_t>(buffer.size());
    if (clipboard) Append(buffer, "<!--EndFragment-->");
    Append(buffer, "\r\n</body></html>");

    if (clipboard) {
        // Offsets that do not fit their digits would make the header lie: nothing is offered.
        const bool filled = FillOffset(buffer, "StartHTML:", startHtml) &&
                            FillOffset(buffer, "EndHTML:", static_cast<int64_t>(buffer.size())) &&
                            FillOffset(buffer, "StartFragment:", startFragment) &&
                            FillOffset(buffer, "EndFragment:", endFragment);
        if (!filled) return false;
    }
    const auto size = static_cast<int64_t>(buffer.size());
    return target.Write(buffer.data(), size) == size;
}

// Runs for the document itself and again for each table cell, so a table inside a cell is written
// by the same path. Blocks that are neither text nor table leave nothing in the output.
void HTMLConverter2::WriteHTMLBlocks(const Editor::Layout& layout, bool clipboard) {
    for (int i = 0; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (!block) continue;
        if (block->GetType() == Editor::kTextBlock) {
            WriteHTMLParagraph(static_cast<const Editor::Text&>(*block), clipboard);
        } else if (block->GetType() == Editor::kTableBlock) {
            WriteHTMLTable(static_cast<const Editor::Table&>(*block), clipboard);
        }
    }
}

void HTMLConverter2::WriteHTMLTable(const Editor::Table& table, bool clipboard) {
    std::u16string start = std::u16string(kHtmlLineBreak) + u"<table border";
    start += HtmlAttribute(u"height", table.GetHeight());
    start += HtmlAttribute(u"width", table.GetPixelWidth(nullptr));
    start += HtmlAttribute(u"rows", table.GetRowCount());
    start += HtmlAttribute(u"cols", table.GetColumnCount());
    start += HtmlAttribute(u"cellpadding", kTableCellPadding);
    start += u">";
    WriteString(start);

    const std::u16string cellStart = std::u16string(kHtmlLineBreak) + u"<td align=\"" +
                                     AlignmentName(table.GetAlignment(), 0) +
                                     u"\" valign=\"middle\">";
    const int columns = table.GetColumnCount();
    for (int row = 0; row < table.GetRowCount(); ++row) {
        WriteString(std::u16string(kHtmlLineBreak) + u"<tr>");
        for (int i = 0; i < columns; ++i) {
            // Right to left, the cells are written in mirrored order: of three columns, column 2
            // comes first and column 0 last.
            const int column = rightToLeft_ ? columns - 1 - i : i;
            WriteString(cellStart);
            // A position without a cell still gets its empty "td" pair, which keeps the later
            // cells of the row in their columns.
            if (const Editor::Layout* cell = table.GetCell(column, row)) {
                WriteHTMLBlocks(*cell, clipboard);
            }
            WriteString(u"</td>");
        }
        WriteString(u"</tr>");
    }
    WriteString(u"</table>");
}
