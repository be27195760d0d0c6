#pragma once

#include "shell/AppEnvironment.h"
#include "shell/LanguageLoader.h"
#include "shell/UiStrings.h"

// The language files as far as the program has them: the UI string file in the program folder.
// The language and locale modules are not bound, so their queries give their defaults.
class StringFileLoader : public LanguageLoader {
public:
    explicit StringFileLoader(const AppEnvironment& environment) : environment_(environment) {}

    int Load() override;
    void Unload() override {}
    int IsRTLVersion() const override { return 0; }
    std::u16string GetLanguageName() const override { return u"unknown"; }
    std::u16string GetString(std::u16string_view key) const override {
        return strings_.GetString(key);
    }

    // Why the last Load failed.
    const std::string& LastError() const { return error_; }

private:
    const AppEnvironment& environment_;
    UiStrings strings_;
    std::string error_;
};
