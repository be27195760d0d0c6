/*
 * Turns the calls a program would make to Word into a DocxContent tree in memory, which the class
 * can hand out or package. The interface objects nested in Parts hold no document state: each
 * refers back to the one DocxDocument and changes its content, current run format or cursor. The
 * cursor is a path of table cells, a block in the innermost cell and a position among that block's
 * inlines; the field, cell and whole-story flags decide what the next typing or move means.
 * AddTable, AddField and AddPicture put structure at the cursor, and text typed later lands
 * relative to it, so the order of calls shapes the result.
 */
#include "convert/DocxDocument.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/FileStream.h"
#include "platform/Utf16.h"

namespace {

constexpr int kTwipsPerPoint = 20;
// 240 twips, that is 12 points; kSingleLine is also 240, but counts 240ths of a line.
constexpr int kSpaceOpenedUp = 12 * kTwipsPerPoint;
constexpr int kSingleLine = 240;
// Word's limits of font sizes (half points) and of a table's rows and columns.
constexpr int kSmallestHalfPoints = 2;
constexpr int kLargestHalfPoints = 3276;
constexpr int kMostColumns = 63;
constexpr int kMostRows = 32767;
// An indent beyond this many points is none Word could show.
constexpr float kLargestIndent = 1584.0f;
constexpr int64_t kLargestPicture = int64_t{64} << 20;
// The "Symbol" face holds its characters at U+F000 and up.
constexpr char16_t kSymbolArea = 0xF000;

// Rounds to the nearest twip, so 2.5 points give 50. Clamping comes before the multiplication and
// keeps the result within 31680 either way; NaN and infinity become 0. Negative values pass, as an
// indent may hang to the left.
int Twips(float points) {
    if (!std::isfinite(points)) return 0;
    return static_cast<int>(
        std::lround(std::clamp(points, -kLargestIndent, kLargestIndent) * kTwipsPerPoint));
}

// The caller must make sure that at + 3 is inside the string. Each byte goes through uint8_t
// first, because a signed char of 0x80 or more would otherwise spread its sign over the higher
// bits.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return (uint32_t{static_cast<uint8_t>(bytes[at])} << 24) |
           (uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 8) |
           uint32_t{static_cast<uint8_t>(bytes[at + 3])};
}

}  // namespace

// The picture is written to only after every check has passed, so on false the caller's object is
// as it was.
bool ReadPngFile(const std::u16string& path, DocxPicture* picture) {
    FileStream file;
    if (file.Open(Utf16ToUtf8(path), FileStream::kRead) != 0) return false;
    const int64_t length = file.Length();
    if (length < 0 || length > kLargestPicture) return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(bytes.data(), length) != length) return false;
    // The signature, then the header chunk with the width and the height.
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the chunk's length and type (4 + 4), the width and the
    // height (4 + 4). The size test must stay first: the later compares and the reads at 16 and 20
    // rely on it.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    const uint32_t width = BigEndian32(bytes, 16);
    const uint32_t height = BigEndian32(bytes, 20);
    // The upper bound of 1048576 also makes the casts to int below lossless.
    if (width == 0 || height == 0 || width > (1u << 20) || height > (1u << 20)) return false;
    picture->png = std::move(bytes);
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    return true;
}

// One object for each automation interface, all bound to the same document. They live as long as
// the DocxDocument, so references handed out stay valid across AddDocument.
class DocxDocument::Parts {
public:
    explicit Parts(DocxDocument& d)
        : font(d), format(d), table(d), fields(d), selection(d), document(d) {}

    // The setters change the format for text typed afterwards; characters already in the document
    // keep the format index they were inserted with.
    class Font : public WordFont {
    public:
        explicit Font(DocxDocument& d) : d_(d) {}
        std::u16string GetName() override { return d_.format_.face; }
        void SetName(std::u16string_view name) override { d_.format_.face = name; }
        float GetSize() override { return static_cast<float>(d_.format_.halfPoints) / 2.0f; }
        void SetSize(float points) override {
            // Sizes are kept in half points: 10.5 becomes 21, and 0 is raised to 2, which is one
            // point. The clamp comes before the cast to int, which could not hold a huge value; a
            // size that is not finite becomes 12 points.
            const double half = std::isfinite(points) ? std::round(double{points} * 2.0) : 24.0;
            d_.format_.halfPoints =
                static_cast<int>(std::clamp<double>(half, kSmallestHalfPoints, kLargestHalfPoints));
        }
        int32_t GetBold() override { return d_.format_.bold ? 1 : 0; }
        void SetBold(int32_t bold) override { d_.format_.bold = bold != 0; }
        void SetItalic(int32_t italic) override { d_.format_.italic = italic != 0; }
        void SetUnderline(int32_t underline) override { d_.format_.underline = underline != 0; }
        void SetColor(COLORREF color) override { d_.format_.color = color & 0xFFFFFF; }

    private:
        DocxDocument& d_;
    };

    // Unlike the font, these settings act at once on the paragraph that holds the cursor. Later
    // paragraphs get them because TypeParagraph copies the format.
    class Format : public WordParagraphFormat {
    public:
        explicit Format(DocxDocument& d) : d_(d) {}
        void SetAlignment(int32_t alignment) override {
            d_.Paragraph().format.alignment = alignment >= 0 && alignment <= 2 ? alignment : 0;
        }
        void SetLeftIndent(float points) override {
            d_.Paragraph().format.leftIndent = Twips(points);
        }
        void SetRightIndent(float points) override {
            d_.Paragraph().format.rightIndent = Twips(points);
        }
        void CloseUp() override { d_.Paragraph().format.spaceBefore = 0; }
        void OpenUp() override { d_.Paragraph().format.spaceBefore = kSpaceOpenedUp; }
        void Space1() override { d_.Paragraph().format.lineSpacing = kSingleLine; }
        void Space15() override { d_.Paragraph().format.lineSpacing = kSingleLine * 3 / 2; }
        void Space2() override { d_.Paragraph().format.lineSpacing = kSingleLine * 2; }

    private:
        DocxDocument& d_;
    };

    // The last table added, with its borders.
    class Table : public WordTable, public WordBorders {
    public:
        explicit Table(DocxDocument& d) : d_(d) {}
        WordBorders& Borders() override { return *this; }
        void PutBorders() override {}
        void SetInsideLineStyle(int32_t style) override { Target().insideLine = style; }
        void SetOutsideLineStyle(int32_t style) override { Target().outsideLine = style; }
        void SetTopPadding(float points) override { Target().topPadding = Points(points); }
        void SetBottomPadding(float points) override { Target().bottomPadding = Points(points); }
        void SetLeftPadding(float points) override { Target().leftPadding = Points(points); }
        void SetRightPadding(float points) override { Target().rightPadding = Points(points); }
        void AutoFitBehavior(int32_t) override {}
        void AutoFitColumns() override {}

    private:
        // The pointer stays good while blocks are inserted or moved, since the table itself is on
        // the heap. Leaving the table does not clear it, so borders and padding can still be set
        // afterwards.
        DocxTable& Target() {
            if (!d_.lastTable_) throw WordAutomationFailure("no table");
            return *d_.lastTable_;
        }
        static float Points(float points) {
            return std::isfinite(points) ? std::clamp(points, 0.0f, kLargestIndent) : 0.0f;
        }
        DocxDocument& d_;
    };

    class Fields : public WordFields {
    public:
        explicit Fields(DocxDocument& d) : d_(d) {}
        void Add() override { d_.AddField(); }
        // Ends typing into the code but leaves the cursor on the field; the next typing or move
        // right steps past it. Without an open field it changes nothing.
        int32_t Update() override {
            if (d_.fieldOpen_) {
                d_.fieldOpen_ = false;
                d_.insideField_ = true;
            }
            return 0;
        }

    private:
        DocxDocument& d_;
    };

    class Selection : public WordSelection {
    public:
        explicit Selection(DocxDocument& d) : d_(d) {}
        WordFont& Font() override { return d_.parts_->font; }
        WordParagraphFormat& ParagraphFormat() override { return d_.parts_->format; }
        void PutParagraphFormat() override {}
        void SetLanguageID(int32_t language) override { d_.format_.language = language; }
        WordTable& AddTable(int32_t rows, int32_t columns) override {
            d_.AddTable(rows, columns);
            return d_.parts_->table;
        }
        WordFields& Fields() override { return d_.parts_->fields; }
        void AddPicture(const std::u16string& path) override { d_.AddPicture(path); }
        void TypeText(std::u16string_view text) override { d_.TypeText(text); }
        void TypeParagraph() override { d_.TypeParagraph(); }
        void TypeBackspace() override { d_.TypeBackspace(); }
        // Only sets a flag. The cursor keeps its place until a later call collapses the selection
        // or drops it.
        void WholeStory() override { d_.wholeStory_ = true; }
        void MoveLeft() override { d_.MoveLeft(); }
        void MoveRight() override { d_.MoveRight(); }
        void RtlRun() override { d_.format_.rightToLeft = true; }
        void LtrRun() override { d_.format_.rightToLeft = false; }
        void RtlPara() override { d_.RightToLeftParagraphs(); }
        void ItalicRun() override { d_.format_.italic = !d_.format_.italic; }

    private:
        DocxDocument& d_;
    };

    class Document : public WordDocument {
    public:
        explicit Document(DocxDocument& d) : d_(d) {}
        float GetPageWidth() override {
            // The default width of 11906 twips gives 595.3 points.
            return static_cast<float>(d_.content_.pageWidth) / kTwipsPerPoint;
        }
        void Close() override { d_.closed_ = true; }
        void UndoClear() override {}
        void Activate() override {}

    private:
        DocxDocument& d_;
    };

    Font font;
    Format format;
    Table table;
    Fields fields;
    Selection selection;
    Document document;
};

// The parts are built before the cursor and the run format exist, so their constructors may only
// store the reference.
DocxDocument::DocxDocument() : parts_(std::make_unique<Parts>(*this)) {
    // Paragraph() indexes without a check, so the body must hold a paragraph from the start.
    content_.body.emplace_back();
}

DocxDocument::~DocxDocument() = default;

// Starts over in the same object. The table pointer has to be cleared too, because replacing the
// content destroys the table it points to.
WordDocument& DocxDocument::AddDocument() {
    content_ = DocxContent();
    content_.body.emplace_back();
    cursor_ = Cursor();
    format_ = DocxRunFormat();
    lastTable_ = nullptr;
    fieldOpen_ = insideField_ = cellSelected_ = wholeStory_ = shown_ = closed_ = false;
    return parts_->document;
}

WordSelection& DocxDocument::Selection() {
    return parts_->selection;
}

void DocxDocument::SetVisible(bool visible) {
    shown_ = visible;
}

int32_t DocxDocument::Keyboard(int32_t language) {
    return language;
}

// Walks from the body through the nested cells. With the path {2, 1}, {0, 3}, depth 0 gives the
// table in body block 2, and depth 1 the table in block 0 of that table's cell 1. The path must
// have more than depth steps.
DocxTable& DocxDocument::TableAt(const std::vector<TableStep>& path, size_t depth) {
    std::vector<DocxBlock>* blocks = &content_.body;
    DocxTable* table = nullptr;
    for (size_t i = 0; i <= depth; ++i) {
        table = (*blocks)[static_cast<size_t>(path[i].tableBlock)].table.get();
        blocks = &table->cells[static_cast<size_t>(path[i].cell)];
    }
    return *table;
}

std::vector<DocxBlock>& DocxDocument::Blocks() {
    if (cursor_.path.empty()) return content_.body;
    const TableStep& last = cursor_.path.back();
    return TableAt(cursor_.path, cursor_.path.size() - 1).cells[static_cast<size_t>(last.cell)];
}

// The cursor's block must be a paragraph and not a table; the moves and edits below keep to that.
// The reference dies when a block is inserted into or erased from the same list.
DocxParagraph& DocxDocument::Paragraph() {
    return Blocks()[static_cast<size_t>(cursor_.block)].paragraph;
}

int32_t DocxDocument::FormatIndex() {
    // Runs mostly take the format of the run before them.
    std::vector<DocxRunFormat>& formats = content_.formats;
    for (size_t i = formats.size(); i-- > 0;) {
        if (formats[i] == format_) return static_cast<int32_t>(i);
        // Looks at no more than the 17 newest entries, which bounds the cost for each call. An
        // older equal format is added again, so different indexes may stand for equal formats.
        if (formats.size() - i > 16) break;
    }
    formats.push_back(format_);
    return static_cast<int32_t>(formats.size() - 1);
}

// In both field states the position is the index of the field's own inline, so one step puts the
// cursor after it.
void DocxDocument::LeaveField() {
    if (fieldOpen_ || insideField_) ++cursor_.position;
    fieldOpen_ = insideField_ = false;
}

void DocxDocument::Insert(DocxInline item) {
    std::vector<DocxInline>& inlines = Paragraph().inlines;
    inlines.insert(inlines.begin() + cursor_.position, item);
    ++cursor_.position;
}

void DocxDocument::TypeText(std::u16string_view text) {
    cellSelected_ = false;
    // Comes before the test for empty text, so typing nothing still collapses the selection to the
    // story's end.
    if (wholeStory_) MoveRight();
    if (text.empty()) return;
    const int32_t format = FormatIndex();
    std::u16string typed(text);
    if (format_.face == u"Symbol") {
        for (char16_t& c : typed) {
            // The letter a (0x61) becomes 0xF061. Codes from 0x100 up are left alone, so text
            // already in that area is not shifted twice.
            if (c < 0x100) c = static_cast<char16_t>(kSymbolArea + c);
        }
    }
    if (fieldOpen_) {
        const auto at = static_cast<size_t>(cursor_.position);
        std::vector<DocxField::Piece>& code =
            content_.fields[static_cast<size_t>(Paragraph().inlines[at].item)].code;
        // Text goes on in the last piece while the format index is the same; a change of format
        // starts a new piece.
        if (code.empty() || code.back().format != format) code.push_back({format, u""});
        code.back().text += typed;
        return;
    }
    LeaveField();
    // One inline for each UTF-16 unit, which is also what the cursor's position counts.
    for (char16_t c : typed) Insert({DocxInline::kCharacter, c, format, 0});
}

// Splits at the cursor: "abcd" at position 2 becomes "ab" and "cd", both with the same paragraph
// format, and the cursor goes to the start of "cd".
void DocxDocument::TypeParagraph() {
    cellSelected_ = false;
    wholeStory_ = false;
    LeaveField();
    std::vector<DocxBlock>& blocks = Blocks();
    DocxBlock next;
    DocxParagraph& current = blocks[static_cast<size_t>(cursor_.block)].paragraph;
    next.paragraph.format = current.format;
    const auto split = current.inlines.begin() + cursor_.position;
    next.paragraph.inlines.assign(split, current.inlines.end());
    current.inlines.erase(split, current.inlines.end());
    // May reallocate the blocks and leave current dangling, so everything needed from it is taken
    // before.
    blocks.insert(blocks.begin() + cursor_.block + 1, std::move(next));
    ++cursor_.block;
    cursor_.position = 0;
}

void DocxDocument::TypeBackspace() {
    cellSelected_ = false;
    wholeStory_ = false;
    // Steps over a field first, so that the backspace removes the field as a single item.
    LeaveField();
    std::vector<DocxBlock>& blocks = Blocks();
    if (cursor_.position > 0) {
        std::vector<DocxInline>& inlines = Paragraph().inlines;
        // Only the inline goes. A field or picture keeps its entry in the content's lists, so the
        // indexes held by other inlines stay right.
        inlines.erase(inlines.begin() + cursor_.position - 1);
        --cursor_.position;
        return;
    }
    // At a paragraph's start the paragraph joins the one before it; before a table, nothing.
    if (cursor_.block == 0 || blocks[static_cast<size_t>(cursor_.block - 1)].table) return;
    DocxParagraph& previous = blocks[static_cast<size_t>(cursor_.block - 1)].paragraph;
    DocxParagraph& current = Paragraph();
    // Taken before the insert, as it marks the seam: "ab" joined by "cd" leaves the cursor at 2.
    // The joined paragraph keeps the format of the earlier one.
    const int joined = static_cast<int>(previous.inlines.size());
    previous.inlines.insert(previous.inlines.end(), current.inlines.begin(), current.inlines.end());
    blocks.erase(blocks.begin() + cursor_.block);
    --cursor_.block;
    cursor_.position = joined;
}

void DocxDocument::MoveLeft() {
    cellSelected_ = false;
    if (wholeStory_) {
        wholeStory_ = false;
        cursor_ = Cursor();
        return;
    }
    // The position already names the field, so clearing the flags is enough to stand just before
    // it.
    if (fieldOpen_ || insideField_) {
        fieldOpen_ = insideField_ = false;
        return;
    }
    if (cursor_.position > 0) {
        --cursor_.position;
        return;
    }
    std::vector<DocxBlock>& blocks = Blocks();
    // At the start of a cell, or right after a table, the cursor stays where it is; a move left
    // does not cross a cell's edge.
    if (cursor_.block > 0 && !blocks[static_cast<size_t>(cursor_.block - 1)].table) {
        --cursor_.block;
        cursor_.position = static_cast<int>(Paragraph().inlines.size());
    }
}

// The states are tested in order and each call uses up one. In a new table of one row and two
// columns, the first move enters the second cell, the next collapses its selection and the third
// leaves the table. Typing in the second cell clears the selection and saves a move.
void DocxDocument::MoveRight() {
    if (wholeStory_) {
        // The selection collapses to the story's end.
        wholeStory_ = false;
        cursor_ = Cursor();
        cursor_.block = static_cast<int>(content_.body.size()) - 1;
        cursor_.position = static_cast<int>(Paragraph().inlines.size());
        return;
    }
    if (cellSelected_) {
        cellSelected_ = false;
        return;
    }
    if (fieldOpen_ || insideField_) {
        LeaveField();
        return;
    }
    std::vector<DocxBlock>& blocks = Blocks();
    if (cursor_.position < static_cast<int>(Paragraph().inlines.size())) {
        ++cursor_.position;
        return;
    }
    // Over the paragraph mark, past a table to the paragraph that follows it.
    for (int next = cursor_.block + 1; next < static_cast<int>(blocks.size()); ++next) {
        if (!blocks[static_cast<size_t>(next)].table) {
            cursor_.block = next;
            cursor_.position = 0;
            return;
        }
    }
    if (cursor_.path.empty()) return;
    TableStep& step = cursor_.path.back();
    const DocxTable& table = TableAt(cursor_.path, cursor_.path.size() - 1);
    // Cells are stored row by row, so in a table of three columns cell 2, the end of the first
    // row, is followed by cell 3, the start of the second.
    if (step.cell + 1 < static_cast<int>(table.cells.size())) {
        ++step.cell;
        cellSelected_ = true;
        cursor_.block = 0;
        cursor_.position = 0;
        return;
    }
    // Read before pop_back, which destroys the step. The block after a table is a paragraph
    // because AddTable inserts the table in front of one.
    const int after = step.tableBlock + 1;
    cursor_.path.pop_back();
    cursor_.block = after;
    cursor_.position = 0;
}

void DocxDocument::RightToLeftParagraphs() {
    if (!wholeStory_) {
        Paragraph().format.rightToLeft = true;
        return;
    }
    // The lambda is handed itself as a parameter so that it can recurse into the cells of nested
    // tables.
    const auto mark = [](auto& self, std::vector<DocxBlock>& blocks) -> void {
        for (DocxBlock& block : blocks) {
            block.paragraph.format.rightToLeft = true;
            if (!block.table) continue;
            for (std::vector<DocxBlock>& cell : block.table->cells) self(self, cell);
        }
    };
    mark(mark, content_.body);
}

DocxTable& DocxDocument::AddTable(int32_t rows, int32_t columns) {
    // Checked before anything changes, so a refused size leaves the document and the cursor alone.
    if (rows <= 0 || columns <= 0 || rows > kMostRows || columns > kMostColumns) {
        throw WordAutomationFailure("table size out of range");
    }
    cellSelected_ = false;
    wholeStory_ = false;
    LeaveField();
    std::vector<DocxBlock>& blocks = Blocks();
    DocxParagraph& current = Paragraph();
    // A copy, since TypeParagraph below may move the blocks and invalidate current.
    const DocxParagraphFormat format = current.format;
    int at = cursor_.block;
    // A table goes before an empty paragraph; a paragraph with text is split around it, and so
    // is one right after a table, as two tables that touch are one.
    const bool afterTable = at > 0 && blocks[static_cast<size_t>(at - 1)].table;
    if (!current.inlines.empty() || afterTable) {
        // With the cursor between "ab" and "cd", the table ends up between the two paragraphs.
        // Right after a table, the split leaves an empty paragraph to keep the tables apart.
        TypeParagraph();
        at = cursor_.block;
    }
    auto table = std::make_unique<DocxTable>();
    table->rows = rows;
    table->columns = columns;
    table->cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    // Gives each cell the paragraph that the cursor needs on entering it, formatted like the one
    // where the table was added.
    for (std::vector<DocxBlock>& cell : table->cells) {
        cell.emplace_back();
        cell.back().paragraph.format = format;
    }
    lastTable_ = table.get();
    DocxBlock block;
    block.table = std::move(table);
    blocks.insert(blocks.begin() + at, std::move(block));
    // The cursor enters the first cell without selecting it, so the first move right from there
    // goes straight on to the next cell.
    cursor_.path.push_back({at, 0});
    cursor_.block = 0;
    cursor_.position = 0;
    return *lastTable_;
}

void DocxDocument::AddField() {
    cellSelected_ = false;
    wholeStory_ = false;
    LeaveField();
    content_.fields.emplace_back();
    Insert(
        {DocxInline::kField, 0, FormatIndex(), static_cast<int32_t>(content_.fields.size() - 1)});
    // Typing goes into the new field's code.
    --cursor_.position;
    fieldOpen_ = true;
}

void DocxDocument::AddPicture(const std::u16string& path) {
    DocxPicture picture;
    // Read before any state changes, so a picture that fails leaves the document as it was, an
    // open field included.
    if (!ReadPngFile(path, &picture)) throw WordAutomationFailure("cannot read picture");
    cellSelected_ = false;
    wholeStory_ = false;
    LeaveField();
    content_.pictures.push_back(std::move(picture));
    Insert({DocxInline::kPicture, 0, FormatIndex(),
            static_cast<int32_t>(content_.pictures.size() - 1)});
}
