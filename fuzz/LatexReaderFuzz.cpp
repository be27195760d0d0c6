#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ReaderDocumentFuzz.h"
#include "convert/HTMLConverter2.h"
#include "platform/MemoryStream.h"

// A LaTeX file is read into a new document, which is then laid out and drawn: the reader must
// finish on every file, and what it builds must keep the document sound.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReaderFuzzDocument document;
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    MemoryStream source;
    source.Write(data, static_cast<int64_t>(size));
    const int result = converter.ReadTeX(source, document.layout);
    if (result != 0 && result != 1) std::abort();
    document.Check();
    return 0;
}
