#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/LatexReading.h"
#include "document/Layout.h"

// Formulas of a LaTeX body: the TeX between single "$" signs builds an inline formula, between
// doubled ones a display formula in a paragraph of its own; the TeX formula parser builds both.

namespace {

using Reading = HTMLConverter2::TeXReading;

// The TeX up to the closing sign, the position moving past it; false when the text ends first.
// An escaped "$" belongs to the formula; a single "$" inside a display formula is dropped.
bool CollectFormula(Reading& reading, bool display, std::u16string* tex) {
    while (!reading.AtEnd()) {
        const char16_t c = reading.text[reading.position++];
        if (c == u'\\' && !reading.AtEnd()) {
            *tex += c;
            *tex += reading.text[reading.position++];
        } else if (c != u'$') {
            *tex += c;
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
        reading.pendingBlanks.clear();
        if (reading.pendingBreak || !atLineStart_) {
            int handled = 0;
            layout_->NewParagraph(&handled, 1, nullptr);
        }
        reading.pendingBreak = false;
        InsertTeXFormula(tex);
        reading.pendingBreak = true;
        atLineStart_ = true;
        return;
    }
    // The blank on each side of an inline formula is the writer's, not the text's.
    if (!reading.pendingBlanks.empty()) reading.pendingBlanks.pop_back();
    FlushTeXPending(reading);
    InsertTeXFormula(tex);
    if (!reading.AtEnd() && reading.Peek() == u' ') ++reading.position;
}
