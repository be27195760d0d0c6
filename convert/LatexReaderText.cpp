#include <string>
#include <string_view>

#include "convert/HTMLConverter2.h"
#include "convert/LatexReading.h"
#include "document/flow/Layout.h"

// The body of a LaTeX document: text typed as the user would type it, paragraph breaks, comments,
// the characters the writer escapes, formulas, and the commands (LatexReaderCommands.cpp).

namespace {

using Reading = HTMLConverter2::TeXReading;
using BodyEnd = HTMLConverter2::TeXBodyEnd;

// Characters that a backslash before them makes plain text.
bool IsEscapedCharacter(char16_t c) {
    return std::u16string_view(u"#$%&_{}").find(c) != std::u16string_view::npos;
}

// The tie: a blank the line is not broken at.
constexpr char16_t kNoBreakSpace = 0x00A0;

// What a reading of text inside another takes from it, and hands back to it: what waits to be
// typed, the numbers counted and the limits used.
void CarryOn(Reading& to, const Reading& from) {
    to.equations = from.equations;
    to.formulasLeft = from.formulasLeft;
    to.cellsLeft = from.cellsLeft;
    to.pendingBreak = from.pendingBreak;
    to.pendingBlankLine = from.pendingBlankLine;
    to.pendingBlanks = from.pendingBlanks;
}

}  // namespace

HTMLConverter2::TeXBodyEnd HTMLConverter2::ReadTeXBody(TeXReading& reading) {
    while (!reading.AtEnd() && !reading.failed) {
        const char16_t c = reading.Peek();
        if (c == u'\\') {
            BodyEnd end = BodyEnd::kSource;
            ReadTeXCommand(reading, &end);
            if (end != BodyEnd::kSource) return end;
            continue;
        }
        if (c == u'$') {
            ReadTeXFormula(reading);
            continue;
        }
        if (c == u'%') {
            latexreader::SkipComment(reading);
            continue;
        }
        ++reading.position;
        if (c == u'&' && reading.inCell) return BodyEnd::kCell;
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && reading.Peek() == u'\n' && !reading.AtEnd()) ++reading.position;
            OnTeXLineEnd(reading);
        } else if (c == u' ' || c == u'\t') {
            OnTeXBlank(reading, c);
        } else if (c == u'~') {
            TypeTeXText(reading, kNoBreakSpace);
        } else if (c != u'{' && c != u'}') {
            TypeTeXText(reading, c);
        }
    }
    return BodyEnd::kSource;
}

void HTMLConverter2::ReadTeXCommand(TeXReading& reading, TeXBodyEnd* end) {
    ++reading.position;
    if (reading.AtEnd()) {
        TypeTeXText(reading, u'\\');
        return;
    }
    const char16_t next = reading.Peek();
    if (next == u'\\') {
        ++reading.position;
        // The end of a row in a table, a line break elsewhere.
        if (reading.inCell) {
            *end = BodyEnd::kRow;
        } else {
            OnTeXLineEnd(reading);
        }
        return;
    }
    if (next == u'[' || next == u'(') {
        ++reading.position;
        ReadTeXBracketFormula(reading, next == u'[');
        return;
    }
    TeXCommandCall command;
    command.name = latexreader::ReadCommandName(reading);
    if (command.name.empty()) {
        // After any other character the backslash is typed and the character dropped.
        ++reading.position;
        TypeTeXText(reading, IsEscapedCharacter(next) ? next : u'\\');
        return;
    }
    latexreader::ReadCommandParameters(reading, &command);
    if (reading.inCell && command.name == u"end" &&
        latexreader::FirstArgument(command) == u"tabular") {
        *end = BodyEnd::kTable;
        return;
    }
    OnTeXCommand(reading, command);
}

void HTMLConverter2::TypeTeXTitle(TeXReading& reading) {
    OnTeXLineEnd(reading);
    // The title is read as body text of its own, once: a title that makes itself is not.
    if (!reading.typingTitle) ReadTeXArgumentText(reading, title_, reading.textFont);
    OnTeXLineEnd(reading);
}

void HTMLConverter2::ReadTeXArgumentText(TeXReading& reading, const std::u16string& text,
                                         const LOGFONTW& font) {
    const LOGFONTW outer = reading.textFont;
    SetTeXTextFont(reading, font);
    if (reading.nesting < LatexLimits::kMaxCommandNesting) {
        // Text of its own with the document's limits: no cell of a table around it ends there.
        TeXReading argument(text);
        argument.inBody = true;
        argument.typingTitle = true;
        argument.tableDepth = reading.tableDepth;
        argument.nesting = reading.nesting + 1;
        argument.textFont = reading.textFont;
        argument.textColor = reading.textColor;
        CarryOn(argument, reading);
        ReadTeXBody(argument);
        CarryOn(reading, argument);
        reading.failed = reading.failed || argument.failed;
    } else {
        NoteOmission(u"text nested too deeply");
    }
    SetTeXTextFont(reading, outer);
}

void HTMLConverter2::SetTeXTextFont(TeXReading& reading, const LOGFONTW& font) {
    if (std::equal(std::begin(font.lfFaceName), std::end(font.lfFaceName),
                   std::begin(reading.textFont.lfFaceName)) &&
        font.lfWeight == reading.textFont.lfWeight && font.lfItalic == reading.textFont.lfItalic &&
        font.lfUnderline == reading.textFont.lfUnderline) {
        return;
    }
    reading.textFont = font;
    // Every attribute of the font, and the colour, for the text typed next.
    layout_->SetCharFormat(&reading.textFont, &reading.textColor, -1, 1, 0, nullptr);
}

void HTMLConverter2::TypeTeXText(TeXReading& reading, char16_t ch) {
    // Other control characters stand for nothing in text (a 0 would be an object's place).
    if (ch < u' ') return;
    FlushTeXPending(reading);
    layout_->TypeChar(ch, 0, 0, 1, nullptr, nullptr);
    atLineStart_ = false;
}

void HTMLConverter2::OnTeXBlank(TeXReading& reading, char16_t ch) {
    reading.pendingBlanks += ch;
}

void HTMLConverter2::OnTeXLineEnd(TeXReading& reading) {
    if (atLineStart_) {
        // Blanks on a line of their own are nothing.
        reading.pendingBlanks.clear();
        reading.pendingBlankLine = reading.pendingBreak;
    } else {
        FlushTeXPending(reading);
        reading.pendingBreak = true;
    }
    atLineStart_ = true;
}

void HTMLConverter2::FlushTeXPending(TeXReading& reading) {
    if (reading.pendingBreak) {
        int handled = 0;
        layout_->NewParagraph(&handled, 1, nullptr);
        reading.pendingBreak = false;
        reading.pendingBlankLine = false;
        reading.pendingFrameBreak = false;
    }
    for (char16_t blank : reading.pendingBlanks)
        layout_->TypeChar(blank, 0, 0, 1, nullptr, nullptr);
    reading.pendingBlanks.clear();
}
