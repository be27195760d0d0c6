#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/LatexCharacters.h"
#include "convert/LatexReading.h"
#include "document/flow/Layout.h"
#include "platform/Utf16.h"

// The commands and environments of a LaTeX body. The commands of the preamble set the encoding
// and the title; in the body a command stands for a character, sets its argument in a font,
// makes a section's title a paragraph of its own, breaks a line, or only shapes the page; the
// argument of any other command is kept as text. What is left out (pictures, labels, commands
// and environments the reader does not know) is noted for the notice the user is shown.

namespace {

using Reading = HTMLConverter2::TeXReading;
using Call = HTMLConverter2::TeXCommandCall;

enum class Action {
    // Types its text.
    kText,
    // Its argument in a font: the attribute below.
    kFont,
    // Its argument as a paragraph of its own, in bold.
    kSection,
    // Ends the paragraph.
    kBreak,
    // Shapes the page or the font for what follows, and stands for no text.
    kLayout,
    // Its arguments are no text (a label, a picture file, a length): left out, and noted.
    kLeftOut,
    // Its first argument is no text (a colour, an address): that is left out, what follows read.
    kFirstLeftOut,
    // A formula character in text, as the writer spells one.
    kFormulaCharacter,
    // A letter of the Cyrillic font by its slot, as the writer spells one.
    kCyrillicLetter,
};

enum class Font { kPlain, kBold, kItalic, kUnderline, kTypewriter };

struct TextCommand {
    std::u16string_view name;
    Action action;
    std::u16string_view text = {};
    Font font = Font::kPlain;
};

constexpr TextCommand kTextCommands[] = {
    {u"textbackslash", Action::kText, u"\\"},
    {u"textasciitilde", Action::kText, u"~"},
    {u"textasciicircum", Action::kText, u"^"},
    {u"textless", Action::kText, u"<"},
    {u"textgreater", Action::kText, u">"},
    {u"textbar", Action::kText, u"|"},
    {u"ldots", Action::kText, u"\u2026"},
    {u"dots", Action::kText, u"\u2026"},
    {u"textellipsis", Action::kText, u"\u2026"},
    {u"textendash", Action::kText, u"\u2013"},
    {u"textemdash", Action::kText, u"\u2014"},
    {u"LaTeX", Action::kText, u"LaTeX"},
    {u"TeX", Action::kText, u"TeX"},
    {u"textbf", Action::kFont, {}, Font::kBold},
    {u"textit", Action::kFont, {}, Font::kItalic},
    {u"emph", Action::kFont, {}, Font::kItalic},
    {u"textsl", Action::kFont, {}, Font::kItalic},
    {u"underline", Action::kFont, {}, Font::kUnderline},
    {u"texttt", Action::kFont, {}, Font::kTypewriter},
    {u"textrm", Action::kFont},
    {u"textsf", Action::kFont},
    {u"textup", Action::kFont},
    {u"textmd", Action::kFont},
    {u"textsc", Action::kFont},
    {u"textnormal", Action::kFont},
    {u"text", Action::kFont},
    {u"mbox", Action::kFont},
    {u"part", Action::kSection},
    {u"chapter", Action::kSection},
    {u"section", Action::kSection},
    {u"subsection", Action::kSection},
    {u"subsubsection", Action::kSection},
    {u"paragraph", Action::kSection},
    {u"subparagraph", Action::kSection},
    {u"par", Action::kBreak},
    {u"newline", Action::kBreak},
    {u"item", Action::kBreak},
    {u"hline", Action::kLayout},
    {u"noindent", Action::kLayout},
    {u"indent", Action::kLayout},
    {u"centering", Action::kLayout},
    {u"raggedright", Action::kLayout},
    {u"raggedleft", Action::kLayout},
    {u"newpage", Action::kLayout},
    {u"clearpage", Action::kLayout},
    {u"cleardoublepage", Action::kLayout},
    {u"pagebreak", Action::kLayout},
    {u"nopagebreak", Action::kLayout},
    {u"linebreak", Action::kLayout},
    {u"smallskip", Action::kLayout},
    {u"medskip", Action::kLayout},
    {u"bigskip", Action::kLayout},
    {u"vfill", Action::kLayout},
    {u"hfill", Action::kLayout},
    {u"quad", Action::kLayout},
    {u"qquad", Action::kLayout},
    {u"protect", Action::kLayout},
    {u"relax", Action::kLayout},
    {u"tiny", Action::kLayout},
    {u"scriptsize", Action::kLayout},
    {u"footnotesize", Action::kLayout},
    {u"small", Action::kLayout},
    {u"normalsize", Action::kLayout},
    {u"large", Action::kLayout},
    {u"Large", Action::kLayout},
    {u"LARGE", Action::kLayout},
    {u"huge", Action::kLayout},
    {u"Huge", Action::kLayout},
    {u"rmfamily", Action::kLayout},
    {u"sffamily", Action::kLayout},
    {u"ttfamily", Action::kLayout},
    {u"bfseries", Action::kLayout},
    {u"mdseries", Action::kLayout},
    {u"itshape", Action::kLayout},
    {u"upshape", Action::kLayout},
    {u"slshape", Action::kLayout},
    {u"scshape", Action::kLayout},
    {u"normalfont", Action::kLayout},
    {u"label", Action::kLeftOut},
    {u"includegraphics", Action::kLeftOut},
    {u"vspace", Action::kLeftOut},
    {u"hspace", Action::kLeftOut},
    {u"input", Action::kLeftOut},
    {u"include", Action::kLeftOut},
    {u"newcommand", Action::kLeftOut},
    {u"renewcommand", Action::kLeftOut},
    {u"providecommand", Action::kLeftOut},
    {u"setlength", Action::kLeftOut},
    {u"addtolength", Action::kLeftOut},
    {u"setcounter", Action::kLeftOut},
    {u"addtocounter", Action::kLeftOut},
    {u"pagestyle", Action::kLeftOut},
    {u"thispagestyle", Action::kLeftOut},
    {u"pagenumbering", Action::kLeftOut},
    {u"bibliographystyle", Action::kLeftOut},
    {u"bibliography", Action::kLeftOut},
    {u"addcontentsline", Action::kLeftOut},
    {u"tableofcontents", Action::kLeftOut},
    {u"textcolor", Action::kFirstLeftOut},
    {u"colorbox", Action::kFirstLeftOut},
    {u"href", Action::kFirstLeftOut},
    {u"foreignlanguage", Action::kFirstLeftOut},
    {u"ensuremath", Action::kFormulaCharacter},
    {latexchars::kCyrillicCommand, Action::kCyrillicLetter},
};

const TextCommand* FindTextCommand(std::u16string_view name) {
    for (const TextCommand& command : kTextCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

LOGFONTW WithFont(LOGFONTW font, Font change) {
    constexpr int32_t kBoldWeight = 700;
    switch (change) {
        case Font::kBold:
            font.lfWeight = kBoldWeight;
            break;
        case Font::kItalic:
            font.lfItalic = 1;
            break;
        case Font::kUnderline:
            font.lfUnderline = 1;
            break;
        case Font::kTypewriter: {
            constexpr std::u16string_view kFace = u"Courier New";
            std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
            std::copy(kFace.begin(), kFace.end(), font.lfFaceName);
            break;
        }
        case Font::kPlain:
            break;
    }
    return font;
}

// The environments of formulas: the text up to their end is a formula, in a paragraph of its own
// (inline for "math"), numbered where LaTeX numbers it; those of several lines are read as lines.
struct FormulaEnvironment {
    std::u16string_view name;
    bool numbered;
    bool lines;
    bool display = true;
};

constexpr FormulaEnvironment kFormulaEnvironments[] = {
    {u"equation", true, false},     {u"equation*", false, false}, {u"displaymath", false, false},
    {u"math", false, false, false}, {u"align", true, true},       {u"align*", false, true},
    {u"flalign", true, true},       {u"flalign*", false, true},   {u"alignat", true, true},
    {u"alignat*", false, true},     {u"gather", true, true},      {u"gather*", false, true},
    {u"multline", true, true},      {u"multline*", false, true},  {u"eqnarray", true, true},
    {u"eqnarray*", false, true},
};

const FormulaEnvironment* FindFormulaEnvironment(std::u16string_view name) {
    for (const FormulaEnvironment& environment : kFormulaEnvironments) {
        if (environment.name == name) return &environment;
    }
    return nullptr;
}

// Environments that only shape their text, which is read as it stands, and the arguments after
// their name that are no text.
struct BlockEnvironment {
    std::u16string_view name;
    int arguments = 0;
    // Its shape is lost: noted.
    bool noted = false;
};

constexpr BlockEnvironment kBlockEnvironments[] = {
    {u"center"},
    {u"flushleft"},
    {u"flushright"},
    {u"itemize"},
    {u"enumerate"},
    {u"description"},
    {u"quote"},
    {u"quotation"},
    {u"verse"},
    {u"abstract"},
    {u"figure", 0, true},
    {u"figure*", 0, true},
    {u"table", 0, true},
    {u"table*", 0, true},
    {u"minipage", 1, true},
    {u"multicols", 1, true},
    {u"thebibliography", 1, true},
    // The writer's own: the CJK text of the body, with its encoding and font.
    {latexchars::kCjkEnvironment, 2},
    {u"CJK*", 2},
};

const BlockEnvironment* FindBlockEnvironment(std::u16string_view name) {
    for (const BlockEnvironment& environment : kBlockEnvironments) {
        if (environment.name == name) return &environment;
    }
    return nullptr;
}

// Past an option list in brackets and the given number of argument groups.
void SkipEnvironmentParameters(Reading& reading, int arguments) {
    if (reading.Peek() == u'[' && !reading.AtEnd()) {
        Call options;
        latexreader::ReadCommandParameters(reading, &options);
        if (options.hasArguments) --arguments;
    }
    std::u16string skipped;
    for (int i = 0; i < arguments && latexreader::ReadBraceGroup(reading, &skipped); ++i) {
    }
}

std::u16string Units(char32_t code) {
    std::u16string units;
    AppendCodePoint(units, code);
    return units;
}

}  // namespace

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
    } else if (reading.inBody && !OnTeXTextCommand(reading, command)) {
        // A command the reader does not know: its argument is kept as text.
        NoteOmission(u"\\" + name);
        if (command.hasArguments)
            ReadTeXArgumentText(reading, command.argumentText, reading.textFont);
    }
}

bool HTMLConverter2::OnTeXTextCommand(TeXReading& reading, const TeXCommandCall& command) {
    const TextCommand* known = FindTextCommand(command.name);
    if (!known) return false;
    switch (known->action) {
        case Action::kText:
            for (char16_t ch : known->text) TypeTeXText(reading, ch);
            break;
        case Action::kFont:
            if (command.hasArguments)
                ReadTeXArgumentText(reading, command.argumentText,
                                    WithFont(reading.textFont, known->font));
            break;
        case Action::kSection:
            OnTeXLineEnd(reading);
            if (command.hasArguments)
                ReadTeXArgumentText(reading, command.argumentText,
                                    WithFont(reading.textFont, Font::kBold));
            OnTeXLineEnd(reading);
            break;
        case Action::kBreak:
            OnTeXLineEnd(reading);
            break;
        case Action::kLayout:
            break;
        case Action::kLeftOut:
            NoteOmission(u"\\" + command.name);
            break;
        case Action::kFirstLeftOut:
            // The text follows in the next group, which the body reads as it stands.
            break;
        case Action::kFormulaCharacter:
            if (const char32_t code = latexchars::CharacterOfMathSpelling(command.argumentText)) {
                for (char16_t ch : Units(code)) TypeTeXText(reading, ch);
            } else if (command.hasArguments) {
                InsertInlineTeXFormula(reading, command.argumentText);
            }
            break;
        case Action::kCyrillicLetter: {
            int slot = -1;
            if (command.argumentText.size() <= 3 && !command.argumentText.empty() &&
                std::all_of(command.argumentText.begin(), command.argumentText.end(),
                            [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
                slot = std::stoi(
                    std::string(command.argumentText.begin(), command.argumentText.end()));
            }
            if (const char32_t code = latexchars::CyrillicOfSlot(slot)) {
                TypeTeXText(reading, static_cast<char16_t>(code));
            }
            break;
        }
    }
    return true;
}

void HTMLConverter2::OnBeginEnvironment(TeXReading& reading, const std::vector<Param>& arguments) {
    const std::u16string_view name =
        arguments.empty() ? std::u16string_view() : std::u16string_view(arguments.front().value);
    if (name == u"document") {
        documentBegun_ = true;
        return;
    }
    if (!reading.inBody) return;
    if (name == u"tabular") {
        ReadTeXTable(reading);
    } else if (FindFormulaEnvironment(name)) {
        ReadTeXFormulaEnvironment(reading, name);
    } else if (const BlockEnvironment* block = FindBlockEnvironment(name)) {
        if (block->noted) NoteOmission(u"\\begin{" + std::u16string(name) + u"}");
        SkipEnvironmentParameters(reading, block->arguments);
    } else {
        // Its text is read as it stands; what it did with it is left out.
        NoteOmission(u"\\begin{" + std::u16string(name) + u"}");
        SkipEnvironmentParameters(reading, 0);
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

void HTMLConverter2::ReadTeXFormulaEnvironment(TeXReading& reading, std::u16string_view name) {
    const FormulaEnvironment& environment = *FindFormulaEnvironment(name);
    // The column count of "alignat" is no part of the formula.
    if (name.starts_with(u"alignat")) SkipEnvironmentParameters(reading, 1);
    std::u16string tex;
    if (!latexreader::CollectUntil(reading, u"\\end{" + std::u16string(name) + u"}", &tex) ||
        --reading.formulasLeft < 0) {
        reading.failed = true;
        return;
    }
    latexreader::RemoveEquationMarks(&tex);
    if (environment.lines) tex = u"\\begin{aligned}" + tex + u"\\end{aligned}";
    if (environment.display) {
        InsertDisplayTeXFormula(reading, tex, environment.numbered);
    } else {
        InsertInlineTeXFormula(reading, tex);
    }
}
