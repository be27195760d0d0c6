/*
 * Passes each edit to up to two documents, both stored as MemCVFile records. Open attaches the
 * named ones, SelectOrAddSection has to come before SetValue because a document needs a current
 * section, and Close writes them. Results are combined with &=, which still makes the second call
 * after the first has failed, so one document's failure does not hold back the other.
 */
#include "shell/config/DualConfigStore.h"

#include <memory>
#include <utility>

#include "platform/Utf16.h"
#include "shell/config/MemCVFile.h"

namespace {

int AttachRecord(CFileConf& document, std::string path, int mode, int encoding,
                 RandomSource& random) {
    auto stream =
        std::make_unique<MemCVFile>(std::move(path), (mode & CFileConf::kWrite) != 0, random);
    if (!stream->IsOpen()) return 0;
    return document.Attach(encoding, std::move(stream), mode);
}

}  // namespace

DualConfigStore::DualConfigStore(std::string registryFolder, RandomSource& random)
    : registryFolder_(std::move(registryFolder)), random_(random) {}

int DualConfigStore::Open(std::u16string_view fileName, std::u16string_view subkeyName,
                          bool useRegistry, int mode, int registryEncoding) {
    useRegistry_ = useRegistry;
    int result = 1;
    if (!subkeyName.empty()) {
        // The name is appended directly, so registryFolder_ has to end in '/'.
        result &= AttachRecord(registry_, registryFolder_ + Utf16ToUtf8(subkeyName), mode,
                               registryEncoding, random_);
    }
    if (!fileName.empty()) {
        result &= AttachRecord(file_, Utf16ToUtf8(fileName), mode, registryEncoding, random_);
    }
    return result;
}

int DualConfigStore::SelectOrAddSection(std::u16string_view name) {
    int result = 1;
    if (useRegistry_ && registry_.IsAttached()) result &= registry_.SelectOrAddSection(name);
    if (file_.IsAttached()) result &= file_.SelectOrAddSection(name);
    return result;
}

int DualConfigStore::SetValue(std::u16string_view key, std::u16string_view value) {
    int result = 1;
    if (useRegistry_ && registry_.IsAttached()) result &= registry_.SetValue(key, value);
    if (file_.IsAttached()) result &= file_.SetValue(key, value);
    return result;
}

int DualConfigStore::Close() {
    int result = 1;
    // Unlike the edits, closing ignores useRegistry_: a registry document attached with the flag
    // off gets no edits from this class but still has to be released.
    if (registry_.IsAttached()) result &= registry_.Close();
    if (file_.IsAttached()) result &= file_.Close();
    return result;
}
