#pragma once

#include <map>
#include <string>
#include <string_view>

// The texts of the user interface by their English keys, from the UI string file: the keys of
// the file's last section. The table does not change after Load, so any thread may look texts
// up while it lives.
class UiStrings {
public:
    static constexpr char16_t kFileName[] = u"zemeditor.lng";

    // Reads the UTF-16LE string file; false (and an empty table) when it cannot be read or is
    // malformed, with the reason in error.
    bool Load(std::u16string_view path, std::string* error = nullptr);
    void Clear() { texts_.clear(); }

    // The text of the key; empty when the key is missing.
    std::u16string GetString(std::u16string_view key) const;
    size_t Count() const { return texts_.size(); }

private:
    std::map<std::u16string, std::u16string, std::less<>> texts_;
};
