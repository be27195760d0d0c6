/*
 * Turns a laid-out document into plain text. Blocks are walked in order: paragraphs go out one
 * code at a time, table cells re-enter the same block walk, so nested tables work, and embedded
 * objects become TeX or a word in braces. WriteText is the entry, since it sets the stream and
 * layout in the converter before the walk starts.
 */
#include "convert/HTMLConverter2.h"
#include "convert/ParagraphWalk.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"

namespace {

struct Placeholder {
    int type;
    std::u16string_view text;
};

// Formula objects are absent because they are written as TeX before this table is consulted. A
// type with no row here leaves nothing in the text.
constexpr Placeholder kPlaceholders[] = {
    {Editor::kImageObject, u"{image}"},
    {Editor::kGraphObject, u"{graph}"},
    {Editor::kAxisObject, u"{axis}"},
    {Editor::kScribedFormulaObject, u"{scribed formula}"},
    {Editor::kScribedImageObject, u"{scribed image}"},
};

constexpr std::u16string_view kLineEnd = u"\r\n";

}  // namespace

void HTMLConverter2::WriteText(Editor::Layout& layout, CVFile& stream) {
    stream_ = &stream;
    layout_ = &layout;
    // Copied text does not depend on which flavour the last LaTeX export chose: formulas are
    // written with the command names of the body-only form.
    const int32_t exportDialect = texDialect_;
    texDialect_ = 0;
    WriteTextBlocks(layout);
    texDialect_ = exportDialect;
    // The explicit length is needed: a view made from the literal alone would end at the null and
    // write nothing.
    WriteString(std::u16string_view(u"\0", 1));
}

void HTMLConverter2::WriteTextBlocks(const Editor::Layout& layout) {
    for (int i = 0; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (block->GetType() == Editor::kTextBlock) {
            WriteTextParagraph(static_cast<const Editor::Text&>(*block));
        } else if (block->GetType() == Editor::kTableBlock) {
            WriteTextTable(static_cast<const Editor::Table&>(*block));
        }
    }
}

void HTMLConverter2::WriteTextTable(const Editor::Table& table) {
    for (int i = 0; i < table.GetCellCount(); ++i) {
        // The break comes before a cell, even a null one, and one more follows the last: four
        // cells give five breaks.
        WriteString(kLineEnd);
        if (const Editor::Layout* cell = table.GetCellAt(i)) WriteTextBlocks(*cell);
    }
    WriteString(kLineEnd);
}

void HTMLConverter2::WriteTextParagraph(const Editor::Text& text) {
    WalkParagraph(
        text,
        [this](char16_t code) {
            WriteString(std::u16string_view(&code, 1));
            if (code == Editor::kParagraphEnd) WriteString(u"\n");
        },
        [this](const Editor::ExtObject& object) { WriteTextObject(object); });
}

void HTMLConverter2::WriteTextObject(const Editor::ExtObject& object) {
    if (object.GetType() == Editor::kFormulaObject) {
        if (const auto* formula = dynamic_cast<const Editor::FormulaObject*>(&object)) {
            WriteTeXFormula(*formula);
        }
        return;
    }
    for (const Placeholder& placeholder : kPlaceholders) {
        if (placeholder.type == object.GetType()) WriteString(placeholder.text);
    }
}
