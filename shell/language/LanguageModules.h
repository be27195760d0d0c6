#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "modules/ModuleExports.h"
#include "platform/GdiTypes.h"
#include "shell/config/AppEnvironment.h"
#include "shell/config/UiStrings.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/ModuleLibrary.h"

struct FormulaNotation;

// The editor's language files for the whole run: the language module and the locale module
// named by "e_locale.txt", the eight optional functions bound from them (the locale module's
// wins where both export one), and the UI string file. A function that no module exports
// answers the built-in default, as does every query before Load has succeeded. Bound once on
// the GUI thread; afterwards only read, from any thread.
class LanguageModules : public LanguageLoader {
public:
    explicit LanguageModules(const AppEnvironment& environment);
    ~LanguageModules() override;

    // Reads "e_locale.txt" and the UI string file, loads the language module (a failure fails
    // the load) and the locale module (its absence does not), binds the functions. 1 or 0.
    int Load() override;
    // Frees the locale module, then the language module; every function becomes unbound.
    void Unload() override;
    std::u16string GetString(std::u16string_view key) const override {
        return strings_.GetString(key);
    }

    // The bound GetLangID's answer; 0 when unbound.
    uint16_t GetLangID() const;
    // The bound GetDefaultFormulaLangID's answer, else GetLangID.
    uint16_t GetFormulaLangID() const;
    // 1 when the formula language's primary language is English.
    int IsEnglishFormulaLanguage() const;
    // "english usa" for 1033 and so on; "unknown" for an identifier without a name.
    std::u16string GetLanguageName() const override;
    // The locale's symbol for the character, or the character itself when it maps none.
    char16_t MapSymbol(char16_t character) const;
    // out becomes the module's name of a logarithm (17, 18) or trigonometric function (19 to
    // 30), else the built-in one; empty for an identifier without a name.
    void GetLogName(int identifier, std::u16string& out) const;
    void GetTrigName(int identifier, std::u16string& out) const;
    // The notation formulas are made with: division sign and decimal separator from the locale,
    // the logarithm flag, and the fourteen function names.
    void FillLocaleStrings(FormulaNotation& notation) const;
    int IsRTLVersion() const override;
    int IsIntegralVertical() const;
    int HasDutchLogarithm() const;

    // The toolbar images of the modules (the locale module's, else the language module's) with
    // white shown in the button face colour; null when neither module has a usable one.
    BitmapPtr LoadMainToolbarBitmap() const;
    BitmapPtr LoadFunctionToolbarBitmap() const;
    BitmapPtr LoadTrigToolbarBitmap() const;

    // Why the last Load failed.
    const std::string& LastError() const { return error_; }

private:
    template <typename Function>
    Function Bind(const char* exportName) const;
    void GetName(decltype(&GetLogString) function, int identifier, std::u16string& out) const;
    BitmapPtr LoadToolbarBitmap(uint16_t id) const;
    int Fail(std::string reason);

    const AppEnvironment& environment_;
    decltype(&::GetLangID) getLangID_ = nullptr;
    decltype(&::GetDefaultFormulaLangID) getDefaultFormulaLangID_ = nullptr;
    decltype(&::GetSymbol) getSymbol_ = nullptr;
    decltype(&::GetLogString) getLogString_ = nullptr;
    decltype(&::GetTrigString) getTrigString_ = nullptr;
    decltype(&::IsRTLVersion) isRTLVersion_ = nullptr;
    decltype(&::IsIntegralVertical) isIntegralVertical_ = nullptr;
    decltype(&::HasDutchLogarithm) hasDutchLogarithm_ = nullptr;
    std::unique_ptr<ModuleLibrary> localeModule_;
    std::unique_ptr<ModuleLibrary> languageModule_;
    UiStrings strings_;
    std::string error_;
};

// The language files of the run, installed by the program before anything asks for them.
LanguageModules& Languages();
void SetLanguageModules(LanguageModules* modules);
