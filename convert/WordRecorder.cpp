/*
 * Stands in for Word by turning the calls that change something into lines of text, keeping only
 * the few values that can be read back. WordRecorder owns one Parts, which holds a single object
 * for each Word interface and hands out those same objects on every request. Their logged calls
 * come back through Record, which either appends the line or throws, so a line's position in the
 * log is the index FailAtCall counts by. Font name, size and bold live in the font object and the
 * page width in the recorder; adding a document or table resets none of them.
 */
#include "convert/WordRecorder.h"

#include <cmath>
#include <cstdio>

#include "platform/Utf16.h"

namespace {

// A float argument lands here too, since float to double is a promotion. The %g form keeps six
// significant digits and drops trailing zeros, so 12.0f gives "12" and 595.3f gives "595.3".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

std::string Text(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

}  // namespace

// Doubles the size, rounds to a whole number and halves it: 10.2 goes to 20.4, 20 and then 10,
// while 10.25 goes to 20.5, 21 and then 10.5, as std::round takes halves away from zero.
float RoundToHalfPoints(float points) {
    return static_cast<float>(std::round(static_cast<double>(points) * 2.0) / 2.0);
}

// The parts hold references to the recorder, and the selection one to this object as well, so a
// Parts must stay at its address and must not be used after its recorder is gone.
class WordRecorder::Parts {
public:
    explicit Parts(WordRecorder& log)
        : font(log),
          format(log),
          borders(log),
          table(log),
          fields(log),
          selection(log, *this),
          document(log) {}

    class Font : public WordFont {
    public:
        explicit Font(WordRecorder& log) : log_(log) {}
        std::u16string GetName() override { return name_; }
        void SetName(std::u16string_view name) override {
            // Logged before it is stored, so a call chosen to fail leaves the old name for
            // GetName.
            log_.Record("Font.Name=" + Text(name));
            name_ = name;
        }
        float GetSize() override { return size_; }
        void SetSize(float points) override {
            // Rounded before logging, so that the log and GetSize agree: 10.3 is logged as
            // Font.Size=10.5.
            size_ = RoundToHalfPoints(points);
            log_.Record("Font.Size=" + Number(size_));
        }
        int32_t GetBold() override { return bold_; }
        void SetBold(int32_t bold) override {
            log_.Record("Font.Bold=" + Number(bold));
            bold_ = bold;
        }
        void SetItalic(int32_t italic) override { log_.Record("Font.Italic=" + Number(italic)); }
        void SetUnderline(int32_t underline) override {
            log_.Record("Font.Underline=" + Number(underline));
        }
        void SetColor(COLORREF color) override {
            char hex[16];
            // Pads to at least six hex digits. A COLORREF has red in its low byte, so RGB(255, 0,
            // 0) is logged as Font.Color=0000FF.
            std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(color));
            log_.Record(std::string("Font.Color=") + hex);
        }

    private:
        WordRecorder& log_;
        std::u16string name_ = u"Times New Roman";
        float size_ = 12.0f;
        int32_t bold_ = 0;
    };

    class Format : public WordParagraphFormat {
    public:
        explicit Format(WordRecorder& log) : log_(log) {}
        void SetAlignment(int32_t alignment) override {
            log_.Record("ParagraphFormat.Alignment=" + Number(alignment));
        }
        void SetLeftIndent(float points) override {
            log_.Record("ParagraphFormat.LeftIndent=" + Number(points));
        }
        void SetRightIndent(float points) override {
            log_.Record("ParagraphFormat.RightIndent=" + Number(points));
        }
        void CloseUp() override { log_.Record("ParagraphFormat.CloseUp"); }
        void OpenUp() override { log_.Record("ParagraphFormat.OpenUp"); }
        void Space1() override { log_.Record("ParagraphFormat.Space1"); }
        void Space15() override { log_.Record("ParagraphFormat.Space15"); }
        void Space2() override { log_.Record("ParagraphFormat.Space2"); }

    private:
        WordRecorder& log_;
    };

    class Borders : public WordBorders {
    public:
        explicit Borders(WordRecorder& log) : log_(log) {}
        void SetInsideLineStyle(int32_t style) override {
            log_.Record("Borders.InsideLineStyle=" + Number(style));
        }
        void SetOutsideLineStyle(int32_t style) override {
            log_.Record("Borders.OutsideLineStyle=" + Number(style));
        }

    private:
        WordRecorder& log_;
    };

    class Table : public WordTable {
    public:
        explicit Table(WordRecorder& log) : log_(log) {}
        WordBorders& Borders() override;
        // The call carries no value, so the line ends at the equals sign.
        void PutBorders() override { log_.Record("Table.Borders="); }
        void SetTopPadding(float points) override {
            log_.Record("Table.TopPadding=" + Number(points));
        }
        void SetBottomPadding(float points) override {
            log_.Record("Table.BottomPadding=" + Number(points));
        }
        void SetLeftPadding(float points) override {
            log_.Record("Table.LeftPadding=" + Number(points));
        }
        void SetRightPadding(float points) override {
            log_.Record("Table.RightPadding=" + Number(points));
        }
        void AutoFitBehavior(int32_t behavior) override {
            log_.Record("Table.AutoFitBehavior(" + Number(behavior) + ")");
        }
        void AutoFitColumns() override { log_.Record("Table.Columns.AutoFit"); }

    private:
        WordRecorder& log_;
    };

    class Fields : public WordFields {
    public:
        explicit Fields(WordRecorder& log) : log_(log) {}
        void Add() override { log_.Record("Fields.Add"); }
        int32_t Update() override {
            log_.Record("Fields.Update");
            // Word's Fields.Update gives 0 when no field failed to update.
            return 0;
        }

    private:
        WordRecorder& log_;
    };

    class Selection : public WordSelection {
    public:
        Selection(WordRecorder& log, Parts& parts) : log_(log), parts_(parts) {}
        // Handing out a part logs nothing, so it does not move the log towards the failing call; a
        // setter then called on the part does.
        WordFont& Font() override { return parts_.font; }
        WordParagraphFormat& ParagraphFormat() override { return parts_.format; }
        void PutParagraphFormat() override { log_.Record("Selection.ParagraphFormat="); }
        void SetLanguageID(int32_t language) override {
            log_.Record("Selection.LanguageID=" + Number(language));
        }
        // Every table is the same object. The row and column counts survive only in the log, where
        // later lines do not say which table they were meant for.
        WordTable& AddTable(int32_t rows, int32_t columns) override {
            log_.Record("Tables.Add(" + Number(rows) + "," + Number(columns) + ")");
            return parts_.table;
        }
        WordFields& Fields() override { return parts_.fields; }
        void AddPicture(const std::u16string& path) override {
            log_.Record("InlineShapes.AddPicture(" + Text(path) + ")");
        }
        // The text goes in as UTF-8 without escaping or a Selection prefix: typing ab gives
        // TypeText(ab).
        void TypeText(std::u16string_view text) override {
            log_.Record("TypeText(" + Text(text) + ")");
        }
        void TypeParagraph() override { log_.Record("TypeParagraph"); }
        // Only adds a line; the TypeText entries before it stay as they were.
        void TypeBackspace() override { log_.Record("TypeBackspace"); }
        void WholeStory() override { log_.Record("WholeStory"); }
        void MoveLeft() override { log_.Record("MoveLeft"); }
        void MoveRight() override { log_.Record("MoveRight"); }
        void RtlRun() override { log_.Record("RtlRun"); }
        void LtrRun() override { log_.Record("LtrRun"); }
        void RtlPara() override { log_.Record("RtlPara"); }
        void ItalicRun() override { log_.Record("ItalicRun"); }

    private:
        WordRecorder& log_;
        Parts& parts_;
    };

    class Document : public WordDocument {
    public:
        explicit Document(WordRecorder& log) : log_(log) {}
        // Read from the recorder at each call, so a SetPageWidth made after the document was added
        // still counts.
        float GetPageWidth() override { return log_.pageWidth_; }
        void Close() override { log_.Record("Document.Close(0)"); }
        void UndoClear() override { log_.Record("Document.UndoClear"); }
        void Activate() override { log_.Record("Document.Activate"); }

    private:
        WordRecorder& log_;
    };

    Font font;
    Format format;
    Borders borders;
    Table table;
    Fields fields;
    Selection selection;
    Document document;
};

WordBorders& WordRecorder::Parts::Table::Borders() {
    // Goes through the recorder because a Table holds no reference to Parts. By the time a caller
    // can reach a table, parts_ has been set.
    return log_.parts_->borders;
}

// parts_ is the first member, so the log and the other fields are not yet built here. The
// constructors of the parts may therefore store the reference but must not call Record.
WordRecorder::WordRecorder() : parts_(std::make_unique<Parts>(*this)) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
WordRecorder::~WordRecorder() = default;

void WordRecorder::Record(std::string line) {
    // With failAt_ at 2, two calls are logged and the third throws without being logged. Clearing
    // failAt_ before the throw lets a repeat of that call succeed and become the third line;
    // otherwise the size would still match and it would throw again.
    if (log_.size() == failAt_) {
        failAt_ = static_cast<size_t>(-1);
        throw WordAutomationFailure("recorded failure: " + line);
    }
    log_.push_back(std::move(line));
}

WordDocument& WordRecorder::AddDocument() {
    Record("Documents.Add");
    return parts_->document;
}

WordSelection& WordRecorder::Selection() {
    return parts_->selection;
}

void WordRecorder::SetVisible(bool visible) {
    Record(std::string("Application.Visible=") + (visible ? "1" : "0"));
}

// Answers with the language asked for and keeps no current keyboard.
int32_t WordRecorder::Keyboard(int32_t language) {
    Record("Application.Keyboard(" + Number(language) + ")");
    return language;
}
