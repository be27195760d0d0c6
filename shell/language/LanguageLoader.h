#pragma once

#include <string>
#include <string_view>

// The language files as start-up and shut-down use them: bound once before the main window
// exists, released at the end of the run. Every query answers its default until Load has
// succeeded.
class LanguageLoader {
public:
    virtual ~LanguageLoader() = default;

    // 1 when the language files are bound; 0 ends start-up.
    virtual int Load() = 0;
    virtual void Unload() = 0;
    virtual int IsRTLVersion() const = 0;
    // The name of the language identifier the files report ("unknown" for none).
    virtual std::u16string GetLanguageName() const = 0;
    // The UI text of a key; empty when the key is missing.
    virtual std::u16string GetString(std::u16string_view key) const = 0;
};
