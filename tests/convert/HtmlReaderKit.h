#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
#include "platform/MemoryStream.h"

namespace htmltest {

// The UTF-8 text as the UTF-16 stream the reader takes.
std::unique_ptr<MemoryStream> UnitsOf(std::string_view utf8);

// A paragraph with known default fonts (the document printer's styled form) and a converter
// that reads HTML into it.
struct HtmlDocument {
    explicit HtmlDocument(std::string_view spec = R"("|")");
    // ReadHTML over the UTF-8 text with the fragment flag.
    int Read(std::string_view html, bool fragment = true);
    // The layout in the document printer's form.
    std::string Printed() const;
    // The tree of the first formula object, "none" when there is none.
    std::string Formula() const;
    // The style runs of the first paragraph block.
    std::string Runs() const;
    // The layout's invariants: empty when they hold.
    std::string Fault() const;

    std::unique_ptr<Editor::Layout> layout;
    HTMLConverter2 converter;
};

}  // namespace htmltest
