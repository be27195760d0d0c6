#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/LatexCharacters.h"
#include "formula/interface/MEObjectParameter.h"
#include "platform/WinTypes.h"

class CVFile;
class MEAbs;
class MEArrow;
class MEBigOperator;
class MEBrackets;
class MECellArray;
class MEDefFunc;
class MEFraction;
class MEIndex;
class MELimit;
class MELines;
class MELogarithm;
class MEMatrix;
class MENRoot;
class MENamedFunction;
class MEObject;
class MEPower;
class MEPowerIndex;
class MERoot;
class MESequence;
class MESpecLogarithm;
class MESymbol;
class MESystem;
class METrigFunc;
class MEUpDownSequence;
class MEVector;
struct TeXCommand;
class TeXCommandTable;
struct TeXDelimiter;
enum class TeXFrame : int;
class TeXPendingEdits;

namespace Editor {
class ExtObject;
class FormulaObject;
class Layout;
class Table;
class Text;
struct TextStyle;
}  // namespace Editor

// The one object through which the editor reads and writes every foreign format: HTML with
// MathML, LaTeX documents, TeX formulas, HTML and LaTeX files and plain text for the clipboard.
// The readers and writers are its members (each in its own source file) and share its fields as
// the working state of the conversion that runs. Not synchronised: one conversion at a time.
class HTMLConverter2 {
public:
    static constexpr int kFunctionNameCount = 14;
    using FunctionNames = std::array<std::u16string, kFunctionNameCount>;

    // One attribute of an HTML tag, or one option or argument of a LaTeX command.
    struct Param {
        std::u16string name;
        std::u16string value;
    };

    // Where the MathML reader stands inside a formula.
    struct MathMLData {
        struct MathMLObj {
            std::u16string name;
            int32_t childCount = 0;
            // A table that is no system is a matrix: the rows and columns it has grown to, the
            // cells begun in the current row, and the column of the cell the caret is in.
            bool matrix = false;
            int32_t rows = 0;
            int32_t columns = 1;
            int32_t cells = 0;
            int32_t column = 0;
        };
        bool insideMath = false;
        // The last character above U+0020 seen inside the formula.
        char16_t lastChar = 0;
        int32_t barCount = 0;
        std::vector<MathMLObj> elements;
    };

    // Where the HTML reader stands inside a table.
    struct TableState {
        bool inside = false;
        int32_t rowCount = 0;
        int32_t columnCount = 0;
        int32_t row = 0;
        int32_t column = 0;
        // Written by the editor's own HTML writer: a table of any size is content.
        bool ownTable = false;
    };

    // functionNames: the names the TeX parser gives the named-function elements, entry i for
    // element type 17 + i; copied.
    HTMLConverter2(const FunctionNames& functionNames, bool rightToLeft, std::u16string language);

    HTMLConverter2(const HTMLConverter2&) = delete;
    HTMLConverter2& operator=(const HTMLConverter2&) = delete;

    // Stream operations shared by the readers and writers.

    // Rewinds the current stream and forgets where the last reading pass stood.
    void ResetState();
    // The text's UTF-16 units, low byte first, no terminator.
    void WriteString(std::u16string_view text);
    static void WriteWideString(CVFile& stream, std::u16string_view text);
    // The low byte of each unit.
    static void WriteNarrowString(CVFile& stream, std::u16string_view text);
    // "$", the text, "$".
    void WriteInlineMath(std::u16string_view text);
    // Appends the UTF-8 form of every whole UTF-16 unit of the source (from its start) to the
    // buffer; a high surrogate followed by a low one becomes one four-byte sequence.
    static void WriteUTF8(CVFile& source, std::string& buffer);
    // Appends the UTF-16 form of a block of UTF-8 bytes to the target.
    static void DecodeUTF8(const uint8_t* bytes, int64_t count, CVFile& target);
    // Deletes count bytes at position; leaves the stream as it is when the position is 0, nothing
    // follows it, or more than a million bytes follow it.
    static void RemoveFileRange(CVFile& stream, int64_t position, int64_t count);

    // --- TeX formula parser: the TeX text of one formula becomes elements at the caret of the
    // layout, built only through the layout's caret and typing calls, as a user would build them.
    // The modes of a pass over the text:
    // elements are inserted and characters typed;
    static constexpr int kTeXBuild = 0;
    // nothing is built or changed, and the pass ends after one item;
    static constexpr int kTeXOneItem = 1;
    // nothing is built, and every construct overwrites the text it consumed with '*' (on copies,
    // to hide nested constructs from searches);
    static constexpr int kTeXBlank = 2;
    // nothing is built, and the text is normalised in place for the build pass;
    static constexpr int kTeXPrepare = 3;
    // nothing is built or changed: the nested passes of a one-item pass, which measure extents.
    static constexpr int kTeXMeasure = 4;

    // Why the last pass stopped short of what the text asked for, beyond a construct's failure:
    // a row of the formula was full, and the rest of the text found no room.
    enum class TeXFault { kNone, kTooLong, kTooDeep, kOverBudget, kRowFull };

    // An argument or operand: its text and where it starts and ends in the text it was read from.
    struct TeXArgument {
        std::u16string text;
        int32_t start = 0;
        int32_t end = 0;
    };

    // Where the argument at a position lies: nothing but blanks, a group (the contents between
    // the braces), or one item, whose end only parsing it tells. Positions are absolute.
    struct TeXArgumentSpan {
        enum Kind { kNothing, kGroup, kItem };
        Kind kind = kNothing;
        int32_t contentStart = 0;
        int32_t contentEnd = 0;
        // Past the closing brace of a group; for nothing the position itself.
        int32_t end = 0;
        bool IsEmpty() const {
            return kind == kNothing || (kind == kGroup && contentStart == contentEnd);
        }
    };

    using TeXConstruct = int (HTMLConverter2::*)(std::u16string& source, int32_t& position,
                                                 int mode, int code);

    // The layout that formulas are built in outside a reading pass.
    void SetTargetLayout(Editor::Layout* layout) { layout_ = layout; }
    // Inserts a formula object at the caret, builds it from the TeX text (a prepare pass, then
    // the build pass) and leaves it. A formula that does not read whole is noted as an omission
    // of the reading.
    void InsertTeXFormula(std::u16string_view tex);
    // The same as a formula with its equation number, the number given as its text.
    void InsertNumberedTeXFormula(std::u16string_view tex, std::u16string_view number);
    // 1 success, 0 failure; what failed stays built.
    int ParseTeX(std::u16string& source, int32_t& position, int mode);
    // ParseTeX from the position; in the blank mode a successful parse overwrites what it read.
    int ParseAndBlank(std::u16string& source, int32_t& position, int mode);
    // A single-symbol command at the position, or else the one character there.
    int ParseTeXSymbol(std::u16string& source, int32_t& position, int mode);
    TeXArgument ReadTeXArgument(std::u16string_view text);
    TeXArgument FindOperandEnd(std::u16string_view text);
    // Forward: past the spacing at the position. Backward: the position, a length, loses the
    // spacing that ends the text before it.
    static void SkipTeXSpacing(std::u16string_view text, int32_t& position, bool forward);
    static void StripBigModifiers(std::u16string& source, int32_t& position, int mode);
    // "a \over b" and "a \choose b" at the top level of the text, and a leading "\rm".
    void RewriteInfix(std::u16string& text);
    // Inserts the element (a symbol is typed), first a formula object when the caret is in none.
    void InsertMEObject(MEObjectParameter request);
    // Overwrites up to count characters from start with '*', keeping the length.
    static void BlankOutRange(std::u16string& text, int32_t start, int32_t count);
    TeXFault LastTeXFault() const { return texFault_; }

    // The argument protocol of the construct parsers. An argument is found first (a required one
    // fails the construct when empty), then read into the slot at the caret: a group's contents
    // are parsed as a text of their own (in the prepare mode rewritten first when asked and put
    // back into the source), an item is parsed once, in place. The position ends past it.
    TeXArgumentSpan FindTeXArgument(std::u16string_view source, int32_t position);
    int FillTeXArgument(std::u16string& source, int32_t& position, int mode,
                        const TeXArgumentSpan& span, bool rewrite);
    // The items from the position up to the first that begins with an operator, a relation or an
    // ending keyword, read into the slot at the caret; may be empty.
    int FillTeXOperand(std::u16string& source, int32_t& position, int mode, bool rewrite);
    // The group that an operand opening with a brace is; nothing for any other operand.
    TeXArgumentSpan FindGroupOperand(std::u16string_view source, int32_t position);
    // Where the operand at the position ends, without building or changing anything.
    int32_t MeasureTeXOperand(std::u16string& source, int32_t position);
    // Parses a text of its own into the slot at the caret; in the prepare mode the source's
    // [start, end) is that text, rewritten first when asked and replaced by its prepared form
    // (end is where that ends as the parse reads on).
    int FillTeXText(std::u16string& source, int32_t start, int32_t& end, int mode, bool rewrite);
    // Typing and caret steps of the build mode.
    void TypeTeXChar(char16_t ch);
    void InsertTeXSymbol(char16_t ch, int style);
    enum class TeXStep { kRight, kLeft, kUp, kDown };
    void StepTeXCaret(TeXStep step, int count = 1);

    // The working state, for the readers' and writers' tests.
    const FunctionNames& functionNames() const { return functionNames_; }
    bool rightToLeft() const { return rightToLeft_; }
    const std::u16string& language() const { return language_; }
    bool atLineStart() const { return atLineStart_; }

    // --- LaTeX writer, formula level: TeX text of formula elements appended to the current
    // stream (LatexFormulaWriter.cpp and the LatexFormula*.cpp files of each construct family).
    // " $", the root row, "$ "; nothing at all for a formula that writes nothing, which "$$"
    // would turn into display math.
    void WriteTeXFormula(const Editor::FormulaObject& formula);
    // The children in order, each by its type code.
    void WriteTeXSequence(const MESequence& row);
    // The formula's TeX alone, as the body-only form writes it (for HTML, which carries it).
    std::u16string FormulaTeX(const Editor::FormulaObject& formula);
    void WriteTeXFraction(const MEFraction& fraction);
    void WriteTeXPower(const MEPower& power);
    void WriteTeXIndex(const MEIndex& index);
    void WriteTeXPowerIndex(const MEPowerIndex& scripts);
    void WriteTeXRoot(const MERoot& root);
    void WriteTeXNRoot(const MENRoot& root);
    void WriteTeXBrackets(const MEBrackets& brackets);
    void WriteTeXAbs(const MEAbs& abs);
    void WriteTeXSystem(const MESystem& system);
    void WriteTeXMatrix(const MEMatrix& matrix);
    void WriteTeXSymbol(const MESymbol& symbol);
    void WriteTeXLogarithm(const MELogarithm& logarithm);
    void WriteTeXSpecLogarithm(const MESpecLogarithm& logarithm);
    void WriteTeXTrigFunction(const METrigFunc& function);
    void WriteTeXUserFunction(const MEDefFunc& function);
    void WriteTeXLimit(const MELimit& limit);
    void WriteTeXSum(const MEBigOperator& sum);
    void WriteTeXBigOperator(const MEBigOperator& op);
    void WriteTeXIntegral(const MEBigOperator& integral);
    void WriteTeXVector(const MEVector& vector);
    void WriteTeXArrow(const MEArrow& arrow);
    void WriteTeXUpDownSequence(const MEUpDownSequence& stacked);
    void WriteTeXLines(const MELines& lines);
    // The dialect the last LaTeX export set: 1 LaTeX document, 2 "\document" form, 0 body only.
    int32_t texDialect() const { return texDialect_; }
    void SetTeXDialect(int32_t dialect) { texDialect_ = dialect; }
    // The stream the writers append to; not owned.
    void SetStream(CVFile* stream) { stream_ = stream; }
    // The preamble lines that define the commands of our own that the written TeX used, each
    // once, in the order first used.
    const std::vector<std::u16string_view>& texDefinitions() const { return texDefinitions_; }

    // --- LaTeX writer, document level (LatexDocumentWriter.cpp, LatexPictureFiles.cpp).
    // The document as a LaTeX file in the flavour of the export kind: 3 a LaTeX document with
    // its preamble, 4 the "\document" form, any other the body alone; UTF-8 with CR LF line
    // ends. path is the full path of the file, beside which pictures are written as JPEG files;
    // name is not used. False when the target took fewer bytes than it was given.
    bool WriteTeX(Editor::Layout& source, CVFile& target, uint8_t kind, const std::u16string& path,
                  const std::u16string& name);
    void WriteTeXBlocks(const Editor::Layout& layout);
    void WriteTeXTable(const Editor::Table& table);
    void WriteTeXParagraph(const Editor::Text& text);
    void WriteTeXObject(Editor::ExtObject& object);
    // The session's name, which the names of exported pictures begin with.
    void SetSessionName(std::u16string name) { sessionName_ = std::move(name); }

    // --- Plain-text writer (TextWriter.cpp): the layout as UTF-16 text with CR LF line ends,
    // formulas as TeX between " $" and "$ ", a placeholder for every other object, and one
    // unit 0 at the end, as the clipboard takes it.
    void WriteText(Editor::Layout& layout, CVFile& stream);
    void WriteTextBlocks(const Editor::Layout& layout);
    // Each cell on a line of its own, in storage order, and a line end after the table.
    void WriteTextTable(const Editor::Table& table);
    void WriteTextParagraph(const Editor::Text& text);
    void WriteTextObject(const Editor::ExtObject& object);

private:
    // --- LaTeX writer, formula level: shared pieces.
    // "{", the row, "}".
    void WriteTeXGroup(const MESequence& row);
    // The exponent of a power: "^{row}", or the row alone when it holds only primes.
    void WriteTeXExponent(const MESequence& exponent);
    // "\limits", the limits and the operand that the style shows.
    void WriteTeXBigOperatorTail(const MEBigOperator& op);
    // Rows of a system or of lines: " {row} " each, "\\" between them; as an array of one
    // column, or bare.
    void WriteTeXRows(const MECellArray& rows, bool asArray);
    // An ordinary character of a formula, escaped where TeX gives it a meaning of its own, in
    // the command or text a formula takes it in where it is no ASCII character.
    void WriteTeXCharacter(char32_t code);
    // "\operatorname{name}", the name escaped.
    void WriteTeXOperatorName(std::u16string_view name);
    // The exponent of a function name, when it holds anything.
    void WriteTeXFunctionExponent(const MENamedFunction& function);
    // Writes a command of our own and remembers the preamble line that defines it; where no
    // preamble is written, the standard form instead.
    void WriteTeXOwnCommand(std::u16string_view command, std::u16string_view definition,
                            std::u16string_view standard);
    // --- LaTeX writer, document level: shared pieces.
    // A character of text, escaped where LaTeX gives it a meaning, in a command where the font
    // encoding lacks it.
    void WriteTeXTextCharacter(char32_t code);
    // The frame before and after the body, one byte a character, CR LF after each line.
    bool WriteTeXFrameBefore(CVFile& target);
    bool WriteTeXFrameAfter(CVFile& target);
    // A new picture file beside the LaTeX file, created empty so that no file of that name is
    // overwritten; its name, or empty when the session has no picture number left.
    std::u16string ReserveTeXPicture();

    FunctionNames functionNames_;
    bool rightToLeft_ = false;
    std::u16string language_;
    // The conversion that runs; neither is owned.
    CVFile* stream_ = nullptr;
    Editor::Layout* layout_ = nullptr;
    int32_t readPosition_ = 0;
    int32_t sourceLength_ = 0;
    // Exported pictures: the folder as "src" attributes carry it, and where the files go.
    std::u16string pictureFolderName_;
    std::u16string pictureFolderPath_;
    // The clipboard HTML's "SourceURL": the base of relative picture addresses.
    std::u16string sourceAddress_;
    // Fonts and colours are set by every user before they are read.
    LOGFONTW textFont_;
    COLORREF textColor_ = 0;
    LOGFONTW formulaFont_;
    COLORREF formulaColor_ = 0;
    bool rightToLeftSeen_ = false;
    bool atLineStart_ = true;
    bool insideParagraph_ = false;
    bool documentBegun_ = false;
    MathMLData mathML_;
    TableState table_;
    std::u16string title_;
    std::u16string author_;
    std::u16string thanks_;
    // Set by the LaTeX writer: 1 LaTeX document, 2 "\document" form, 0 body only.
    int32_t texDialect_ = 0;
    // The encoding of the LaTeX document being read: 0 the ANSI code page, 2 UTF-8.
    int32_t texEncoding_ = 0;

    // --- LaTeX writer state.
    std::vector<std::u16string_view> texDefinitions_;
    // What the characters written so far ask of the preamble.
    latexchars::Needs texNeeds_;
    std::u16string sessionName_;
    // The folder of the LaTeX file being written, with its closing '/' (empty: the working
    // folder, where a bare file name lies).
    std::u16string texPictureFolder_;

    // --- HTML writer.
public:
    // Writes the layout as one UTF-8 HTML document to the target in one write. For a file, path
    // and name are the HTML file's full path and file name; its pictures go to the folder
    // "<name without extension>_files" beside it. For the clipboard both are empty, the
    // document carries the clipboard's header with byte offsets, and its pictures go where
    // SetClipboardPicturePrefix says. Writes nothing when the layout is null. True when the
    // whole document reached the target.
    bool WriteHTML(Editor::Layout* layout, CVFile& target, const std::u16string& path,
                   const std::u16string& name, bool clipboard);
    // The folder and the file-name prefix of the clipboard's pictures, as one text: a picture
    // is the prefix, its number and ".jpg".
    void SetClipboardPicturePrefix(std::u16string prefix) {
        clipboardPicturePrefix_ = std::move(prefix);
    }

private:
    // Where one picture goes and how the document refers to it.
    struct HtmlPicture {
        std::u16string path;
        std::u16string source;
    };
    void SetHTMLPictureFolder(const std::u16string& path, const std::u16string& name,
                              bool clipboard);
    void WriteHTMLBlocks(const Editor::Layout& layout, bool clipboard);
    void WriteHTMLTable(const Editor::Table& table, bool clipboard);
    void WriteHTMLParagraph(const Editor::Text& text, bool clipboard);
    static void WriteHTMLFontRun(const Editor::TextStyle& style, std::u16string* opening,
                                 std::u16string* closing);
    void WriteHTMLObject(Editor::ExtObject& object, bool clipboard);
    void WriteHTMLImageCell(Editor::ExtObject& formula, int numberStyle, bool clipboard,
                            const HtmlPicture& picture);
    // The next picture's file and reference; false when its folder cannot be made or no picture
    // number is left.
    bool NextHTMLPicture(HtmlPicture* picture);
    // The object rendered as a JPEG file and its "img" element; nothing when the file could not
    // be written. A formula stands on the base line by its descent, and carries its TeX. The
    // clipboard's pictures are carried in the element itself, their files removed.
    void WriteHTMLImage(Editor::ExtObject& object, const HtmlPicture& picture, bool withDescent,
                        bool clipboard);

    // File names of the pictures of the clipboard form: folder and prefix.
    std::u16string clipboardPicturePrefix_;
    // The file names of pictures take the folder's prefix (empty for a file's "_files" folder).
    std::u16string pictureNamePrefix_;

    // --- HTML reader (HtmlReader*.cpp) and MathML reader (MathmlReader*.cpp): HTML with MathML
    // becomes content at the layout's caret, built only through its editing calls, as typed.
public:
    // Reads HTML (UTF-16 units, low byte first) into the layout: with fragment set, between the
    // clipboard's fragment markers first; else, or when those do not read, the body; else the
    // whole text as a document without a body, as programs on this desktop offer it. 1 when
    // content was read, 0 when no section could be. Pictures are kept under the prefix that
    // SetClipboardPicturePrefix gave; with none, no picture is read.
    int ReadHTML(CVFile& source, Editor::Layout& layout, bool fragment);
    // The value as a colour 0xAARRGGBB: "#" and six or eight hexadecimal digits, or one of the
    // 140 colour names; false when it is neither.
    static bool ParseColor(std::u16string_view value, uint32_t* color);
    // The character a named or numeric character reference (the text between "&" and ";")
    // stands for: one code point, 0 when it names none.
    static char32_t DecodeEntity(std::u16string_view name);

private:
    int ReadHTMLSection(int pass, std::u16string_view startTag, std::u16string_view endTag);
    void ReadClipboardHeader();
    int ReadSection(int pass, std::u16string_view startTag, std::u16string_view endTag);
    int ReadElement(int pass, const std::u16string& endTag);
    // One tag from just after its "<" up to and past its ">": its lower-cased name and its
    // attributes; false at the end of the source.
    bool ReadTag(std::u16string* name, std::vector<Param>* attributes, bool* hasTokens);
    static Param ParseAttribute(std::u16string_view token);
    // After "&": the character the reference stands for typed, or "&" itself when no ";" ends it.
    void ReadEntity(int pass);
    // The first pass's look-ahead over a table that starts at the position of its "<".
    bool CheckTableAhead(int32_t tagStart, const std::vector<Param>& attributes);
    void OnStartTag(int pass, const std::u16string& name, const std::vector<Param>& attributes,
                    bool* container);
    void OnEndTag(const std::u16string& name);
    // Types one character of the source in the second pass.
    void TypeHTMLChar(char16_t ch);
    // The end of a block (paragraph, division, heading, list item, row of a table not built):
    // the paragraph break waits for the next content; a break that waits is made.
    void EndHTMLBlock();
    void BreakHTMLBlock();
    void TypeHTMLLineEnd(int pass);
    // Style tags: the font at the caret is saved, a changed copy applied; the end tag restores
    // what its start tag saved.
    void SaveTextFont(bool withColor);
    void ApplyTextStyle(const LOGFONTW& font, const COLORREF& color, bool toFormulas);
    void OnStyleTag(const std::u16string& name);
    void OnHeadingTag(int level);
    void OnFontTag(const std::vector<Param>& attributes);
    void RestoreTextStyle();
    void OnTableTag(int pass);
    void OnTableRowTag(int pass);
    void OnTableCellTag(int pass);
    void OnTableHeaderTag(int pass);
    void EndTable(bool keepCaret);
    // A formula just inserted into a table cell takes the height that fits the cell's text;
    // the font and colour it had are answered, for the caller to give back (fields: the
    // attributes set, as SetCharFormat takes them).
    void FitFormulaToTableCell(LOGFONTW* savedFont, COLORREF* savedColor, int fields);
    void OnImageTag(const std::vector<Param>& attributes);
    // Where a picture address leads: a URL, a local file inside the source's folder, or nothing.
    bool ResolvePictureAddress(const std::u16string& address, std::u16string* path, bool* isUrl);
    void OnMathTag();
    void OnMathMLStart(const std::u16string& name);
    int OnMathChar(char16_t ch);
    void OnMathMLEnd(const std::u16string& endTag);
    // The rows and cells of a table that is a matrix: a row's or a cell's start moves the caret
    // into its place, growing the matrix where the place is new.
    void OnMatrixRow(MathMLData::MathMLObj& table);
    void OnMatrixCell(MathMLData::MathMLObj& table);
    // After the start tag of an annotation of a formula: past its end tag, as the formula
    // already stands in the presentation beside it.
    void SkipMathAnnotation(const std::u16string& name);
    void OnMathEndTag();
    // Leaves the formula the caret is in, on the side the layout's direction says.
    void LeaveFormula();
    void InsertMathElement(int typeCode);

    // The source as UTF-16 units; readPosition_ and sourceLength_ count units of it.
    std::u16string htmlSource_;
    // Start tags of tables the first pass rejected, by the position of their "<": read as
    // unrecognised tags from then on.
    std::vector<bool> htmlCutTags_;
    // Open containers of the element being read; deeper ones are read as unrecognised tags.
    int htmlDepth_ = 0;
    // The height that headings inside headings are measured from, 0 outside headings.
    int32_t headingBaseHeight_ = 0;
    int headingDepth_ = 0;
    // Inside a table, the caret is in a cell whose content is being read; the white space between
    // cells and rows belongs to no cell.
    bool insideCell_ = false;
    // The text format the reader applied last where the caret is: the format the next style tag
    // starts from (the font at the caret is that of the character before it, not the one the
    // next character is typed in).
    LOGFONTW typingFont_;
    COLORREF typingColor_ = 0;
    bool typingFontKnown_ = false;
    // A block has ended and its paragraph break waits for what follows.
    bool blockBreakPending_ = false;
    // The formats the open style elements found at their start, innermost last.
    struct SavedStyle {
        LOGFONTW font;
        COLORREF color;
    };
    std::vector<SavedStyle> savedStyles_;

    // --- LaTeX document reader (LatexReader*.cpp).
public:
    // Reads a LaTeX file (its bytes, from the start) into the layout at its caret, through the
    // layout's typing and insertion calls: paragraphs, the escapes the LaTeX writer writes,
    // inline and display formulas, tables and the title. 1 when the whole file was read; 0 when
    // it ends before the document body begins, inside a formula or a table, or is more than the
    // reader takes. What was read before a failure stays in the layout.
    int ReadTeX(CVFile& source, Editor::Layout& layout);
    // What the last reading (of LaTeX or of HTML) left out of the document: commands and
    // environments it does not know, pictures, formulas that did not read whole; each once, in
    // the order met, for the one notice the user is shown.
    const std::vector<std::u16string>& ReadOmissions() const { return readOmissions_; }
    // The title, author and thanks of the last document read.
    const std::u16string& texTitle() const { return title_; }
    const std::u16string& texAuthor() const { return author_; }
    const std::u16string& texThanks() const { return thanks_; }
    int32_t texEncoding() const { return texEncoding_; }

    // Where the reader stands in the text, and what waits to be typed (LatexReading.h).
    struct TeXReading;
    // A command as read: its name, its options and its arguments, each one Param (empty name),
    // and the whole text of its argument group.
    struct TeXCommandCall {
        std::u16string name;
        std::vector<Param> options;
        std::vector<Param> arguments;
        std::u16string argumentText;
        bool hasArguments = false;
    };
    // What ended a stretch of body text: the source, or inside a table the end of a cell, of a
    // row or of the table.
    enum class TeXBodyEnd { kSource, kCell, kRow, kTable };

private:
    int ReadTeXPreamble(TeXReading& reading);
    int ReadPreambleCommand(TeXReading& reading);
    TeXBodyEnd ReadTeXBody(TeXReading& reading);
    // At a backslash: a command, an escaped character or, in a table, the end of a row or of
    // the table (*end, else kSource).
    void ReadTeXCommand(TeXReading& reading, TeXBodyEnd* end);
    void OnTeXCommand(TeXReading& reading, const TeXCommandCall& command);
    void OnBeginEnvironment(TeXReading& reading, const std::vector<Param>& arguments);
    void OnEndEnvironment(TeXReading& reading, const std::vector<Param>& arguments);
    void OnUsePackage(const std::vector<Param>& arguments, const std::vector<Param>& options);
    // At "\\end{document}" or "\\enddocument".
    void EndTeXBody(TeXReading& reading);
    // At a "$": an inline or a display formula handed to the TeX parser.
    void ReadTeXFormula(TeXReading& reading);
    // After "\\[" or "\\(": the formula up to "\\]" or "\\)".
    void ReadTeXBracketFormula(TeXReading& reading, bool display);
    // After the "\\begin" of a formula environment: the formula up to its end, numbered where
    // LaTeX numbers it.
    void ReadTeXFormulaEnvironment(TeXReading& reading, std::u16string_view name);
    // A formula read from the body, inline or in a paragraph of its own (with its number).
    void InsertInlineTeXFormula(TeXReading& reading, const std::u16string& tex);
    void InsertDisplayTeXFormula(TeXReading& reading, const std::u16string& tex, bool numbered);
    // The text as body text of its own, in the format given (bold, italic, ...), as the argument
    // of a command is read.
    void ReadTeXArgumentText(TeXReading& reading, const std::u16string& text, const LOGFONTW& font);
    // Applies the format to what is typed next.
    void SetTeXTextFont(TeXReading& reading, const LOGFONTW& font);
    // The command that stands for a character, a font, a section, a break or nothing.
    bool OnTeXTextCommand(TeXReading& reading, const TeXCommandCall& command);
    // After "\begin{tabular}": the table up to its end, inserted at the caret.
    void ReadTeXTable(TeXReading& reading);
    // Typing with the blanks and the paragraph break that wait for what follows them.
    void TypeTeXText(TeXReading& reading, char16_t ch);
    void OnTeXBlank(TeXReading& reading, char16_t ch);
    // A line end, or the end of a paragraph of its own (the title's).
    void OnTeXLineEnd(TeXReading& reading);
    void FlushTeXPending(TeXReading& reading);
    // The title as a paragraph of its own.
    void TypeTeXTitle(TeXReading& reading);

    // Notes what a reading left out, once.
    void NoteOmission(std::u16string what);
    std::vector<std::u16string> readOmissions_;

    // --- TeX formula parser. Each group below calls only the groups above it: the text
    // operations and the insertion, then the core (the parse loop and the reading of the text,
    // which knows the constructs only through the tables the converter hands it), the rewriting
    // and the argument protocol, then the constructs, each family of which registers its
    // dispatch entries (TexTables.h); the formula entry on top.
    //
    // The text operations (TexSourceEdits.cpp). The prepare pass's changes to the texts it runs
    // over are held back until the pass over each text ends (TexPendingEdits.h). The changes held
    // for the text, null when none are.
    TeXPendingEdits* PendingTeXEdits(const char16_t* text) const;
    // [start, end) of the source becomes the replacement; the result is where the replacement
    // ends in the source as the parse reads on in it.
    int32_t ReplaceTeXText(std::u16string& source, int32_t start, int32_t end,
                           std::u16string_view replacement);
    // Whether the source, as the running pass has changed it, ends with the keyword before the
    // position.
    bool TeXEndsWithBefore(std::u16string_view source, int32_t position,
                           std::u16string_view keyword) const;
    // StripBigModifiers within the running pass.
    void StripTeXSizeModifier(std::u16string& source, int32_t& position, int mode);
    // The insertion (TexInsert.cpp). A formula object at the caret, inserted when the caret is
    // in none.
    void EnsureTeXFormula();
    // Whether the row at the caret takes one more element; when it does not, the parse fails
    // with kRowFull.
    bool TeXRowHasRoom();
    bool TeXCaretInRootRow(int* index, int* count);

    // The core (TexParser.cpp). How far a level of the parse reads: to its end (or an ending
    // keyword), one item, or the items of an operand.
    enum class TeXScope { kAll, kOneItem, kOperand };
    // A nested level of the parse, within the depth and work bounds of the running parse.
    int ParseTeXLevel(std::u16string& source, int32_t& position, int mode, TeXScope scope);
    // The dispatch loop of a level.
    int RunTeXLevel(std::u16string& source, int32_t& position, int mode, TeXScope scope);
    // One turn of the dispatch loop at the position; *ended when the entry ends the level.
    int ParseTeXTurn(std::u16string& source, int32_t& position, int mode, bool* ended);
    // Runs a command found at the position: past its keyword, its action, and in the blank mode
    // the overwriting its entry asks for.
    int RunTeXCommand(const TeXCommand& command, std::u16string& source, int32_t& position,
                      int mode, bool* ended);
    // Charges work to the running parse; false (and the parse fails) once its budget is spent.
    bool SpendTeXWork(int64_t units);
    // Whether the text at the position begins with a keyword that ends an operand: an operator,
    // a relation, an arrow, a dot, wide spacing, an ending keyword or a cell separator.
    bool BeginsWithOperandStop(std::u16string_view source, int32_t position) const;
    // Inside an environment a bare "&" separates cells as "&amp;" does.
    bool IsBareCellSeparator(std::u16string_view source, int32_t position) const;
    // The actions the parser answers by itself (TexPlainCommands.cpp).
    int SkipTeXCommand(std::u16string& source, int32_t& position, int mode, int code);
    int EndTeXLevel(std::u16string& source, int32_t& position, int mode, int code);
    int TypeTeXCommand(std::u16string& source, int32_t& position, int mode, int code);
    int InsertTeXSymbolCommand(std::u16string& source, int32_t& position, int mode, int code);
    int InsertTeXSymbolPair(std::u16string& source, int32_t& position, int mode, int code);

    // The argument protocol (TexArguments.cpp). A required argument read into the slot at the
    // caret; 0 when it is empty or fails.
    int FillRequiredTeXArgument(std::u16string& source, int32_t& position, int mode, bool rewrite);
    // Where the argument found ends; an item is measured.
    int32_t TeXArgumentEnd(std::u16string& source, const TeXArgumentSpan& span);
    // Whether the operand at the position holds nothing.
    bool TeXOperandIsEmpty(std::u16string_view source, int32_t position);
    // The text of the argument at the position, the position moved past it; nothing is built.
    std::u16string TakeTeXArgumentText(std::u16string& source, int32_t& position);

    // The constructs. Groups without an element (TexGroups.cpp).
    int ParseTeXParenGroup(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXBraceGroup(std::u16string& source, int32_t& position, int mode, int code);
    // Letter fonts (TexSymbols.cpp).
    int InsertTeXLetterFont(std::u16string& source, int32_t& position, int mode, int code);
    // Fractions, binomials, roots, scripts, primes and the degree sign.
    int ParseTeXFraction(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXBinomial(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXRoot(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXScript(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXPrimes(std::u16string& source, int32_t& position, int mode, int code);
    int InsertTeXDegree(std::u16string& source, int32_t& position, int mode, int code);
    // Named functions, logarithms and limits. The name of a function element of the type: the
    // converter's own, else the notation's in force.
    std::u16string TeXFunctionName(int typeCode);
    void InsertTeXNamedElement(int typeCode);
    int ParseTeXFunction(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXLog(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXOperatorName(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXNamedOperator(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXLimit(std::u16string& source, int32_t& position, int mode, int code);
    // Integrals, sums and big operators.
    int ReadTeXLimits(std::u16string& source, int32_t& position, std::u16string* lower,
                      std::u16string* upper, int* style);
    int ParseTeXLimitText(std::u16string text, int mode, bool lower);
    int ParseTeXSign(std::u16string& source, int32_t& position, int mode, int typeCode,
                     int signBits, int32_t keywordStart);
    int ParseTeXIntegral(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXSum(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXBigOperator(std::u16string& source, int32_t& position, int mode, int code);
    // Environments.
    bool EndsWithCellSeparator(std::u16string_view source, int32_t position) const;
    void BuildTeXEnvironmentFrame(TeXFrame frame, int bracketFlag);
    int ParseTeXEnvironment(std::u16string& source, int32_t& position, int mode, int code);
    // Delimiters, accents, arrows and annotations.
    // The delimiter after the "\right" that closes the "\left" read before the position; empty
    // when none closes it.
    std::u16string_view ReadDelimiter(std::u16string_view source, int32_t position);
    void BuildTeXLeftDelimiter(const TeXDelimiter& opening, std::u16string_view closing);
    // The prepare pass replaces an item that is no delimiter.
    void ReplaceTeXItem(std::u16string& source, int32_t& position, char16_t by);
    int ParseTeXLeftDelimiter(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXRightDelimiter(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXAccent(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXBrace(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXAnnotation(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXArrow(std::u16string& source, int32_t& position, int mode, int code);
    int ParseTeXCalligraphic(std::u16string& source, int32_t& position, int mode, int code);
    // The formula entry (TexFormulaEntry.cpp). Builds the TeX text into the formula object at
    // the caret, which it leaves at the formula's end.
    void BuildTeXFormula(std::u16string_view tex);
    // Moves the caret out of the formula object it stands at the end of.
    void LeaveTeXFormula();
    friend struct TeXTables;

    // The dispatch table and the symbol table, as the constructs registered into them.
    const TeXCommandTable& texDispatch_;
    const TeXCommandTable& texSymbols_;
    // The parse that runs: how deeply nested, the work it may still do, why it stopped.
    int texDepth_ = 0;
    int64_t texWorkLeft_ = 0;
    // How many environments the parse is inside.
    int texEnvironmentDepth_ = 0;
    // The held-back changes of the innermost text a prepare pass runs over; each holds those of
    // the text around it.
    TeXPendingEdits* texPendingEdits_ = nullptr;
    TeXFault texFault_ = TeXFault::kNone;
    // The formula writer writes a child that follows an index.
    bool texAfterIndex_ = false;
};

// The converter of the run: installed by the application at start-up and removed at its end.
void InstallConverter(HTMLConverter2* converter);
// Null while none is installed.
HTMLConverter2* InstalledConverter();
