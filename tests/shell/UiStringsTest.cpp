/*
 * Checks the table of interface texts, first against the language file in the source tree and then
 * against small files written to a scratch folder. Load() reads a file into the table, after which
 * GetString() answers by key and Count() gives the size. The key list stands for the whole content
 * of the shipped file, so a text added to or removed from that file needs the same change in the
 * list. Sharing between threads is exercised for lookups alone, after Load() has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Utf16.h"
#include "shell/config/UiStrings.h"
#include "support/ScratchFolder.h"

namespace {

using shelltest::ScratchFolder;
using shelltest::Utf16LeBytes;

// The build has to define VELMORA_SOURCE_DIR as a string literal. The test reads the file where it
// lies in the source tree, so an edit to it is checked without installing anything.
const std::string kShippedFile = std::string(VELMORA_SOURCE_DIR) + "/resources/zemeditor.lng";

// Every key the program's texts are fetched by: menus, titles, prompts, dialogs, tooltips.
const char* const kKeys[] = {
    // Menus and their submenus.
    "File",
    "FileNew",
    "FileOpen",
    "FileSave",
    "FileSaveAs",
    "FileSaveAsHTML",
    "FileSaveAsTex",
    "SendToWord",
    "FilePrintPreview",
    "FilePageSetup",
    "FilePageSetupBasic",
    "FilePageSetupPrintPagesNumber",
    "FilePrint",
    "FileExit",
    "Edit",
    "EditUndo",
    "EditRedo",
    "EditCut",
    "EditCopy",
    "EditPaste",
    "EditDelete",
    "EditSelectAll",
    "EditToLeftEdge",
    "EditToCentre",
    "EditToRightEdge",
    "EditAddRow",
    "EditAddColumn",
    "EditInsertRow",
    "EditInsertColumn",
    "EditRemoveRow",
    "EditRemoveColumn",
    "EditFind",
    "EditReplace",
    "EditJumpTo",
    "Insert",
    "InsertFormula",
    "InsertImage",
    "InsertTable",
    "AddScribeToImageUp",
    "AddScribeToImageDown",
    "DeleteScribeFromImageUp",
    "DeleteScribeFromImageDown",
    "InsertLeftNumberedFormula",
    "InsertRightNumberedFormula",
    "Format",
    "FormatFormulaFont",
    "FormatTextFont",
    "FormatLineInterval",
    "FormatEmptyLineInterval",
    "FormatNormalLineInterval",
    "FormatOneAndHalfLineInterval",
    "FormatDoubleLineInterval",
    "FormatParagraphOffsets",
    "Tools",
    "ToolsConvertToTrelvane",
    "ToolsPasteSolution",
    "Help",
    "HelpTopics",
    "HelpAbout",
    "HelpNotInstalled",
    "HelpNotOpened",
    "CommandNotAvailable",
    // Window title, prompts, file filters, messages.
    "ZEMEditor",
    "SessionNameRefused",
    "SessionNameInUse",
    "FileOpenElsewhere",
    "FileChangedOnDisk",
    "DownloadingStatusDialog",
    "Downloading",
    "SaveFilePrompt",
    "ZemFileFilter",
    "TexFileFilter",
    "HTMLFileFilter",
    "BmpFileFilter",
    "OpenSolverBefore",
    "AboutDialogSite",
    "EditNotFound",
    "EditReplaced",
    // Restoring a session and the question dialogs.
    "RestoreDialogTitle",
    "RestoreDialogQuestion",
    "RestoreBegin",
    "RestoreDialogFullReplay",
    "RestoreDialogPartialReplay",
    "RestoreWrongMessage",
    "RestoreSuccess",
    "JournalWriteFailed",
    "UndoStepRefused",
    "DialogYes",
    "DialogNo",
    "DialogLater",
    "DialogClose",
    "OK",
    "Cancel",
    "ConvertToFormulaDialog",
    "ConvertToFormulaStandard",
    "ConvertToFormulaSpecial",
    // Progress dialogs.
    "SavingStatusDialog",
    "Saving",
    "LoadingStatusDialog",
    "Loading",
    "InitializingStatusDialog",
    "Initializing",
    "ConvertingStatusDialog",
    "Converting",
    // Find and replace.
    "SearchDialogTitle",
    "ReplaceDialogTitle",
    "SearchFind",
    "SearchNext",
    "SearchExit",
    "SearchUp",
    "SearchDown",
    "MatchCase",
    "SearchReplaceWith",
    "SearchReplace",
    "SearchReplaceAll",
    // Font dialog.
    "TextFontDialogTitle",
    "FormulaFontDialogTitle",
    "FontDialogTitle",
    "FontDialogSize",
    "FontDialogBold",
    "FontDialogItalic",
    "FontDialogUnscribed",
    "FontDialogStrikeOut",
    "FontDialogFaceName",
    "FontDialogColor",
    "FontDialogExample",
    "FontDialogSizeRange",
    // Small dialogs.
    "TableDialogTitle",
    "MatrixDialogTitle",
    "SeriesTableDialogTitle",
    "TableDialogRowsNumber",
    "TableDialogColsNumber",
    "JumpToDialogTitle",
    "JumpToDialogJumpToPageNo",
    "JumpToDialogJump",
    "ParOffsetDialogTitle",
    "ParOffsetDialogEnterLeft",
    "ParOffsetDialogEnterRight",
    "ChooseTexDialog",
    "ChooseTexStatic",
    "ConvertToWordDialog",
    "WordSettingsIntro",
    "ConvertedTo",
    "Convert",
    "WordFields",
    "Images",
    "AboutDialogTitle",
    "AboutDialogZEMEditor",
    // Tooltips of the formula palettes.
    "TooltipFracNum",
    "TooltipFracDenom",
    "TooltipPower",
    "TooltipIndex",
    "TooltipSquareRoot",
    "TooltipNRoot",
    "TooltipBrackets",
    "TooltipMatrix",
    "TooltipSeriesTable",
    "TooltipSystem",
    "TooltipAbs",
    "TooltipUnion",
    "TooltipPlus",
    "TooltipMinus",
    "TooltipMultiply",
    "TooltipDivide",
    "TooltipEqual",
    "TooltipLess",
    "TooltipGreater",
    "TooltipLessEqual",
    "TooltipGreaterEqual",
    "TooltipNotEqual",
    "TooltipImaginaryUnit",
    "TooltipPlusMinus",
    "TooltipPi",
    "TooltipExp",
    "TooltipLimSumInt",
    "TooltipGrad",
    "TooltipGreek",
    "TooltipMathSign",
    "TooltipAdvancedBrackets",
    "TooltipLogarithm",
    "TooltipDecimalLogarithm",
    "TooltipNaturalLogarithm",
    "TooltipTrig",
    "TooltipLimit",
    "TooltipSumma",
    "TooltipIntegralDef",
    "TooltipIntegralIndef",
    "TooltipDefFunc",
    "TooltipVector",
    "TooltipVectors",
    "TooltipSine",
    "TooltipCosine",
    "TooltipTangent",
    "TooltipCotangent",
    "TooltipSecant",
    "TooltipCosecant",
    "TooltipArcsine",
    "TooltipArccosine",
    "TooltipArctangent",
    "TooltipArccotangent",
    "TooltipArcsecant",
    "TooltipArccosecant",
    "TooltipSmallAlpha",
    "TooltipSmallBeta",
    "TooltipSmallGamma",
    "TooltipForAll",
    "TooltipElementOf",
    "TooltipInfinity",
    "TooltipAngle",
    "TooltipAlmostEqual",
    "TooltipPartDif",
    "TooltipTriangle",
    "TooltipParallel",
    "TooltipPerpendicular",
    "TooltipEmptySet",
};

TEST(UiStringsTest, ShippedFileIsUtf16WithEveryKey) {
    const std::vector<uint8_t> bytes = shelltest::ReadBytes(kShippedFile);
    // Stops the test before the two bytes below are read from a file that is empty or missing.
    ASSERT_GE(bytes.size(), 2u);
    // 0xFF 0xFE is the byte order mark of little-endian UTF-16. An editor that saves the file in
    // another encoding is caught here, before the load.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    UiStrings strings;
    std::string error;
    ASSERT_TRUE(strings.Load(Utf8ToUtf16(kShippedFile), &error)) << error;
    for (const char* key : kKeys) {
        // GetString() gives an empty text for a missing key, so this catches a key that is absent
        // as well as one left without a text.
        EXPECT_FALSE(strings.GetString(Utf8ToUtf16(key)).empty()) << key;
    }
    // Together with the loop above this makes the list and the file agree both ways: a key that is
    // in the file but not in the list raises the count. A key listed twice would fail here too, as
    // it makes the list longer than the table.
    EXPECT_EQ(strings.Count(), std::size(kKeys));
    // Filters hold the pairs of the file dialogs, each pair ending with '|'.
    EXPECT_EQ(strings.GetString(u"ZemFileFilter"), u"velmora documents (*.zdm)|*.zdm|");
}

TEST(UiStringsTest, TextsComeFromTheLastSectionAndMissingKeysAreEmpty) {
    ScratchFolder scratch;
    const std::string path = scratch / "zemeditor.lng";
    // EditCut stands three times to settle which one counts: once in the earlier section and twice
    // in the last. OnlyOld exists in the earlier section alone, and the quoted text has spaces
    // that would be lost if it were trimmed.
    shelltest::WriteBytes(path, Utf16LeBytes(u"[Old]\r\nEditCut=Old cut\r\nOnlyOld=x\r\n"
                                             u"[English]\r\nEditCut=Cut\r\nEditCut=Second\r\n"
                                             u"Quoted=\" spaced \"\r\n",
                                             true));
    UiStrings strings;
    ASSERT_TRUE(strings.Load(Utf8ToUtf16(path)));
    // "Cut" rather than "Old cut" shows that the last section is used, and rather than "Second"
    // that the first of two equal keys wins within it.
    EXPECT_EQ(strings.GetString(u"EditCut"), u"Cut");
    // Empty because sections are not merged: a key missing from the last one is not looked up in
    // those before it.
    EXPECT_EQ(strings.GetString(u"OnlyOld"), u"");
    EXPECT_EQ(strings.GetString(u"SaveFilePrompt"), u"");
    // The quotes are taken off and the spaces inside them stay.
    EXPECT_EQ(strings.GetString(u"Quoted"), u" spaced ");

    // Lookups from several threads at once see the same table.
    std::vector<std::thread> threads;
    // Each thread adds to its own element, so the counts need no lock; separate ints in a vector
    // may be written at the same time.
    std::vector<int> found(4, 0);
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value because the loop changes t while the threads run. The
        // rest is held by reference and has to outlive them, which the joins below ensure.
        threads.emplace_back([&, t] {
            // The comparison binds tighter than +=, so each right answer adds 1 and a thread
            // without a miss ends at 1000.
            for (int i = 0; i < 1000; ++i) found[t] += strings.GetString(u"EditCut") == u"Cut";
        });
    }
    // The counts may be read only after every thread has ended.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(found, std::vector<int>(4, 1000));
}

TEST(UiStringsTest, UnreadableFilesFailTheLoad) {
    ScratchFolder scratch;
    // Three ways to be unreadable: a line in a section without '=', bytes that are not UTF-16, and
    // an odd length. The last has five bytes: the mark, a whole '[' and half of the next
    // character.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"malformed", Utf16LeBytes(u"[English]\r\nno equals sign\r\n", true)},
        {"saved as UTF-8", shelltest::Bytes("[English]\r\nEditCut=Cut\r\n")},
        {"cut in a character", {0xFF, 0xFE, '[', 0, ']'}},
    };
    for (const auto& c : cases) {
        const std::string path = scratch / "zemeditor.lng";
        shelltest::WriteBytes(path, c.bytes);
        // A new table for each case, so that the count of 0 below cannot come from an earlier one.
        UiStrings strings;
        std::string error;
        EXPECT_FALSE(strings.Load(Utf8ToUtf16(path), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A failed load leaves no partial table behind, not even the part read before the bad
        // line.
        EXPECT_EQ(strings.Count(), 0u);
    }
    UiStrings strings;
    // A missing file fails like a damaged one. The error argument is left out here, so Load() has
    // to work without a place to put its message.
    EXPECT_FALSE(strings.Load(Utf8ToUtf16(scratch / "missing.lng")));
}

}  // namespace
