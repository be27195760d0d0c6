#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "convert/WordAutomation.h"

class FormulaFontSet;
class MEArrow;
class MEBigOperator;
class MEBrackets;
class MEObject;
class MEVector;
class MEUpDownSequence;

namespace Editor {
class ExtObject;
class FormulaObject;
class Layout;
class ScribedExtObject;
class ScribedFormulaObject;
class Table;
class Text;
}  // namespace Editor

// The Word export: types the document into a new Word document through the selection,
// paragraph by paragraph with their fonts and formats, tables as Word tables, formulas as EQ
// fields (or as pictures), pictures, plots and number lines as inline pictures. Runs on a worker
// thread; the progress callback tells it to stop.
class WordExport {
public:
    // Formulas as EQ fields; any other mode writes them as pictures.
    static constexpr int kFieldsMode = 0;
    static constexpr int kPicturesMode = 1;
    // The keyboard language the field codes are typed with.
    static constexpr int32_t kEnglishLanguage = 1033;

    struct Settings {
        // Separates the arguments of EQ switches: ";" where the locale writes decimal commas.
        std::u16string listSeparator = u",";
        // The language module's language and direction.
        int32_t languageId = kEnglishLanguage;
        bool rightToLeft = false;
        int mode = kFieldsMode;
        // The folder and the session's file-name prefix of the temporary picture files.
        std::u16string picturePrefix;
        // The width of one space on the screen, in pixels, for the padding of numbered formulas.
        int spaceWidth = 4;
    };

    // Answers false when the export is to stop (the user cancelled).
    using Progress = std::function<bool(int percent)>;

    enum class Outcome {
        kDone,     // the document is in Word, shown
        kStopped,  // cancelled; the new document was closed unsaved
        kFailed,   // Word failed a call; what it said is in the failure text
    };

    explicit WordExport(Settings settings);

    // The whole export into a new document of the application.
    Outcome Run(WordApplication& application, Editor::Layout& layout, const Progress& progress,
                std::string* failure);

    // 1 success, 0 stop.
    int ExportBlocks(WordApplication& application, WordSelection& selection,
                     const Editor::Layout& layout);
    int ExportTable(WordApplication& application, WordSelection& selection,
                    const Editor::Table& table);
    int ExportParagraph(WordApplication& application, WordSelection& selection,
                        const Editor::Text& text);
    void ExportScribedImage(WordApplication& application, WordSelection& selection,
                            Editor::ScribedExtObject& object);
    void ExportScribedFormula(WordApplication& application, WordSelection& selection,
                              Editor::ScribedFormulaObject& object);
    // The object drawn into a temporary PNG file that Word takes; nothing when the file could not
    // be written.
    void InsertObjectPicture(WordSelection& selection, Editor::ExtObject& object);
    int ReportProgress(int percent);

    // --- EQ fields.
    void ExportFormulaObject(WordApplication& application, WordSelection& selection,
                             Editor::FormulaObject& formula);
    // The field code of one element, typed piece by piece; nothing for a null element.
    void WriteFieldCode(WordSelection& selection, const MEObject* element);

    // Builders of the element kinds, each typing one element's field code.
    void WriteFractionField(WordSelection& selection, const MEObject& element);
    void WriteRootField(WordSelection& selection, const MEObject& element);
    void WriteNRootField(WordSelection& selection, const MEObject& element);
    void WriteBracketsField(WordSelection& selection, const MEObject& element);
    void WriteAbsField(WordSelection& selection, const MEObject& element);
    void WriteSystemField(WordSelection& selection, const MEObject& element);
    void WriteMatrixField(WordSelection& selection, const MEObject& element);
    void WriteSequenceField(WordSelection& selection, const MEObject& element);
    void WriteSymbolField(WordSelection& selection, const MEObject& element);
    void WriteSpecLogarithmField(WordSelection& selection, const MEObject& element);
    void WriteTrigFunctionField(WordSelection& selection, const MEObject& element);
    void WriteUserFunctionField(WordSelection& selection, const MEObject& element);
    void WriteLimitField(WordSelection& selection, const MEObject& element);
    void WriteSumField(WordSelection& selection, const MEObject& element);
    void WriteBigOperatorField(WordSelection& selection, const MEObject& element);
    void WriteIntegralField(WordSelection& selection, const MEObject& element);
    void WriteLinesField(WordSelection& selection, const MEObject& element);
    // The positioned layouts: scripts, logarithms, glyph forms, accents, arrows, stacked rows.
    void WritePowerField(WordSelection& selection, const MEObject& element);
    void WriteIndexField(WordSelection& selection, const MEObject& element);
    void WritePowerIndexField(WordSelection& selection, const MEObject& element);
    void WriteLogarithmField(WordSelection& selection, const MEObject& element);
    void WriteInterUnionField(WordSelection& selection, const MEObject& element);
    void WriteIntegralGlyphField(WordSelection& selection, const MEObject& element);
    void WriteVectorField(WordSelection& selection, const MEObject& element);
    void WriteArrowField(WordSelection& selection, const MEObject& element);
    void WriteUpDownSequenceField(WordSelection& selection, const MEObject& element);

    int PictureCount() const { return pictureCounter_; }

private:
    void ApplyParagraphFormat(WordSelection& selection, const Editor::Text& text, int paragraph,
                              bool indentsAfterPut);
    void ApplyRunFont(WordSelection& selection, const LOGFONTW& font, COLORREF color);
    void FormatTable(WordTable& table);
    // Text from the document typed into a field code: the characters EQ reads as syntax are
    // escaped.
    void TypeFieldText(WordSelection& selection, std::u16string_view text);
    // The sums and plain products: their limits and operand.
    void WriteLimitsAndOperand(WordSelection& selection, const MEBigOperator& op,
                               std::u16string_view opening, bool everyPart);
    // Displacements: "\d\fo" (forward) or "\d\ba" (back) with "()", and the raise and lower
    // switches "\s\up" and "\s\do" that open an argument.
    void TypeForward(WordSelection& selection, double amount);
    void TypeBack(WordSelection& selection, double amount);
    void TypeUp(WordSelection& selection, double amount);
    void TypeDown(WordSelection& selection, double amount);
    void WriteGlyphOperator(WordSelection& selection, const MEBigOperator& op, bool integral);
    void WriteDiagonalArrow(WordSelection& selection, const MEArrow& arrow, double S, double sz,
                            std::u16string_view glyph, int gw, double gs);
    void WriteHorizontalArrow(WordSelection& selection, const MEArrow& arrow, double S, double sz,
                              std::u16string_view glyph, int gw, double gs);

    // Field codes nest no deeper than formulas can; the bound keeps a damaged tree finite.
    static constexpr int kMostFieldDepth = 1024;
    int fieldDepth_ = 0;
    Settings settings_;
    int32_t totalSymbols_ = 0;
    int32_t symbolsDone_ = 0;
    int32_t pictureCounter_ = 0;
    int32_t pageWidth_ = 0;
    const Editor::Layout* layout_ = nullptr;
    const Progress* progress_ = nullptr;
};

// Text from the document as EQ field code text: backslashes, parentheses and the list separator
// escaped by a backslash, as EQ would read them as syntax.
std::u16string EscapeFieldText(std::u16string_view text, std::u16string_view separator);

// The list separator of a locale whose decimal separator is the given one.
std::u16string ListSeparatorFor(char16_t decimalSeparator);
