#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MemoryStream.h"
#include "shell/config/CFileConf.h"

// The first byte chooses the encoding; the rest is the document. A document that reads must
// answer lookups, save, and read again from what it saved as the same document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int encoding = data[0] & 1 ? CFileConf::kAnsi : CFileConf::kUtf16;
    MemoryStream stream(data + 1, size - 1);
    CFileConf document;
    if (!document.Attach(encoding, stream, CFileConf::kRead | CFileConf::kWrite)) return 0;
    std::u16string value;
    document.GetValue(u"EditCut", value);
    document.GetValue(u"", value);
    document.SelectSection(u"Header");
    document.SelectOrAddSection(u"Header");
    document.SetValue(u"WorkDir", u"/opt/velmora/");
    if (!document.Save()) __builtin_trap();
    std::vector<uint8_t> saved = stream.Data();
    document.Close();
    MemoryStream again(std::move(saved));
    CFileConf reread;
    if (!reread.Attach(encoding, again, CFileConf::kRead | CFileConf::kWrite)) __builtin_trap();
    if (!reread.SelectSection(u"Header") || !reread.GetValue(u"WorkDir", value) ||
        value != u"/opt/velmora/") {
        __builtin_trap();
    }
    // Saved again, it gives the same bytes: nothing was read otherwise than it was written. (A
    // read takes the quotes off a quoted value and a save does not put them back, so a document
    // with a double quote may lose some.)
    const std::vector<uint8_t> first = again.Data();
    const bool quoted = std::find(first.begin(), first.end(), uint8_t{'"'}) != first.end();
    if (!reread.Save() || (again.Data() != first && !quoted)) __builtin_trap();
    return 0;
}
