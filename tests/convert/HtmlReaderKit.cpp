/*
 * Lets the HTML reader tests build a layout, read HTML into it and get the outcome as short
 * strings. Read turns the UTF-8 source into a unit stream and runs the document's converter on the
 * layout; the other methods only inspect that layout afterwards.
 */
#include "HtmlReaderKit.h"

#include "TexFormulaKit.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"

namespace htmltest {

std::unique_ptr<MemoryStream> UnitsOf(std::string_view utf8) {
    auto stream = std::make_unique<MemoryStream>();
    HTMLConverter2::WriteWideString(*stream, Utf8ToUtf16(utf8));
    return stream;
}

// The converter gets empty function names and left-to-right text.
HtmlDocument::HtmlDocument(std::string_view spec)
    : layout(documenttest::BuildStyledLayout(spec)),
      converter(HTMLConverter2::FunctionNames{}, false, u"english") {}

int HtmlDocument::Read(std::string_view html, bool fragment) {
    const auto units = UnitsOf(html);
    return converter.ReadHTML(*units, *layout, fragment);
}

std::string HtmlDocument::Printed() const {
    return documenttest::PrintLayout(*layout);
}

std::string HtmlDocument::Formula() const {
    return textest::FirstFormulaTree(*layout);
}

std::string HtmlDocument::Runs() const {
    const auto* text = dynamic_cast<const Editor::Text*>(layout->GetElement(0));
    // A first element that is no text gives a string that matches no expected runs, so the test
    // fails without a null pointer being used.
    return text ? documenttest::PrintRuns(*text) : "no text";
}

std::string HtmlDocument::Fault() const {
    return Editor::CheckLayoutInvariants(*layout);
}

}  // namespace htmltest
