#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/LatexReading.h"
#include "document/flow/Layout.h"

// Formulas of a LaTeX body: the TeX between single "$" signs (or "\(" and "\)") builds an inline
// formula, between doubled ones (or "\[" and "\]", or in a formula environment) a display formula
// in a paragraph of its own; the TeX formula parser builds both.

namespace {

using Reading = HTMLConverter2::TeXReading;

// The TeX up to the closing sign, the position moving past it; false when the text ends first.
// An escaped "$" belongs to the formula; a single "$" inside a display formula is dropped; a
// comment is left out.
bool CollectFormula(Reading& reading, bool display, std::u16string* tex) {
    while (!reading.AtEnd()) {
        const char16_t c = reading.text[reading.position++];
        if (c == u'\\' && !reading.AtEnd()) {
            *tex += c;
            *tex += reading.text[reading.position++];
        } else if (c == u'%') {
            while (!reading.AtEnd() && reading.Peek() != u'\r' && reading.Peek() != u'\n') {
                ++reading.position;
            }
        } else if (c != u'$') {
            // A line end inside a formula is a blank, as TeX reads it.
            *tex += c == u'\r' || c == u'\n' || c == u'\t' ? u' ' : c;
        } else if (!display) {
            return true;
        } else if (reading.Peek() == u'$' && !reading.AtEnd()) {
            ++reading.position;
            return true;
        }
    }
    return false;
}

}  // namespace

void HTMLConverter2::ReadTeXFormula(TeXReading& reading) {
    ++reading.position;
    const bool display = !reading.AtEnd() && reading.Peek() == u'$';
    if (display) ++reading.position;
    std::u16string tex;
    // A text that ends inside a formula drops it; so does a document with more formulas than
    // the reader takes.
    if (!CollectFormula(reading, display, &tex) || --reading.formulasLeft < 0) {
        reading.failed = true;
        return;
    }
    if (display) {
        InsertDisplayTeXFormula(reading, tex, false);
    } else {
        InsertInlineTeXFormula(reading, tex);
    }
}

void HTMLConverter2::ReadTeXBracketFormula(TeXReading& reading, bool display) {
    std::u16string tex;
    if (!latexreader::CollectUntil(reading, display ? u"\\]" : u"\\)", &tex) ||
        --reading.formulasLeft < 0) {
        reading.failed = true;
        return;
    }
    if (display) {
        InsertDisplayTeXFormula(reading, tex, false);
    } else {
        InsertInlineTeXFormula(reading, tex);
    }
}

void HTMLConverter2::InsertDisplayTeXFormula(TeXReading& reading, const std::u16string& tex,
                                             bool numbered) {
    reading.pendingBlanks.clear();
    if (reading.pendingBreak || !atLineStart_) {
        int handled = 0;
        layout_->NewParagraph(&handled, 1, nullptr);
    }
    reading.pendingBreak = false;
    if (numbered) {
        const std::string number = "(" + std::to_string(++reading.equations) + ")";
        InsertNumberedTeXFormula(tex, std::u16string(number.begin(), number.end()));
    } else {
        InsertTeXFormula(tex);
    }
    reading.pendingBreak = true;
    atLineStart_ = true;
}

void HTMLConverter2::InsertInlineTeXFormula(TeXReading& reading, const std::u16string& tex) {
    // The blank on each side of an inline formula is the writer's, not the text's.
    if (!reading.pendingBlanks.empty()) reading.pendingBlanks.pop_back();
    FlushTeXPending(reading);
    InsertTeXFormula(tex);
    if (!reading.AtEnd() && reading.Peek() == u' ') ++reading.position;
}
