#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ReaderDocumentFuzz.h"
#include "convert/HTMLConverter2.h"
#include "platform/Utf16.h"

// A TeX formula (UTF-8) is built into a small document, which is then laid out and drawn: the
// parser must finish on every text, and what it builds must keep the document sound.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReaderFuzzDocument document;
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    converter.SetTargetLayout(&document.layout);
    const std::u16string tex =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    converter.InsertTeXFormula(tex);
    converter.InsertTeXFormula(u"x");
    document.Check();
    return 0;
}
