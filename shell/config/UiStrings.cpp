#include "shell/config/UiStrings.h"

#include "shell/config/CFileConf.h"

bool UiStrings::Load(std::u16string_view path, std::string* error) {
    texts_.clear();
    CFileConf document;
    if (!document.Open(CFileConf::kUtf16, path, CFileConf::kRead)) {
        if (error) *error = document.LastError();
        return false;
    }
    if (const CFileConf::CSectData* section = document.CurrentSection()) {
        // A key that stands twice gives its first text, as a lookup from the top would.
        for (const CFileConf::CKeyData& entry : section->keys)
            texts_.emplace(entry.key, entry.value);
    }
    document.Close();
    return true;
}

std::u16string UiStrings::GetString(std::u16string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? std::u16string() : found->second;
}
