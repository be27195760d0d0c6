#include <string>
#include <string_view>

#include "convert/HTMLConverter2.h"
#include "convert/LatexReading.h"
#include "document/Layout.h"

// The body of a LaTeX document: text typed as the user would type it, paragraph breaks, the
// characters the writer escapes, and the commands the reader knows; every other command is read
// and dropped with its options and arguments.

namespace {

using Reading = HTMLConverter2::TeXReading;
using BodyEnd = HTMLConverter2::TeXBodyEnd;

// Characters that a backslash before them makes plain text.
bool IsEscapedCharacter(char16_t c) {
    return std::u16string_view(u"#$%&_{}").find(c) != std::u16string_view::npos;
}

// Commands that stand for one character of text.
struct TextCommand {
    std::u16string_view name;
    char16_t character;
};

constexpr TextCommand kTextCommands[] = {
    {u"textbackslash", u'\\'},
    {u"textasciitilde", u'~'},
    {u"textasciicircum", u'^'},
};

}  // namespace

HTMLConverter2::TeXBodyEnd HTMLConverter2::ReadTeXBody(TeXReading& reading) {
    const bool inTable = reading.tableDepth > 0;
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
        ++reading.position;
        if (c == u'&' && inTable) return BodyEnd::kCell;
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && reading.Peek() == u'\n' && !reading.AtEnd()) ++reading.position;
            OnTeXLineEnd(reading);
        } else if (c == u' ' || c == u'\t') {
            OnTeXBlank(reading, c);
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
    if (next == u'\\' && reading.tableDepth > 0) {
        ++reading.position;
        *end = BodyEnd::kRow;
        return;
    }
    TeXCommandCall command;
    command.name = latexreader::ReadCommandName(reading);
    if (command.name.empty()) {
        // After any other character the backslash is typed and the character dropped; "\\" is
        // one backslash.
        ++reading.position;
        TypeTeXText(reading, IsEscapedCharacter(next) ? next : u'\\');
        return;
    }
    latexreader::ReadCommandParameters(reading, &command);
    if (reading.tableDepth > 0 && command.name == u"end" &&
        latexreader::FirstArgument(command) == u"tabular") {
        *end = BodyEnd::kTable;
        return;
    }
    OnTeXCommand(reading, command);
}

void HTMLConverter2::OnTeXCommand(TeXReading& reading, const TeXCommandCall& command) {
    const std::u16string& name = command.name;
    if (name == u"begin") {
        OnBeginEnvironment(reading, command.arguments);
    } else if (name == u"end") {
        OnEndEnvironment(reading, command.arguments);
    } else if (name == u"document") {
        documentBegun_ = true;
    } else if (reading.inBody && name == u"enddocument") {
        EndTeXBody(reading);
    } else if (name == u"documentclass") {
        reading.sawDocumentClass = true;
    } else if (name == u"usepackage") {
        OnUsePackage(command.arguments, command.options);
    } else if (name == u"title" && command.hasArguments) {
        title_ = command.argumentText;
    } else if (name == u"author" && command.hasArguments) {
        author_ = command.argumentText;
    } else if (name == u"thanks" && command.hasArguments) {
        thanks_ = command.argumentText;
    } else if (reading.inBody && name == u"maketitle") {
        TypeTeXTitle(reading);
    } else if (reading.inBody) {
        for (const TextCommand& text : kTextCommands) {
            if (name == text.name) TypeTeXText(reading, text.character);
        }
    }
}

void HTMLConverter2::OnBeginEnvironment(TeXReading& reading, const std::vector<Param>& arguments) {
    const std::u16string_view name =
        arguments.empty() ? std::u16string_view() : std::u16string_view(arguments.front().value);
    if (name == u"document") {
        documentBegun_ = true;
    } else if (reading.inBody && name == u"tabular") {
        ReadTeXTable(reading);
    }
}

void HTMLConverter2::OnEndEnvironment(TeXReading& reading, const std::vector<Param>& arguments) {
    if (reading.inBody && !arguments.empty() && arguments.front().value == u"document") {
        EndTeXBody(reading);
    }
}

void HTMLConverter2::EndTeXBody(TeXReading& reading) {
    // The line ends after the body's end belong to the frame, and so does a line end alone
    // before it when nothing follows; an empty line before it ends a paragraph.
    reading.pendingFrameBreak = reading.pendingBreak && !reading.pendingBlankLine;
    latexreader::SkipBlanksAndLineEnds(reading);
}

void HTMLConverter2::OnUsePackage(const std::vector<Param>& arguments,
                                  const std::vector<Param>& options) {
    if (options.empty() || options.front().value != u"utf8") return;
    for (const Param& argument : arguments) {
        if (argument.value == u"inputenc") texEncoding_ = 2;
    }
}

void HTMLConverter2::TypeTeXTitle(TeXReading& reading) {
    OnTeXLineEnd(reading);
    if (!reading.typingTitle) {
        // The title is read as body text of its own, with the document's limits.
        TeXReading title(title_);
        title.inBody = true;
        title.typingTitle = true;
        title.tableDepth = reading.tableDepth;
        title.formulasLeft = reading.formulasLeft;
        title.cellsLeft = reading.cellsLeft;
        title.pendingBreak = reading.pendingBreak;
        title.pendingBlanks = reading.pendingBlanks;
        ReadTeXBody(title);
        reading.formulasLeft = title.formulasLeft;
        reading.cellsLeft = title.cellsLeft;
        reading.pendingBreak = title.pendingBreak;
        reading.pendingBlanks = title.pendingBlanks;
    }
    OnTeXLineEnd(reading);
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
    for (char16_t blank : reading.pendingBlanks) layout_->TypeChar(blank, 0, 0, 1, nullptr, nullptr);
    reading.pendingBlanks.clear();
}
