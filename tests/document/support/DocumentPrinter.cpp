/*
 * Turns a layout into a one-line text form and reads that form back into blocks. Printing goes
 * down from a layout to its paragraph blocks and tables, and from a table to its cells, all
 * appending to one string; the caret flags are narrowed at each level, so that a block or cell off
 * the caret's path prints no marks of its own. The Parser mirrors this with one read position that
 * its nested calls share, filling layouts that exist already. The rest prints single aspects of a
 * paragraph block, such as its style runs, or looks things up for tests.
 */
#include "DocumentPrinter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "ProbeObject.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedExtObject.h"
#include "platform/LogFont.h"
#include "platform/Utf16.h"

namespace documenttest {

namespace {

constexpr std::string_view kParagraphMark = "\xC2\xB6";  // U+00B6

void PrintLayoutTo(const Editor::Layout& layout, bool showCaret, std::string& out);

void PrintTextTo(const Editor::Text& text, bool caretHere, bool anchorHere, std::string& out) {
    out += '"';
    const int count = text.GetSymbolCount();
    const int caret = text.GetCaret();
    const int anchor = text.GetAnchor();
    // Runs one pass beyond the last symbol, so that a caret or anchor behind the text still gets
    // its mark: "ab" with caret 2 prints as "ab|". The break below ends that pass before a symbol
    // is read.
    for (int i = 0; i <= count; ++i) {
        if (caretHere && i == caret) out += '|';
        // The anchor is dropped only where this block shows the caret at the same position. In a
        // block that holds the anchor alone it prints even if its number equals the block's own
        // caret.
        if (anchorHere && i == anchor && !(caretHere && anchor == caret)) out += '^';
        if (i == count) break;
        const char16_t code = text.GetSymbolCode(i);
        if (code == Editor::kParagraphEnd) {
            out += kParagraphMark;
        } else if (code == Editor::kObjectPlaceholder) {
            const Editor::ExtObject* object = text.GetExtObjAt(i);
            out += object ? "{" + std::to_string(object->GetType()) : "{?";
            // A caption prints inside its object, with its own caret marks.
            if (const Editor::ScribedExtObject* captioned = Editor::AsScribed(object)) {
                out += ':';
                // Both flags are true whatever the caller passed, so a caption shows its marks
                // even inside a block that shows none.
                PrintTextTo(*captioned->GetCaption(), true, true, out);
            }
            out += '}';
        } else {
            out += Utf16ToUtf8(std::u16string(1, code));
        }
    }
    out += '"';
}

void PrintTableTo(const Editor::Table& table, bool showCaret, std::string& out) {
    out += "T" + std::to_string(table.GetColumnCount()) + "x" +
           std::to_string(table.GetRowCount()) + "[";
    for (int i = 0; i < table.GetCellCount(); ++i) {
        if (i > 0) out += '/';
        const Editor::Layout* cell = table.GetCellAt(i);
        if (!cell) {
            out += "null";
            continue;
        }
        // At most one cell gets the flag: the table's caret cell, and only if the table itself
        // lies on the caret's path.
        PrintLayoutTo(*cell, showCaret && i == table.GetCaret(), out);
    }
    out += ']';
}

void PrintLayoutTo(const Editor::Layout& layout, bool showCaret, std::string& out) {
    int caret = 0, anchor = 0;
    layout.GetCaretElements(&caret, &anchor);
    for (int i = 0; i < layout.GetCount(); ++i) {
        if (i > 0) out += ' ';
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (block->GetType() == Editor::kTextBlock) {
            PrintTextTo(*static_cast<const Editor::Text*>(block), showCaret && i == caret,
                        showCaret && i == anchor, out);
        } else {
            // A table takes the caret flag alone. When the layout's anchor is in a table and its
            // caret in another block, no mark shows where the anchor is.
            PrintTableTo(*static_cast<const Editor::Table*>(block), showCaret && i == caret, out);
        }
    }
}

// --- The builder.

class Parser {
public:
    explicit Parser(std::string_view spec) : spec_(spec) {}

    // Replaces the layout's content with blocks read up to the closing character, a "/" or the end
    // of the form. That delimiter is left unread, so the caller can check it with Expect. A layout
    // may come out empty, and the callers then normalise it.
    void ParseLayout(Editor::Layout& layout, char closing) {
        while (layout.GetCount() > 0) layout.RemoveElement(0);
        int caretBlock = -1, anchorBlock = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd() || Peek() == closing || Peek() == '/') break;
            bool caret = false, anchor = false;
            if (Peek() == '"') {
                layout.PushElement(ParseText(layout, &caret, &anchor));
            } else if (Peek() == 'T') {
                layout.PushElement(ParseTable(layout, &caret));
            } else {
                Fail("a block");
            }
            // The block just pushed is the last one. If several blocks carry the same mark, the
            // last of them wins.
            const int index = layout.GetCount() - 1;
            if (caret) caretBlock = index;
            if (anchor) anchorBlock = index;
        }
        // Without a caret mark the caret goes to block 0, and without an anchor mark the anchor
        // joins the caret's block. So "a" "b|" gives 1 for both, while "a^" "b|" gives caret 1 and
        // anchor 0.
        if (caretBlock < 0) caretBlock = 0;
        if (anchorBlock < 0) anchorBlock = caretBlock;
        layout.SetCaretElement(caretBlock);
        layout.SetAnchor(anchorBlock);
    }

    bool AtEnd() const { return pos_ >= spec_.size(); }

private:
    char Peek() const { return spec_[pos_]; }
    void SkipBlanks() {
        while (!AtEnd() && Peek() == ' ') ++pos_;
    }
    // Ends the parse with an exception; the position it names counts bytes of the form, not
    // symbols.
    [[noreturn]] void Fail(const char* what) const {
        throw std::invalid_argument(std::string("layout form: expected ") + what + " at " +
                                    std::to_string(pos_) + " in " + std::string(spec_));
    }
    void Expect(char c) {
        if (AtEnd() || Peek() != c) Fail(std::string(1, c).c_str());
        ++pos_;
    }
    // Reads an unsigned decimal number and needs at least one digit. From "12x3" it takes 1, then
    // 1 * 10 + 2 = 12, and stops on the "x".
    int Number() {
        int value = 0;
        if (AtEnd() || !std::isdigit(static_cast<unsigned char>(Peek()))) Fail("a number");
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++pos_;
        }
        return value;
    }

    // Collects symbols, objects and marks first and fills the block afterwards, because an
    // object's distance and the style's length are known only then. The two flags tell the caller
    // whether a mark was written in this block.
    std::unique_ptr<Editor::Text> ParseText(Editor::Layout& layout, bool* caret, bool* anchor) {
        Expect('"');
        std::unique_ptr<Editor::Text> text = layout.MakeText(0);
        std::u16string symbols;
        std::vector<std::pair<int, int>> objects;  // position, type
        int caretPos = -1, anchorPos = -1;
        while (!AtEnd() && Peek() != '"') {
            if (Peek() == '|') {
                // A mark takes no place in the text; its position is the number of symbols read so
                // far. "a^bc|" gives anchor 1 and caret 3.
                caretPos = static_cast<int>(symbols.size());
                ++pos_;
            } else if (Peek() == '^') {
                anchorPos = static_cast<int>(symbols.size());
                ++pos_;
            } else if (Peek() == '{') {
                ++pos_;
                // The position is taken before the placeholder is pushed, so it is the
                // placeholder's own index.
                objects.emplace_back(static_cast<int>(symbols.size()), Number());
                Expect('}');
                symbols.push_back(Editor::kObjectPlaceholder);
            } else if (spec_.substr(pos_, kParagraphMark.size()) == kParagraphMark) {
                // Two bytes in the form, one symbol in the text. This test has to come before the
                // general branch, which would store the sign as an ordinary character.
                symbols.push_back(Editor::kParagraphEnd);
                pos_ += kParagraphMark.size();
            } else {
                // Takes a whole UTF-8 character at a time, since a part of one can't be converted.
                // A four-byte character becomes two symbols, a surrogate pair, and later positions
                // count both.
                const size_t length = Utf8CharLength(static_cast<unsigned char>(Peek()));
                symbols += Utf8ToUtf16(spec_.substr(pos_, length));
                pos_ += length;
            }
        }
        Expect('"');
        for (char16_t code : symbols) text->AppendSymbol(code, 0);
        text->GetStyle(0)->length = static_cast<int>(symbols.size());
        Editor::ExtObject* tail = nullptr;
        int tailPos = 0;
        // The first object is placed by its absolute position, each later one by its distance from
        // the one before: objects at 1 and 4 are stored as position 1 and distance 3. The raw
        // pointer is taken first because the chain then owns the object.
        for (auto [position, type] : objects) {
            auto object = std::make_unique<ProbeObject>(type);
            Editor::ExtObject* raw = object.get();
            if (!tail) {
                text->SetFirstObject(std::move(object));
                text->SetFirstObjectPos(position);
            } else {
                tail->SetDistanceToNext(position - tailPos);
                tail->SetNext(std::move(object));
            }
            tail = raw;
            tailPos = position;
        }
        text->SyncParagraphs();
        *caret = caretPos >= 0;
        *anchor = anchorPos >= 0;
        // The flags above were set before these defaults, so a block without marks has caret 0 and
        // still doesn't claim the layout's caret. A lone "^" takes the caret with it: "ab^c" gives
        // 2 for both.
        if (caretPos < 0) caretPos = anchorPos >= 0 ? anchorPos : 0;
        if (anchorPos < 0) anchorPos = caretPos;
        text->SetCaret(caretPos);
        text->SetAnchor(anchorPos);
        return text;
    }

    // Builds the grid first and then parses into the cells it made, in the order of their index.
    // Only a caret inside a cell is reported to the caller.
    std::unique_ptr<Editor::Table> ParseTable(Editor::Layout& layout, bool* caret) {
        Expect('T');
        const int columns = Number();
        Expect('x');
        const int rows = Number();
        auto table =
            std::make_unique<Editor::Table>(&layout, &layout.GetNotation(), layout.IsRightToLeft(),
                                            layout.GetSwitchKeyboardForFormulas(), 1);
        table->BuildGrid(columns, rows);
        // A table written without cells keeps the grid as built and reports no caret.
        if (AtEnd() || Peek() != '[') return table;
        ++pos_;
        // The number of cells must match the grid: T2x1 needs exactly one "/", and a missing or
        // extra one makes an Expect fail.
        for (int i = 0; i < columns * rows; ++i) {
            if (i > 0) Expect('/');
            Editor::Layout* cell = table->GetCellAt(i);
            const size_t before = pos_;
            ParseLayout(*cell, ']');
            if (cell->GetCount() == 0) cell->Normalize();
            // Searches the cell's source text instead of asking the cell, because a parsed layout
            // has a caret even where none was written. This also finds a "|" in a nested table, so
            // each table around it gets its caret cell. A "^" alone doesn't count.
            if (spec_.substr(before, pos_ - before).find('|') != std::string_view::npos) {
                table->SetCaret(i);
                table->SetAnchor(i);
                *caret = true;
            }
        }
        Expect(']');
        return table;
    }

    std::string_view spec_;
    size_t pos_ = 0;
};

}  // namespace

std::string PrintLayout(const Editor::Layout& layout) {
    std::string out;
    PrintLayoutTo(layout, true, out);
    return out;
}

// Shows both marks, since a block printed by itself has no layout to say which of them it holds.
std::string PrintText(const Editor::Text& text) {
    std::string out;
    PrintTextTo(text, true, true, out);
    return out;
}

std::string PrintRuns(const Editor::Text& text) {
    LOGFONTW base;
    COLORREF baseColor = 0;
    LOGFONTW formulaFont;
    COLORREF formulaColor = 0;
    // The call delivers both formats together; the comparison below uses only the text one.
    text.GetDefaultFonts(&base, &baseColor, &formulaFont, &formulaColor);
    std::string out;
    for (int i = 0; i < text.GetStyleCount(); ++i) {
        const Editor::TextStyle& style = *text.GetStyle(i);
        if (i > 0) out += ' ';
        out += std::to_string(style.length);
        const LOGFONTW& f = style.font;
        if (f.lfWeight > FW_NORMAL) out += 'b';
        if (f.lfItalic) out += 'i';
        if (f.lfUnderline) out += 'u';
        if (f.lfStrikeOut) out += 's';
        // The sign is dropped in the output but not in the comparison: -20 against a default of
        // -16 prints "h20".
        if (f.lfHeight != base.lfHeight) out += 'h' + std::to_string(std::abs(f.lfHeight));
        if (FaceName(f) != FaceName(base)) out += "'" + Utf16ToUtf8(FaceName(f)) + "'";
        if (style.color != baseColor) {
            char hex[16];
            // A COLORREF has red in its lowest byte, so pure blue prints as "#ff0000" and pure red
            // as "#ff".
            std::snprintf(hex, sizeof hex, "#%x", static_cast<unsigned>(style.color));
            out += hex;
        }
    }
    return out;
}

std::string PrintParagraphs(const Editor::Text& text) {
    std::string out;
    for (int i = 0; i < text.GetParagraphCount(); ++i) {
        const Editor::Text::TParagraphInfo& info = text.GetParagraph(i);
        if (i > 0) out += ' ';
        static constexpr const char* kAlignments[] = {"L", "C", "R"};
        // The range test guards the array index; a value outside 0 to 2 prints as its number.
        out += info.alignment >= 0 && info.alignment <= 2 ? kAlignments[info.alignment]
                                                          : std::to_string(info.alignment);
        if (info.lineSpacing != 1.0f) {
            char spacing[32];
            // "%g" drops trailing zeros, so a spacing of 2 prints as "*2" and 1.5 as "*1.5".
            std::snprintf(spacing, sizeof spacing, "*%g", static_cast<double>(info.lineSpacing));
            out += spacing;
        }
        if (info.leftOffset != 0) out += "<<" + std::to_string(info.leftOffset);
        if (info.rightOffset != 0) out += ">>" + std::to_string(info.rightOffset);
    }
    return out;
}

std::string PrintDirtyRanges(const Editor::Text& text) {
    std::string out;
    for (const Editor::Text::TRecalcedInfo& range : text.GetDirtyRanges()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(range.firstLine) + "-" + std::to_string(range.lastLine) + ":" +
               std::to_string(range.symbolDelta);
    }
    return out;
}

void FillLayout(Editor::Layout& layout, std::string_view spec) {
    Parser parser(spec);
    // With '\0' as the closing character a "]" at the top level isn't taken for an end and fails
    // as a missing block.
    parser.ParseLayout(layout, '\0');
    if (layout.GetCount() == 0) layout.Normalize();
}

std::unique_ptr<Editor::Layout> BuildLayout(std::string_view spec) {
    auto layout = std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0);
    FillLayout(*layout, spec);
    return layout;
}

std::unique_ptr<Editor::Layout> BuildStyledLayout(std::string_view spec) {
    auto layout = std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0);
    const LOGFONTW textFont = MakeLogFont(u"Times New Roman", -16);
    const LOGFONTW formulaFont = MakeLogFont(u"Cambria Math", -16);
    // The defaults have to be in place before filling, because each new paragraph block takes its
    // format from the layout.
    layout->SetDefaultFonts(&textFont, 0, &formulaFont, 0x800000);
    FillLayout(*layout, spec);
    return layout;
}

// The lead byte alone decides: 0xC2 gives 2 and 0xE2 gives 3. A continuation byte counts as 1, so
// a caller stepping by the result moves on in any case.
size_t Utf8CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

Editor::Text* CaretText(Editor::Layout& layout) {
    return static_cast<Editor::Text*>(layout.GetElement(layout.GetCaretElement()));
}

Editor::ScribedExtObject* CaptionedAt(Editor::Layout& layout, int pos) {
    return Editor::AsScribed(CaretText(layout)->GetExtObjAt(pos));
}

// The cast matters because isalnum is undefined for negative values. Different descriptions can
// give one name: "a b" and "a-b" both become "a_b".
std::string CaseName(std::string_view description) {
    std::string name;
    for (char c : description) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace documenttest
