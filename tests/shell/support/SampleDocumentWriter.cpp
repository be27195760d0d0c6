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

#include "document/ExtObject.h"
#include "document/ExtObjectFactory.h"
#include "document/FormulaObject.h"
#include "document/Layout.h"
#include "document/ScribedFormulaObject.h"
#include "document/Table.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureObjects.h"
#include "platform/AtomicSave.h"
#include "platform/Utf16.h"
#include "shell/EditorWnd.h"
#include "shell/EditorWndLanguage.h"
#include "shell/NativeDocumentFile.h"
#include "support/KeyScript.h"

namespace {

constexpr COLORREF kTitleColor = RGB(0, 0, 0);
// The title's size against the text's: 20 points to 12.
constexpr int kTitleScale[] = {5, 3};
constexpr int kCentred = 1;
constexpr int kLeft = 0;
// The test pictures are small: shown this many times their size, as a user stretches one.
constexpr double kPictureZoom = 9.0;
// Steps the caret takes at most to leave an object (a formula, then a number beside it).
constexpr int kMaxStepsOutOfObject = 4;

// Types into one layout (the document or a table cell) at its caret.
class Typist {
public:
    explicit Typist(Editor::Layout& layout) : layout_(layout) {}

    void Type(std::string_view utf8) {
        for (const char16_t c : Utf8ToUtf16(utf8)) {
            layout_.TypeChar(c, 0, 0, 0, &layout_.GetNotation(), nullptr);
        }
    }
    void Enter() {
        int handled = 0;
        layout_.NewParagraph(&handled, 0, nullptr);
    }
    // The font and colour of what is typed next.
    void Font(const LOGFONTW& font, COLORREF color) {
        layout_.SetCharFormat(&font, &color, -1, 1, 0, nullptr);
    }
    // A formula at the caret with the keys typed into it (key names as the formula tests write
    // them); the caret then leaves it to the right.
    bool Formula(std::string_view keys) {
        Editor::ExtObject* made = layout_.InsertFormula(0, nullptr);
        if (!made || made->GetType() != Editor::kFormulaObject) return false;
        auto* formula = static_cast<Editor::FormulaObject*>(made);
        formulatest::PlayKeys(*formula->GetRootRow(), keys, &layout_.GetNotation());
        return LeaveObject();
    }
    // A formula on a line of its own with its number at the right, as the numbered formula
    // command makes it; the caret then stands at the start of the paragraph after it.
    bool NumberedFormula(std::string_view keys) {
        Enter();
        Enter();
        layout_.MoveCaretLeft(0, 1);
        Editor::ExtObject* made = layout_.InsertScribedFormula(0, nullptr);
        if (!made || made->GetType() != Editor::kScribedFormulaObject) return false;
        Editor::FormulaObject* formula =
            static_cast<Editor::ScribedFormulaObject*>(made)->GetFormula();
        if (!formula) return false;
        formulatest::PlayKeys(*formula->GetRootRow(), keys, &layout_.GetNotation());
        if (!LeaveObject()) return false;
        layout_.MoveCaretRight(0, 0, 0);
        return true;
    }
    // The picture file, shown larger, as the picture command inserts it.
    bool Picture(const std::u16string& path) {
        Editor::ExtObjectContext context;
        context.notation = &layout_.GetNotation();
        std::unique_ptr<Editor::ExtObject> picture =
            Editor::ExtObjectFactory::Instance().LoadPicture(context, u"1", path, 0);
        if (!picture || picture->GetType() != Editor::kImageObject) return false;
        auto& image = static_cast<Editor::ImageObject&>(*picture);
        image.ZoomX(kPictureZoom);
        image.ZoomY(kPictureZoom);
        layout_.InsertObject(std::move(picture), nullptr);
        return true;
    }

private:
    bool LeaveObject() {
        for (int step = 0; step < kMaxStepsOutOfObject; ++step) {
            Editor::ExtObject* active = layout_.GetActiveObject();
            if (!active) return true;
            active->CaretToEnd();
            layout_.MoveCaretRight(0, 0, 0);
        }
        return !layout_.GetActiveObject();
    }

    Editor::Layout& layout_;
};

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
    Typist(document).Enter();
    document.InsertTable(kTableColumns, kTableRows, document.GetWidth(), 0, {});
    Editor::LayoutElement* block = document.GetElement(document.GetCaretElement());
    if (!block || block->GetType() != Editor::kTableBlock) return false;
    auto* table = static_cast<Editor::Table*>(block);
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column) {
            const TableCell& cell = kTableCells[row][column];
            Typist typist(*table->GetCell(column, row));
            typist.Type(cell.text);
            if (cell.formula && !typist.Formula(cell.formula)) return false;
        }
    }
    document.MoveToEnd(0);
    return true;
}

bool TypeDocument(Editor::Layout& document, const std::u16string& picture) {
    Typist typist(document);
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
    typed = typed && typist.Picture(picture);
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
