// Writes the document that the pictures of the running program show: a title in a larger font,
// paragraphs with formulas in the text (a fraction, a root, a matrix), a numbered formula (a sum
// with limits equal to a fraction), a picture, and a table with text and formulas in its cells.
// It is typed into a new editing window's document through the document model's editing calls, as
// the window makes them, and saved as the program saves a document.
//
//   sample_document_writer <picture file> <document to write>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "pictures/PictureObjects.h"
#include "platform/AtomicSave.h"
#include "platform/Utf16.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/EditorWndLanguage.h"
#include "shell/window/NativeDocumentFile.h"
#include "support/DocumentTypist.h"

namespace {

using shelltest::DocumentTypist;

constexpr COLORREF kTitleColor = RGB(0, 0, 0);
// The title's size against the text's: 20 points to 12.
constexpr int kTitleScale[] = {5, 3};
constexpr int kCentred = 1;
constexpr int kLeft = 0;
// The test pictures are small: shown this many times their size, as a user stretches one.
constexpr double kPictureZoom = 9.0;

struct TableCell {
    const char* text;
    const char* formula;  // typed after the text; null for none
};

// Three columns by four rows: a heading row, then a text and a formula in each cell.
constexpr int kTableColumns = 3;
constexpr int kTableRows = 4;
constexpr TableCell kTableCells[kTableRows][kTableColumns] = {
    {{"n", nullptr}, {"Sum of the first n", nullptr}, {"Closed form", nullptr}},
    {{"1", nullptr}, {"1", nullptr}, {"", "<I:1>1*2<D>2"}},
    {{"2", nullptr}, {"1 + 2 = 3", nullptr}, {"", "<I:1>2*3<D>2"}},
    {{"n", nullptr}, {"", "<I:33:8F>k"}, {"", "<I:1>n(n+1<R><D>2"}},
};

bool FillTable(Editor::Layout& document) {
    DocumentTypist(document).Enter();
    document.InsertTable(kTableColumns, kTableRows, document.GetWidth(), 0, {});
    Editor::LayoutElement* block = document.GetElement(document.GetCaretElement());
    if (!block || block->GetType() != Editor::kTableBlock) return false;
    auto* table = static_cast<Editor::Table*>(block);
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column) {
            const TableCell& cell = kTableCells[row][column];
            DocumentTypist typist(*table->GetCell(column, row));
            typist.Type(cell.text);
            if (cell.formula && !typist.Formula(cell.formula)) return false;
        }
    }
    document.MoveToEnd(0);
    return true;
}

bool TypeDocument(Editor::Layout& document, const std::u16string& picture) {
    DocumentTypist typist(document);
    LOGFONTW text;
    COLORREF textColor = 0;
    LOGFONTW formula;
    COLORREF formulaColor = 0;
    document.GetDefaultFonts(&text, &textColor, &formula, &formulaColor);
    LOGFONTW title = text;
    title.lfHeight = text.lfHeight * kTitleScale[0] / kTitleScale[1];
    title.lfWeight = FW_BOLD;
    typist.Font(title, kTitleColor);
    typist.Type("Sums of powers");
    document.SetSelectionAlignment(kCentred);
    typist.Enter();
    document.SetSelectionAlignment(kLeft);
    typist.Font(text, textColor);
    typist.Type("For numbers a and b the quotient ");
    bool typed = typist.Formula("<I:1>a<D>b");
    typist.Type(" and the root ");
    typed = typed && typist.Formula("<I:6>a^2<R>+b^2");
    typist.Type(" are written as formulas in the text; so is the matrix ");
    typed = typed && typist.Formula("A=<I:12:0:2:2>1<R>2<R>3<R>4");
    typist.Type(". The sum of the first n numbers has a closed form:");
    typed = typed && typist.NumberedFormula("S<I:4>n<R>=<I:33:8F>k<R>=<I:1>n(n+1<R><D>2");
    typist.Type("A picture stands in the text like a large letter: ");
    typed = typed && typist.Picture(picture, kPictureZoom);
    typist.Type(" and the text goes on after it. The table lists the first values.");
    typed = typed && FillTable(document);
    typist.Type("The last row holds the general case.");
    return typed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: sample_document_writer <picture file> <document to write>\n", stderr);
        return 2;
    }
    // The document of a new editing window, which needs a widget application but no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    RegisterPictureObjects([] { return 1; });
    EditorWnd window{EditorWndLanguage{}};
    window.StartEmptyDocument();
    Editor::Layout& document = window.GetLayout();
    if (!TypeDocument(document, Utf8ToUtf16(argv[1]))) {
        std::fprintf(stderr, "the sample document could not be typed (picture %s)\n", argv[1]);
        return 1;
    }
    document.MoveToStart(1);
    native_document::SaveHeader header;
    header.pageBlock = window.GetPageSetup();
    const SaveOutcome saved = SaveAtomically(
        argv[2], [&](CVFile& file) { return native_document::Write(document, file, header); });
    if (saved != SaveOutcome::kSaved) {
        std::fprintf(stderr, "the sample document could not be written to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
