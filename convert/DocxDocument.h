#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "convert/DocxModel.h"
#include "convert/WordAutomation.h"

// A Word of our own that builds the document the export types into it, to be written as a .docx
// package. The selection is an insertion point in a paragraph, with what Word does around it:
// typing goes into the code of a field just added until the field is updated; a move right at
// the end of a table cell goes to the next cell, whose (empty) content it selects, so that a
// further move only collapses the selection; from the last cell it leaves the table.
class DocxDocument : public WordApplication {
public:
    DocxDocument();
    ~DocxDocument() override;

    const DocxContent& Content() const { return content_; }
    bool IsShown() const { return shown_; }
    bool IsClosed() const { return closed_; }
    // The package of the document as it stands.
    std::vector<uint8_t> Package() const { return MakeDocxPackage(content_); }

    WordDocument& AddDocument() override;
    WordSelection& Selection() override;
    void SetVisible(bool visible) override;
    int32_t Keyboard(int32_t language) override;

private:
    class Parts;
    friend class Parts;

    struct TableStep {
        int tableBlock = 0;
        int cell = 0;
    };
    struct Cursor {
        std::vector<TableStep> path;
        int block = 0;
        int position = 0;
    };

    std::vector<DocxBlock>& Blocks();
    DocxParagraph& Paragraph();
    DocxTable& TableAt(const std::vector<TableStep>& path, size_t depth);
    int32_t FormatIndex();
    // Leaves a field the insertion point is in, to stand after it.
    void LeaveField();
    void Insert(DocxInline item);

    void TypeText(std::u16string_view text);
    void TypeParagraph();
    void TypeBackspace();
    void MoveLeft();
    void MoveRight();
    void RightToLeftParagraphs();
    DocxTable& AddTable(int32_t rows, int32_t columns);
    void AddField();
    void AddPicture(const std::u16string& path);

    DocxContent content_;
    std::unique_ptr<Parts> parts_;
    Cursor cursor_;
    DocxRunFormat format_;
    DocxTable* lastTable_ = nullptr;
    bool fieldOpen_ = false;
    bool insideField_ = false;
    bool cellSelected_ = false;
    bool wholeStory_ = false;
    bool shown_ = false;
    bool closed_ = false;
};

// A PNG file's bytes with its size from the header; false when the file is no PNG or too large.
bool ReadPngFile(const std::u16string& path, DocxPicture* picture);
