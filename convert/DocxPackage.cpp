// The .docx package: WordprocessingML parts of a DocxContent in a zip archive.
#include <algorithm>
#include <cstdio>
#include <string>

#include "convert/DocxFieldResult.h"
#include "convert/DocxModel.h"
#include "convert/HtmlMarkup.h"
#include "convert/ZipWriter.h"
#include "platform/Utf16.h"

namespace {

// Turns a DocxContent into the bytes of a .docx file. MakeDocxPackage has the XML parts built as
// strings and adds them to a ZipWriter one after another, then the picture files. The document
// part comes from DocumentXml, which walks the blocks once and appends to one shared string; a
// table calls back into the block walk for its cells. Inlines refer to formats, fields and
// pictures by index, and a picture's index plus one is the number that ties its drawing, its
// relationship and its file name together.
constexpr char kXmlHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr char kRelationshipNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// English pixels of 96 to the inch in English Metric Units.
constexpr int64_t kEmuPerPixel = 9525;
// Twips are twentieths of a point.
constexpr int kPaddingTwipsPerPoint = 20;

// Characters XML can carry, escaped; surrogate pairs kept, anything else left out.
void AppendXmlText(std::string& out, std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the filter below and is left out.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            kept += c;
            // The low half is consumed here; the loop's own increment then steps past the pair.
            kept += text[++i];
            continue;
        }
        // One such character would make the whole part ill-formed XML. Of the controls only the
        // tab stays: line feed and carriage return go too, so "a", U+000A, "b" comes out as "ab".
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || (c < 0x20 && c != 0x9)) {
            continue;
        }
        kept += c;
    }
    out += Utf16ToUtf8(EscapeHtml(kept));
}

// The leading space lets calls be chained straight after an element name: Attribute("w:w", 5)
// gives a space and then w:w="5". Values are numbers, so nothing needs escaping.
std::string Attribute(const char* name, int64_t value) {
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

// The language tags of the languages the editor's modules name.
const char* LanguageTag(int32_t language) {
    // Only the low 16 bits count: 0x00010409 selects the same tag as 0x0409, which is 1033.
    switch (language & 0xFFFF) {
        case 1031:
            return "de-DE";
        case 1033:
            return "en-US";
        case 1036:
            return "fr-FR";
        case 1037:
            return "he-IL";
        case 1049:
            return "ru-RU";
        case 2057:
            return "en-GB";
        default:
            // Null makes RunProperties leave w:lang out, so the run names no language of its own.
            return nullptr;
    }
}

// Holds the content by reference, so the content must outlive the object. The private methods
// return nothing: each appends its piece to out_, and the order of the calls is therefore the
// order of the XML.
class DocumentXml {
public:
    explicit DocumentXml(const DocxContent& content) : content_(content) {}

    std::string Make() {
        out_ = kXmlHeader;
        out_ +=
            std::string("<w:document xmlns:w=\"") + kMainNamespace + "\" xmlns:r=\"" +
            kRelationshipNamespace +
            "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
            " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
            " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>";
        Blocks(content_.body);
        // The section properties must be the last child of w:body, so they follow the blocks.
        out_ +=
            "<w:sectPr><w:pgSz" + Attribute("w:w", content_.pageWidth) +
            Attribute("w:h", content_.pageHeight) + "/><w:pgMar" +
            Attribute("w:top", content_.pageMargin) + Attribute("w:right", content_.pageMargin) +
            Attribute("w:bottom", content_.pageMargin) + Attribute("w:left", content_.pageMargin) +
            " w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
        // A member is not moved from implicitly on return; without the move the whole text would
        // be copied. Make assigns out_ anew at its start, so nothing relies on what is left in it.
        return std::move(out_);
    }

private:
    // Table calls this again for each cell, so a table inside a cell nests to whatever depth the
    // content has.
    void Blocks(const std::vector<DocxBlock>& blocks) {
        for (const DocxBlock& block : blocks) {
            if (block.table) {
                Table(*block.table);
            } else {
                Paragraph(block.paragraph);
            }
        }
    }

    void Table(const DocxTable& table) {
        // Any style other than 0 draws the same single line; w:sz counts eighths of a point, so 4
        // is half a point. Style 0 writes "nil", no line.
        const auto border = [&](const char* side, int style) {
            out_ += std::string("<w:") + side +
                    (style != 0 ? " w:val=\"single\" w:sz=\"4\"" : " w:val=\"nil\"") +
                    " w:space=\"0\" w:color=\"000000\"/>";
        };
        out_ += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
        for (const char* side : {"top", "left", "bottom", "right"}) border(side, table.outsideLine);
        for (const char* side : {"insideH", "insideV"}) border(side, table.insideLine);
        out_ += "</w:tblBorders><w:tblLayout w:type=\"autofit\"/><w:tblCellMar>";
        const auto margin = [&](const char* side, float points) {
            // The cast drops the fraction of a twip: 2.5 points become 50, 0.33 points become 6.
            out_ += std::string("<w:") + side +
                    Attribute("w:w", static_cast<int64_t>(points * kPaddingTwipsPerPoint)) +
                    " w:type=\"dxa\"/>";
        };
        margin("top", table.topPadding);
        margin("left", table.leftPadding);
        margin("bottom", table.bottomPadding);
        margin("right", table.rightPadding);
        out_ += "</w:tblCellMar></w:tblPr><w:tblGrid>";
        // One grid column for each table column, without widths: the autofit layout leaves those
        // to the program that opens the file.
        for (int c = 0; c < table.columns; ++c) out_ += "<w:gridCol/>";
        out_ += "</w:tblGrid>";
        for (int r = 0; r < table.rows; ++r) {
            out_ += "<w:tr>";
            for (int c = 0; c < table.columns; ++c) {
                out_ += "<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr>";
                // Cells lie row by row: with 3 columns, row 1 and column 2 is cell 5. The list
                // must hold rows times columns entries. Both factors are widened first so that the
                // product is not computed in int.
                Blocks(table.cells[static_cast<size_t>(r) * static_cast<size_t>(table.columns) +
                                   static_cast<size_t>(c)]);
                out_ += "</w:tc>";
            }
            out_ += "</w:tr>";
        }
        out_ += "</w:tbl>";
    }

    void Paragraph(const DocxParagraph& paragraph) {
        const DocxParagraphFormat& f = paragraph.format;
        // The schema fixes the order of the children of w:pPr: bidi, spacing, ind, jc. A new
        // property has to go in at its own place in that order.
        out_ += "<w:p><w:pPr>";
        if (f.rightToLeft) out_ += "<w:bidi/>";
        // With the "auto" rule w:line counts 240ths of a line, so 240 is single spacing and 360
        // one and a half.
        out_ += "<w:spacing" + Attribute("w:before", f.spaceBefore) + " w:after=\"0\"" +
                Attribute("w:line", f.lineSpacing) + " w:lineRule=\"auto\"/>";
        if (f.leftIndent != 0 || f.rightIndent != 0) {
            out_ += "<w:ind" + Attribute("w:left", f.leftIndent) +
                    Attribute("w:right", f.rightIndent) + "/>";
        }
        static constexpr const char* kAlignments[] = {"left", "center", "right"};
        // The clamp keeps the index inside the array: -1 gives "left", 7 gives "right".
        out_ += std::string("<w:jc w:val=\"") + kAlignments[std::clamp(f.alignment, 0, 2)] +
                "\"/></w:pPr>";
        const std::vector<DocxInline>& inlines = paragraph.inlines;
        // The header has no increment because a stretch of characters advances i by its whole
        // length. Two characters in format 0, one in format 1 and a picture give two text runs and
        // a drawing.
        for (size_t i = 0; i < inlines.size();) {
            const DocxInline& item = inlines[i];
            if (item.kind == DocxInline::kCharacter) {
                // A run of the characters that share a format.
                size_t end = i;
                std::u16string text;
                // The item at i meets the condition itself, so end moves at least one past i and
                // the outer loop cannot stall. Joining the characters also matters to
                // AppendXmlText, which sees one call at a time: surrogate halves passed to it
                // separately would both be left out.
                while (end < inlines.size() && inlines[end].kind == DocxInline::kCharacter &&
                       inlines[end].format == item.format) {
                    text += inlines[end].character;
                    ++end;
                }
                TextRun(item.format, text, "w:t");
                i = end;
                continue;
            }
            // Whatever is neither a character nor a field is taken for a picture, so a new kind
            // needs a branch of its own here.
            if (item.kind == DocxInline::kField) {
                Field(item);
            } else {
                Picture(item);
            }
            ++i;
        }
        out_ += "</w:p>";
    }

    // The run format, in the face given where one is.
    void RunProperties(int32_t index, std::u16string_view face = {}) {
        // An index outside the list writes no w:rPr at all, and the run takes the document
        // defaults that StylesXml sets.
        if (index < 0 || static_cast<size_t>(index) >= content_.formats.size()) return;
        const DocxRunFormat& f = content_.formats[static_cast<size_t>(index)];
        if (face.empty()) face = f.face;
        // The children of w:rPr also have a fixed order in the schema, from rFonts down to lang;
        // keep to it when adding one.
        out_ += "<w:rPr><w:rFonts w:ascii=\"";
        AppendXmlText(out_, face);
        out_ += "\" w:hAnsi=\"";
        AppendXmlText(out_, face);
        out_ += "\" w:cs=\"";
        AppendXmlText(out_, face);
        out_ += "\"/>";
        // Word formats complex-script text such as Hebrew by the properties ending in Cs, so bold,
        // italic and size are each written twice.
        if (f.bold) out_ += "<w:b/><w:bCs/>";
        if (f.italic) out_ += "<w:i/><w:iCs/>";
        char color[8];
        // Red is in the lowest byte, while the attribute wants it first: 0x00336699 gives
        // "996633". Masking holds each part to two digits, so six digits and the terminator fit
        // the buffer.
        std::snprintf(color, sizeof color, "%02X%02X%02X", f.color & 0xFF, (f.color >> 8) & 0xFF,
                      (f.color >> 16) & 0xFF);
        out_ += std::string("<w:color w:val=\"") + color + "\"/>";
        // Sizes are in half points: 24 is 12 points.
        out_ += "<w:sz" + Attribute("w:val", f.halfPoints) + "/><w:szCs" +
                Attribute("w:val", f.halfPoints) + "/>";
        if (f.underline) out_ += "<w:u w:val=\"single\"/>";
        if (f.rightToLeft) out_ += "<w:rtl/>";
        if (const char* tag = LanguageTag(f.language)) {
            out_ += std::string("<w:lang w:val=\"") + tag + "\"/>";
        }
        out_ += "</w:rPr>";
    }

    // Text in one run; tabs become tab elements.
    void TextRun(int32_t format, std::u16string_view text, const char* element,
                 std::u16string_view face = {}) {
        out_ += "<w:r>";
        RunProperties(format, face);
        size_t start = 0;
        // For "a", tab, "b" the passes write the text "a", a tab element, then the text "b". The
        // test allows start to equal the size, as it does after a closing tab or for empty text;
        // that pass writes no text and leaves at the break.
        while (start <= text.size()) {
            const size_t tab = std::min(text.find(u'\t', start), text.size());
            if (tab > start) {
                // Without xml:space="preserve" blanks at either end of the text would be lost.
                out_ += std::string("<") + element + " xml:space=\"preserve\">";
                AppendXmlText(out_, text.substr(start, tab - start));
                out_ += std::string("</") + element + ">";
            }
            if (tab == text.size()) break;
            out_ += "<w:tab/>";
            start = tab + 1;
        }
        out_ += "</w:r>";
    }

    // A complex field with its code, marked for Word to work its result out again, and as the
    // result the formula on one line, shown by programs that do not compute fields.
    // A run holding one of a field's marks: its begin, its separate or its end.
    void FieldMark(int32_t format, const char* markAttributes) {
        out_ += "<w:r>";
        RunProperties(format);
        out_ += std::string("<w:fldChar ") + markAttributes + "/></w:r>";
    }

    void Field(const DocxInline& item) {
        // The order is fixed: begin, the code, separate, the result, end. The marks take the
        // inline's own format, while each piece of code keeps its own.
        FieldMark(item.format, "w:fldCharType=\"begin\" w:dirty=\"true\"");
        // The inline's item must be a valid index into the fields; it is used unchecked.
        const DocxField& field = content_.fields[static_cast<size_t>(item.item)];
        for (const DocxField::Piece& piece : field.code) {
            out_ += "<w:r>";
            RunProperties(piece.format);
            out_ += "<w:instrText xml:space=\"preserve\">";
            AppendXmlText(out_, piece.text);
            out_ += "</w:instrText></w:r>";
        }
        FieldMark(item.format, "w:fldCharType=\"separate\"");
        // A result run may name a face of its own, which replaces its format's face; an empty one
        // keeps the format's.
        for (const DocxResultRun& run : DocxFieldResultRuns(field.code, content_.formats)) {
            TextRun(run.format, run.text, "w:t", run.face);
        }
        FieldMark(item.format, "w:fldCharType=\"end\"");
    }

    void Picture(const DocxInline& item) {
        const DocxPicture& picture = content_.pictures[static_cast<size_t>(item.item)];
        // Counted from 1, as MakeDocxPackage counts: picture 0 is rIdImage1 here, in the
        // relationships and in media/image1.png. Change the numbering in both places together.
        const int number = item.item + 1;
        // Used for both the inline's extent and the shape's size, so the two agree. 96 pixels give
        // 914400 units, one inch; the constant makes the product 64 bits wide.
        const std::string extent = Attribute("cx", picture.width * kEmuPerPixel) +
                                   Attribute("cy", picture.height * kEmuPerPixel);
        // The quotes are part of the text, so it goes in directly after name=.
        const std::string name = "\"Picture " + std::to_string(number) + "\"";
        out_ += "<w:r>";
        RunProperties(item.format);
        out_ += "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent" +
                extent + "/><wp:docPr" + Attribute("id", number) + " name=" + name +
                "/><a:graphic><a:graphicData "
                "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
                "<pic:nvPicPr><pic:cNvPr" +
                Attribute("id", number) + " name=" + name +
                "/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" +
                std::to_string(number) +
                "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
                "<a:off x=\"0\" y=\"0\"/><a:ext" +
                extent +
                "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
                "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
    }

    const DocxContent& content_;
    std::string out_;
};

// The defaults for whatever a run or paragraph does not set: Times New Roman at 24 half points,
// which is 12 points, single spacing and no space after.
std::string StylesXml() {
    return std::string(kXmlHeader) + "<w:styles xmlns:w=\"" + kMainNamespace +
           "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" "
           "w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/><w:sz w:val=\"24\"/>"
           "<w:szCs w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing "
           "w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
           "</w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
           "<w:name w:val=\"Normal\"/><w:qFormat/></w:style></w:styles>";
}

// Pictures are covered by the png default and need no entries of their own. The xml default is
// only generic, so the document and the styles are named by overrides, and a new kind of XML part
// would need one too.
std::string ContentTypesXml() {
    return std::string(kXmlHeader) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
           "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>";
}

// The strings go in unescaped, so callers must pass text that is valid inside an attribute. A
// target is relative to the folder of the part that owns the relationship: "styles.xml" from
// word/document.xml means word/styles.xml.
std::string Relationship(const std::string& id, const char* type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipNamespace + "/" + type +
           "\" Target=\"" + target + "\"/>";
}

std::string RelationshipsXml(const std::string& relationships) {
    return std::string(kXmlHeader) +
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           relationships + "</Relationships>";
}

}  // namespace

std::string MakeDocxDocumentPart(const DocxContent& content) {
    // MakeDocxPackage takes its document part from here too, so this text is the same as the one
    // in the archive.
    return DocumentXml(content).Make();
}

std::vector<uint8_t> MakeDocxPackage(const DocxContent& content) {
    ZipWriter zip;
    std::string documentRelationships = Relationship("rIdStyles", "styles", "styles.xml");
    // Every picture gets a relationship, whether or not an inline refers to it.
    for (size_t i = 0; i < content.pictures.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        documentRelationships +=
            Relationship("rIdImage" + number, "image", "media/image" + number + ".png");
    }
    // The chain stops at the first part that cannot be added, and later parts are then not even
    // built.
    bool written =
        zip.Add("[Content_Types].xml", ContentTypesXml()) &&
        zip.Add("_rels/.rels", RelationshipsXml(Relationship("rIdDocument", "officeDocument",
                                                             "word/document.xml"))) &&
        zip.Add("word/document.xml", MakeDocxDocumentPart(content)) &&
        zip.Add("word/styles.xml", StylesXml()) &&
        zip.Add("word/_rels/document.xml.rels", RelationshipsXml(documentRelationships));
    // Testing written in the condition skips the pictures after a failed part and stops at the
    // first picture that fails.
    for (size_t i = 0; written && i < content.pictures.size(); ++i) {
        written =
            zip.Add("word/media/image" + std::to_string(i + 1) + ".png", content.pictures[i].png);
    }
    // An empty result is how the caller learns of a failure; a partly filled archive is never
    // finished.
    return written ? zip.Finish() : std::vector<uint8_t>();
}
