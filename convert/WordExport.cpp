// The Word export's driver: the new document, blocks, tables, paragraphs with their formats
// and fonts, and the embedded objects.
#include "convert/WordExport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "document/objects/ScribedFormulaObject.h"
#include "platform/Utf16.h"

namespace {

constexpr char16_t kAlef = u'\u05D0';
// The test against this is strict, so weight 400 stays regular and 500 becomes bold.
constexpr int kBoldWeight = 400;
// Points per pixel of a font height.
constexpr float kPointsPerPixel = 0.75f;
constexpr float kCellPadding = 5.0f;
constexpr int32_t kSingleLine = 1;
constexpr int32_t kFitToContent = 1;
constexpr int kPngFormat = 3;
// The most spaces a numbered formula is padded with on one side.
constexpr int64_t kMostPaddingSpaces = 1000;

// The digits and the minus sign are ASCII, so widening each char gives valid UTF-16.
std::u16string Decimal(int64_t value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// The search is bounded by the array, so a name that fills it without a terminator is still read
// within its limits.
std::u16string FaceName(const LOGFONTW& font) {
    const char16_t* face = font.lfFaceName;
    return std::u16string(face, std::find(face, face + std::size(font.lfFaceName), u'\0'));
}

}  // namespace

// With decimal commas, a comma between arguments could not be told from the one inside a number
// such as 1,5.
std::u16string ListSeparatorFor(char16_t decimalSeparator) {
    return decimalSeparator == u',' ? u";" : u",";
}

WordExport::WordExport(Settings settings) : settings_(std::move(settings)) {}

// Prepares the new document, types all blocks through the selection, then either shows the
// document or closes it. Word failures end here as kFailed; the failure text is optional and may
// be null.
WordExport::Outcome WordExport::Run(WordApplication& application, Editor::Layout& layout,
                                    const Progress& progress, std::string* failure) {
    layout_ = &layout;
    progress_ = &progress;
    // Declared outside the try block so that the handler can close it. It is still null when
    // creating the document is what failed.
    WordDocument* document = nullptr;
    try {
        document = &application.AddDocument();
        WordSelection& selection = application.Selection();
        // Keeps the low 16 bits, the width of a Windows language identifier; 1033 passes
        // unchanged.
        selection.SetLanguageID(settings_.languageId & 0xFFFF);
        if (settings_.rightToLeft) {
            // The first paragraph takes the direction from a right-to-left letter typed and
            // taken away again.
            selection.TypeText(std::u16string(1, kAlef));
            selection.TypeParagraph();
            // Steps back over the paragraph break to stand just after the letter, so the backspace
            // removes the letter and not the break. The move right afterwards returns to the
            // second paragraph, where the content begins.
            selection.MoveLeft();
            selection.TypeBackspace();
            selection.MoveRight();
        } else {
            selection.TypeBackspace();
        }
        pageWidth_ = static_cast<int32_t>(document->GetPageWidth());
        // The totals and counters start afresh, so the same export object can run again with
        // correct progress and picture names numbered from 1.
        totalSymbols_ = layout.GetSymbolCount();
        symbolsDone_ = 0;
        pictureCounter_ = 0;
        const int result = ExportBlocks(application, selection, layout);
        if (settings_.rightToLeft) {
            // The paragraph direction is applied to everything typed, which requires selecting it
            // first; the move right then collapses that selection.
            selection.WholeStory();
            selection.RtlPara();
            selection.MoveRight();
        }
        if (result == 1) {
            document->UndoClear();
            application.SetVisible(true);
            document->Activate();
            return Outcome::kDone;
        }
        document->Close();
        return Outcome::kStopped;
    } catch (const WordAutomationFailure& error) {
        if (failure) *failure = error.what();
        // A document half made is not left behind; a second failure changes nothing.
        if (document) {
            try {
                document->Close();
            } catch (const WordAutomationFailure&) {
            }
        }
        return Outcome::kFailed;
    }
}

// Serves the document body and table cells alike, calling back into itself through ExportTable. A
// stop is returned at once through all levels, while null blocks and other block types count as
// success.
int WordExport::ExportBlocks(WordApplication& application, WordSelection& selection,
                             const Editor::Layout& layout) {
    for (int i = 0; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (!block) continue;
        int result = 1;
        if (block->GetType() == Editor::kTextBlock) {
            result =
                ExportParagraph(application, selection, static_cast<const Editor::Text&>(*block));
        } else if (block->GetType() == Editor::kTableBlock) {
            result = ExportTable(application, selection, static_cast<const Editor::Table&>(*block));
        }
        if (result == 0) return 0;
    }
    return 1;
}

void WordExport::FormatTable(WordTable& table) {
    WordBorders& borders = table.Borders();
    borders.SetInsideLineStyle(kSingleLine);
    borders.SetOutsideLineStyle(kSingleLine);
    // Borders are handed back only after both line styles are set, so the table receives the two
    // together.
    table.PutBorders();
    table.SetTopPadding(kCellPadding);
    table.SetBottomPadding(kCellPadding);
    table.SetLeftPadding(kCellPadding);
    table.SetRightPadding(kCellPadding);
    table.AutoFitBehavior(kFitToContent);
}

int WordExport::ExportTable(WordApplication& application, WordSelection& selection,
                            const Editor::Table& table) {
    const int columns = table.GetColumnCount();
    const int rows = table.GetRowCount();
    WordTable& target = selection.AddTable(rows, columns);
    FormatTable(target);
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < columns; ++i) {
            // Right-to-left, a row's cells are filled from its last column.
            const int column = settings_.rightToLeft ? columns - 1 - i : i;
            const Editor::Layout* cell = table.GetCell(column, row);
            if (cell && ExportBlocks(application, selection, *cell) == 0) return 0;
            // The move is made for a null cell too, so a missing cell keeps its empty place
            // instead of handing it to the next one.
            selection.MoveRight();
        }
    }
    // Column fitting depends on the contents, so it waits until the cells are filled.
    target.AutoFitColumns();
    return 1;
}

void WordExport::ApplyParagraphFormat(WordSelection& selection, const Editor::Text& text,
                                      int paragraph, bool indentsAfterPut) {
    int alignment = 0, left = 0, right = 0;
    float spacing = 1.0f;
    text.GetParagraphInfo(paragraph, &alignment, &spacing, &left, &right);
    WordParagraphFormat& format = selection.ParagraphFormat();
    // An alignment outside 0 to 2 falls back to left.
    format.SetAlignment(alignment >= 0 && alignment <= 2 ? alignment : 0);
    // Spacing is reduced to Word's three presets: 1.2 gives single, 1.5 gives one and a half, and
    // 2 or more gives double. Below 1 only the space before the paragraph is removed, and no line
    // spacing preset is chosen.
    if (spacing < 1.0f) {
        format.CloseUp();
    } else {
        format.OpenUp();
        if (spacing < 1.5f) {
            format.Space1();
        } else if (spacing < 2.0f) {
            format.Space15();
        } else {
            format.Space2();
        }
    }
    const auto indents = [&] {
        format.SetLeftIndent(static_cast<float>(left));
        format.SetRightIndent(static_cast<float>(right));
    };
    // The caller decides the order: the first paragraph of a text sets its indents before the
    // format is put back, later ones after it.
    if (!indentsAfterPut) indents();
    selection.PutParagraphFormat();
    if (indentsAfterPut) indents();
}

void WordExport::ApplyRunFont(WordSelection& selection, const LOGFONTW& font, COLORREF color) {
    WordFont& target = selection.Font();
    // A run without a face name keeps Word's default face rather than losing its text.
    const std::u16string face = FaceName(font);
    if (!face.empty()) target.SetName(face);
    // The sign of a font height only tells how it is measured, so a height of -16 gives 16 * 0.75
    // = 12 points. Widening to 64 bits first matters because the lowest 32-bit value has no
    // positive counterpart.
    target.SetSize(static_cast<float>(std::llabs(int64_t{font.lfHeight})) * kPointsPerPixel);
    target.SetBold(font.lfWeight > kBoldWeight ? 1 : 0);
    target.SetItalic(font.lfItalic);
    target.SetUnderline(font.lfUnderline);
    target.SetColor(color);
}

// Walks the style runs, which divide the symbols in order. Ordinary characters collect in a
// segment typed in one call; an object, a paragraph end or a separately typed neutral first
// flushes it, so the output keeps the document's order. Returns 0 as soon as the progress callback
// asks to stop.
int WordExport::ExportParagraph(WordApplication& application, WordSelection& selection,
                                const Editor::Text& text) {
    selection.TypeText(u"");
    const int count = text.GetSymbolCount();
    if (count == 0) return 1;
    // Later paragraphs are formatted when the mark before them is met; the first has no such mark,
    // so it is done here.
    ApplyParagraphFormat(selection, text, 0, false);
    int paragraph = 0;
    int start = 0;
    for (int run = 0; run < text.GetStyleCount() && start < count; ++run) {
        const Editor::TextStyle& style = *text.GetStyle(run);
        // A negative run length counts as zero and a run past the text is cut: start 8, length 5
        // and count 10 give end 10. The 64-bit sum cannot overflow on a huge length.
        const int end = std::min<int64_t>(count, int64_t{start} + std::max(0, style.length));
        // Measured before the run is typed: 50 of 200 symbols done reports 25. The product is
        // 64-bit so that long documents do not overflow it, and an empty total reports 0.
        const int64_t percent = totalSymbols_ > 0 ? int64_t{symbolsDone_} * 100 / totalSymbols_ : 0;
        if (ReportProgress(static_cast<int>(percent)) == 0) return 0;
        symbolsDone_ += end - start;

        std::u16string segment;
        const auto flush = [&] {
            if (segment.empty()) return;
            // The font is set for each segment, because an object or paragraph break since the
            // last one may have left the selection with another.
            ApplyRunFont(selection, style.font, style.color);
            selection.TypeText(segment);
            segment.clear();
        };
        for (int i = start; i < end; ++i) {
            const char16_t code = text.GetSymbolCode(i);
            // Only characters with a nonzero symbol level are split off. At level 0 the same
            // punctuation stays in the segment and is typed with its neighbours.
            const bool neutral = code != Editor::kObjectPlaceholder &&
                                 code != Editor::kParagraphEnd && Editor::IsNotAlphanumeric(code) &&
                                 text.GetSymbolLevel(i) != 0;
            if (code != Editor::kObjectPlaceholder && code != Editor::kParagraphEnd && !neutral) {
                segment += code;
                continue;
            }
            flush();
            if (code == Editor::kObjectPlaceholder) {
                // A placeholder without an object types nothing, and neither does an object whose
                // type or cast does not match below.
                if (Editor::ExtObject* object = text.GetExtObjAt(i)) {
                    switch (object->GetType()) {
                        case Editor::kFormulaObject:
                            if (auto* formula = dynamic_cast<Editor::FormulaObject*>(object)) {
                                ExportFormulaObject(application, selection, *formula);
                            }
                            break;
                        case Editor::kImageObject:
                        case Editor::kGraphObject:
                        case Editor::kAxisObject:
                            InsertObjectPicture(selection, *object);
                            break;
                        case Editor::kScribedFormulaObject:
                            if (auto* numbered =
                                    dynamic_cast<Editor::ScribedFormulaObject*>(object)) {
                                ExportScribedFormula(application, selection, *numbered);
                            }
                            break;
                        case Editor::kScribedImageObject:
                            if (auto* captioned = dynamic_cast<Editor::ScribedExtObject*>(object)) {
                                ExportScribedImage(application, selection, *captioned);
                            }
                            break;
                        default:
                            break;
                    }
                }
            } else if (code == Editor::kParagraphEnd) {
                selection.TypeParagraph();
                // The count is raised before the test, so the mark that ends the last paragraph
                // applies no format: with two paragraphs, the first mark formats paragraph 1 and
                // the second formats none.
                if (++paragraph < text.GetParagraphCount()) {
                    ApplyParagraphFormat(selection, text, paragraph, true);
                }
            } else {
                // A neutral inside right-to-left text takes the direction of the text around it.
                if (settings_.rightToLeft) {
                    selection.LtrRun();
                } else {
                    selection.RtlRun();
                }
                ApplyRunFont(selection, style.font, style.color);
                selection.TypeText(std::u16string(1, code));
                // Returns to the document's own direction, so the switch covers just this one
                // character.
                if (settings_.rightToLeft) {
                    selection.RtlRun();
                } else {
                    selection.LtrRun();
                }
            }
        }
        // The rest must be typed before the next run, as the segment belongs to this run's font
        // and color.
        flush();
        start = end;
    }
    return 1;
}

// Builds a bordered table of two rows and one column. A true caption side puts the picture in the
// upper row and the caption below; false reverses them. A missing picture or caption leaves its
// row empty.
void WordExport::ExportScribedImage(WordApplication& application, WordSelection& selection,
                                    Editor::ScribedExtObject& object) {
    FormatTable(selection.AddTable(2, 1));
    Editor::ExtObject* inner = object.GetInner();
    const Editor::Text* caption = object.GetCaption();
    const auto picture = [&] {
        if (inner) InsertObjectPicture(selection, *inner);
    };
    const auto captionText = [&] {
        if (caption) ExportParagraph(application, selection, *caption);
    };
    if (object.GetCaptionSide()) {
        picture();
        // Two moves are used because a row has an end mark after its last cell: one leaves the
        // cell, the other enters the next row.
        selection.MoveRight();
        selection.MoveRight();
        captionText();
    } else {
        captionText();
        selection.MoveRight();
        selection.MoveRight();
        picture();
    }
    // The same two moves from the second row take the insertion point out of the table, so that
    // what follows is not typed into it.
    selection.MoveRight();
    selection.MoveRight();
}

// Sets the formula and its number on one line, using spaces to position them. A true caption side
// types the number before the formula, false after it.
void WordExport::ExportScribedFormula(WordApplication& application, WordSelection& selection,
                                      Editor::ScribedFormulaObject& object) {
    const Editor::Text* caption = object.GetCaption();
    if (object.GetCaptionSide() && caption) ExportParagraph(application, selection, *caption);
    // Read before the formula is typed, since exporting it may change the selection's font; the
    // trailing padding uses this size again.
    const float size = selection.Font().GetSize();
    auto* formula = dynamic_cast<Editor::FormulaObject*>(object.GetInner());
    const int style = object.GetFormulaAlignment();
    std::u16string padding;
    // Style 0 needs no padding, and a space width of zero or less would make the division below
    // meaningless or impossible.
    if (style != 0 && settings_.spaceWidth > 0) {
        const int64_t captionWidth =
            caption && layout_ ? layout_->UnitsToPixels(caption->GetWidth()) : 0;
        const int64_t formulaWidth = formula ? formula->GetWidth() : 0;
        const int64_t room = int64_t{pageWidth_} - formulaWidth - captionWidth;
        // Style 1 splits the room over both sides, other nonzero styles put it all in front. With
        // a page width of 600, formula 200, caption 40 and space width 4, the room is 360: style 1
        // gives 360 / 8 = 45 spaces on each side, the others 360 / 4 = 90 before the formula.
        const int64_t divisor = int64_t{settings_.spaceWidth} * (style == 1 ? 2 : 1);
        // The page may be narrower than the formula and its number.
        padding.assign(
            static_cast<size_t>(std::clamp<int64_t>(room / divisor, 0, kMostPaddingSpaces)), u' ');
    }
    selection.TypeText(padding);
    if (formula) ExportFormulaObject(application, selection, *formula);
    if (style == 1) {
        // The saved size is cut to whole points here, so 10.5 becomes 10.
        selection.Font().SetSize(static_cast<float>(static_cast<int>(size)));
        selection.TypeText(padding);
    }
    if (!object.GetCaptionSide() && caption) ExportParagraph(application, selection, *caption);
}

void WordExport::InsertObjectPicture(WordSelection& selection, Editor::ExtObject& object) {
    // Counted before drawing, so a failed picture uses up its number too and no two objects in a
    // run share a file name. The third object gets the prefix followed by "~temp3.png".
    ++pictureCounter_;
    const std::u16string path =
        settings_.picturePrefix + u"~temp" + Decimal(pictureCounter_) + u".png";
    // A picture that could not be written is left out: an older file of that name is not
    // taken in its place.
    const std::string native = Utf16ToUtf8(path);
    unlink(native.c_str());
    if (!object.RenderToPicture(path, 0, 0, kPngFormat, 1.0)) return;
    // The destructor deletes the file on every way out, including when AddPicture throws. Deleting
    // is possible because Word stores the picture in the document instead of linking to it. The
    // path it refers to is declared earlier and therefore outlives it.
    struct RemoveAfter {
        const std::string& file;
        ~RemoveAfter() { unlink(file.c_str()); }
    } remove{native};
    selection.AddPicture(path);
}

// Without a callback, whether the pointer is null or the function empty, the export simply
// continues.
int WordExport::ReportProgress(int percent) {
    if (progress_ && *progress_ && !(*progress_)(percent)) return 0;
    return 1;
}
