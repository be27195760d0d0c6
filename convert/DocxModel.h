#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// The document that the .docx writer builds from the Word export's calls, as WordprocessingML
// holds it: blocks (paragraphs and tables), paragraphs of inline items (characters, fields,
// pictures), each character with its run format.

struct DocxRunFormat {
    std::u16string face = u"Times New Roman";
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    COLORREF color = 0;
    bool rightToLeft = false;
    int32_t language = 0;
    friend bool operator==(const DocxRunFormat&, const DocxRunFormat&) = default;
};

struct DocxParagraphFormat {
    // 0 left, 1 centre, 2 right.
    int alignment = 0;
    // Twentieths of a point.
    int leftIndent = 0;
    int rightIndent = 0;
    int spaceBefore = 0;
    // 240ths of a line.
    int lineSpacing = 240;
    bool rightToLeft = false;
};

struct DocxInline {
    enum Kind : uint8_t { kCharacter, kField, kPicture };
    Kind kind = kCharacter;
    char16_t character = 0;
    // Into the document's run formats.
    int32_t format = 0;
    // Into the document's fields or pictures.
    int32_t item = 0;
};

// A field's code as typed: pieces of text each in its run format.
struct DocxField {
    struct Piece {
        int32_t format = 0;
        std::u16string text;
    };
    std::vector<Piece> code;
};

struct DocxPicture {
    std::string png;
    int width = 0;
    int height = 0;
};

struct DocxParagraph {
    DocxParagraphFormat format;
    std::vector<DocxInline> inlines;
};

struct DocxTable;

// A paragraph, or a table when the table is set.
struct DocxBlock {
    DocxParagraph paragraph;
    std::unique_ptr<DocxTable> table;
};

struct DocxTable {
    int rows = 0;
    int columns = 0;
    // Points.
    float topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
    int insideLine = 0;
    int outsideLine = 0;
    // Cells row by row; each holds at least one block and ends with a paragraph.
    std::vector<std::vector<DocxBlock>> cells;
};

struct DocxContent {
    std::vector<DocxBlock> body;
    std::vector<DocxRunFormat> formats;
    std::vector<DocxField> fields;
    std::vector<DocxPicture> pictures;
    // Twentieths of a point.
    int pageWidth = 11906;
    int pageHeight = 16838;
    int pageMargin = 1440;
};

// The document part of the package (word/document.xml).
std::string MakeDocxDocumentPart(const DocxContent& content);

// The .docx package of the content: document, styles, relationships, pictures and content
// types in one zip archive; empty when it cannot be made.
std::vector<uint8_t> MakeDocxPackage(const DocxContent& content);
