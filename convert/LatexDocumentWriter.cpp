#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "convert/HTMLConverter2.h"
#include "convert/ParagraphWalk.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "platform/CVFile.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"

namespace {

constexpr int kLatexDocument = 1;
constexpr int kDocumentForm = 2;

int DialectOfKind(uint8_t kind) {
    switch (kind) {
        case 3:
            return kLatexDocument;
        case 4:
            return kDocumentForm;
        default:
            return 0;
    }
}

// Table column widths are in units of which 150 make a millimetre.
constexpr int kWidthUnitsPerMillimetre = 150;

// Text characters that LaTeX gives a meaning of its own, and how the text writes them.
struct TextEscape {
    char16_t code;
    std::u16string_view tex;
};

constexpr TextEscape kTextEscapes[] = {
    {u'{', u"\\{"},
    {u'}', u"\\}"},
    {u'#', u"\\#"},
    {u'$', u"\\$"},
    {u'%', u"\\%"},
    {u'&', u"\\&"},
    {u'_', u"\\_"},
    {u'\\', u"\\textbackslash{}"},
    {u'~', u"\\textasciitilde{}"},
    {u'^', u"\\textasciicircum{}"},
    // The default font encoding shows other characters in their places.
    {u'<', u"\\textless{}"},
    {u'>', u"\\textgreater{}"},
    {u'|', u"\\textbar{}"},
    {0x00A0, u" "},
    {0x2212, u"-"},
    // A paragraph break is an empty line.
    {Editor::kParagraphEnd, u"\r\n\r\n"},
};

// How an object other than a formula is rendered and sized: the scale its picture is drawn at
// and the millimetres per pixel of its reference.
struct PictureScale {
    int type;
    double render;
    double size;
};

constexpr PictureScale kPictureScales[] = {
    {Editor::kImageObject, 1.0, 0.3},
    {Editor::kGraphObject, 0.5, 0.2},
    {Editor::kAxisObject, 0.5, 0.2},
};
constexpr PictureScale kOtherPictureScale = {0, 1.0, 1.0};

const PictureScale& ScaleOf(int type) {
    for (const PictureScale& scale : kPictureScales) {
        if (scale.type == type) return scale;
    }
    return kOtherPictureScale;
}

constexpr int kJpegFormat = 2;

std::u16string Decimal(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The folder part of a path, with its closing '/'.
std::u16string FolderOf(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

bool WriteAll(CVFile& target, const void* bytes, size_t count) {
    return count == 0 ||
           target.Write(bytes, static_cast<int64_t>(count)) == static_cast<int64_t>(count);
}

// A line of the frame, one byte a character, and CR LF.
bool WriteFrameLine(CVFile& target, std::u16string_view line) {
    std::string bytes;
    for (char16_t c : line) bytes.push_back(static_cast<char>(c & 0xFF));
    bytes += "\r\n";
    return WriteAll(target, bytes.data(), bytes.size());
}

}  // namespace

bool HTMLConverter2::WriteTeX(Editor::Layout& source, CVFile& target, uint8_t kind,
                              const std::u16string& path, const std::u16string&) {
    layout_ = &source;
    texDialect_ = DialectOfKind(kind);
    texDefinitions_.clear();
    texNeeds_ = {};
    texPictureFolder_ = FolderOf(path);

    // The body goes first into memory: the preamble defines the commands of our own it used.
    MemoryStream body;
    stream_ = &body;
    WriteTeXBlocks(source);
    stream_ = nullptr;
    std::string utf8;
    WriteUTF8(body, utf8);

    bool written = WriteTeXFrameBefore(target);
    written = WriteAll(target, utf8.data(), utf8.size()) && written;
    return WriteTeXFrameAfter(target) && written;
}

bool HTMLConverter2::WriteTeXFrameBefore(CVFile& target) {
    if (texDialect_ == kDocumentForm) return WriteFrameLine(target, u"\\document");
    if (texDialect_ != kLatexDocument) return true;
    bool written = WriteFrameLine(target, u"\\documentclass[" + language_ + u"]{article}");
    written = WriteFrameLine(target, u"\\usepackage{amsmath, amssymb}") && written;
    // The font encoding that holds the accented letters of the Latin scripts, and <, > and |.
    written = WriteFrameLine(target, u"\\usepackage[T1]{fontenc}") && written;
    written = WriteFrameLine(target, u"\\usepackage[utf8]{inputenc}") && written;
    if (language_ != u"english")
        written = WriteFrameLine(target, u"\\usepackage{babel}") && written;
    // graphicx rather than graphics: its width and height keys size the pictures.
    written = WriteFrameLine(target, u"\\usepackage{graphicx}") && written;
    for (std::u16string_view definition : texDefinitions_) {
        written = WriteFrameLine(target, definition) && written;
    }
    for (std::u16string_view line : latexchars::PreambleLines(texNeeds_)) {
        written = WriteFrameLine(target, line) && written;
    }
    written = WriteFrameLine(target, u"\\begin{document}") && written;
    for (std::u16string_view line : latexchars::BodyOpening(texNeeds_)) {
        written = WriteFrameLine(target, line) && written;
    }
    return written;
}

bool HTMLConverter2::WriteTeXFrameAfter(CVFile& target) {
    if (texDialect_ == kDocumentForm) return WriteFrameLine(target, u"\\enddocument");
    if (texDialect_ != kLatexDocument) return true;
    bool written = true;
    for (std::u16string_view line : latexchars::BodyClosing(texNeeds_)) {
        written = WriteFrameLine(target, line) && written;
    }
    return WriteFrameLine(target, u"\\end{document}") && written;
}

void HTMLConverter2::WriteTeXBlocks(const Editor::Layout& layout) {
    for (int i = 0; i < layout.GetCount(); ++i) {
        const Editor::LayoutElement* block = layout.GetElement(i);
        if (block->GetType() == Editor::kTextBlock) {
            WriteTeXParagraph(static_cast<const Editor::Text&>(*block));
        } else if (block->GetType() == Editor::kTableBlock) {
            WriteTeXTable(static_cast<const Editor::Table&>(*block));
        }
    }
}

void HTMLConverter2::WriteTeXTable(const Editor::Table& table) {
    WriteString(u"\r\n\r\n\\begin{tabular}{");
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        const int millimetres = std::max(table.GetColumnWidth(c), 0) / kWidthUnitsPerMillimetre;
        WriteString(u"|p{" + Decimal(millimetres) + u"mm}");
    }
    WriteString(u"|}\\hline\r\n");
    for (int r = 0; r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            if (c > 0) WriteString(u"&\r\n");
            if (const Editor::Layout* cell = table.GetCell(c, r)) WriteTeXBlocks(*cell);
            WriteString(u" ");
        }
        WriteString(u"\\\\\r\n\\hline\r\n");
    }
    WriteString(u"\\end{tabular}\r\n\r\n");
}

void HTMLConverter2::WriteTeXParagraph(const Editor::Text& text) {
    // A character beyond the basic plane comes as two units: the first waits for the second.
    char16_t high = 0;
    const auto flush = [&] {
        if (high) WriteTeXTextCharacter(std::exchange(high, u'\0'));
    };
    WalkParagraph(
        text,
        [&](char16_t code) {
            if (high && code >= 0xDC00 && code <= 0xDFFF) {
                WriteTeXTextCharacter(0x10000 + ((char32_t{high} - 0xD800) << 10) +
                                      (code - 0xDC00));
                high = 0;
                return;
            }
            flush();
            if (code >= 0xD800 && code <= 0xDBFF) {
                high = code;
                return;
            }
            WriteTeXTextCharacter(code);
        },
        [&](Editor::ExtObject& object) {
            flush();
            WriteTeXObject(object);
        });
    flush();
}

void HTMLConverter2::WriteTeXTextCharacter(char32_t code) {
    for (const TextEscape& escape : kTextEscapes) {
        if (escape.code == code) {
            WriteString(escape.tex);
            return;
        }
    }
    const std::u16string spelled =
        latexchars::Spell(code, latexchars::Mode::kText, texDialect_ == kLatexDocument, &texNeeds_);
    if (!spelled.empty()) {
        WriteString(spelled);
        // A command must not take the letters after it into its name.
        if (spelled.back() != u'}' && spelled.size() > 1) WriteString(u"{}");
        return;
    }
    if (code < 0x10000) {
        const auto unit = static_cast<char16_t>(code);
        WriteString(std::u16string_view(&unit, 1));
        return;
    }
    const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)),
                              static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF))};
    WriteString(std::u16string_view(pair, 2));
}

void HTMLConverter2::WriteTeXObject(Editor::ExtObject& object) {
    const int type = object.GetType();
    if (type == Editor::kFormulaObject) {
        if (auto* formula = dynamic_cast<Editor::FormulaObject*>(&object)) {
            WriteTeXFormula(*formula);
        }
        return;
    }
    if (type == Editor::kScribedFormulaObject || type == Editor::kScribedImageObject) {
        // The formula or picture, then its number or caption.
        if (auto* scribed = dynamic_cast<Editor::ScribedExtObject*>(&object)) {
            if (Editor::ExtObject* inner = scribed->GetInner()) WriteTeXObject(*inner);
            if (const Editor::Text* caption = scribed->GetCaption()) {
                WriteString(u" ");
                WriteTeXParagraph(*caption);
            }
        }
        return;
    }
    const std::u16string name = ReserveTeXPicture();
    if (name.empty()) return;
    const PictureScale& scale = ScaleOf(type);
    // The object reports a picture it could not write, whose empty reserved file goes; the
    // reference stays, as for any missing picture.
    const std::u16string path = texPictureFolder_ + name;
    if (!object.RenderToPicture(path, 0, 0, kJpegFormat, scale.render)) {
        std::remove(Utf16ToUtf8(path).c_str());
    }
    const auto millimetres = [&scale](int pixels) {
        return Decimal(static_cast<int64_t>(pixels * scale.size));
    };
    WriteString(u"\\includegraphics[width=" + millimetres(object.GetWidth()) + u"mm,height=" +
                millimetres(object.GetHeight()) + u"mm]{" + name + u"}");
}
