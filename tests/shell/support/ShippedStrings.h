#pragma once

#include <string>
#include <string_view>

#include "platform/Utf16.h"
#include "shell/config/UiStrings.h"
#include "shell/language/LanguageLoader.h"

namespace shelltest {

// The UI strings the program ships, for tests that must see the texts a user sees.
class ShippedStrings : public LanguageLoader {
public:
    ShippedStrings() {
        loaded = strings_.Load(
            Utf8ToUtf16(std::string(VELMORA_SOURCE_DIR) + "/resources/zemeditor.lng"));
    }

    int Load() override { return loaded ? 1 : 0; }
    void Unload() override {}
    int IsRTLVersion() const override { return 0; }
    std::u16string GetLanguageName() const override { return u"english usa"; }
    std::u16string GetString(std::u16string_view key) const override {
        return strings_.GetString(key);
    }

    bool loaded = false;

private:
    UiStrings strings_;
};

}  // namespace shelltest
