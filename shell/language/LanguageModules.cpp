/*
 * Answers the editor's language-dependent questions from two modules and supplies built-in answers
 * where these give none. Load reads the locale file and the UI strings, opens the modules and
 * stores function pointers; the getters then call their pointer or use a default. Names and
 * symbols also fall back when the module's answer is empty or zero. Toolbar images take a separate
 * path and are searched for in the modules at each call. The pointers hold only while the
 * libraries stay open, so Load and Unload must not overlap with a query.
 */
#include "shell/language/LanguageModules.h"

#include <array>
#include <utility>
#include <vector>

#include "formula/interface/FormulaNotation.h"
#include "platform/Utf16.h"
#include "shell/config/WholeFile.h"
#include "shell/language/ButtonFace.h"
#include "shell/language/LanguageLimits.h"
#include "shell/language/LocaleFile.h"
#include "shell/language/MappedBitmap.h"

namespace {

LanguageModules* installed = nullptr;

constexpr std::pair<uint16_t, std::u16string_view> kLanguageNames[] = {
    {1031, u"german"},  {1033, u"english usa"}, {1034, u"spanish"}, {1036, u"french"},
    {1037, u"hebrew"},  {1040, u"italian"},     {1042, u"korean"},  {1049, u"russian"},
    {1055, u"turkish"}, {2057, u"english"},
};

// The names formulas show when no module names a function, by type code from 17 on.
constexpr int kFirstNamed = 17;
constexpr std::u16string_view kBuiltInNames[] = {
    u"log", u"ln",     u"sin",    u"cos",    u"tan",    u"cot",    u"sec",
    u"csc", u"arcsin", u"arccos", u"arctan", u"arccot", u"arcsec", u"arccsc",
};

// Only the low byte is compared, so regional variants count alike: 1033 (0x0409) and 2057 (0x0809)
// both give 0x09, while 1031 (0x0407) gives 0x07.
constexpr uint16_t kPrimaryLanguageMask = 0xFF;
constexpr uint16_t kPrimaryEnglish = 0x09;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Identifiers are shifted to table indexes: 17 gives 0 ("log"), 30 gives 13 ("arccsc"), and 31
// falls outside and gives an empty view.
std::u16string_view BuiltInName(int identifier) {
    const int i = identifier - kFirstNamed;
    if (i < 0 || i >= static_cast<int>(std::size(kBuiltInNames))) return {};
    return kBuiltInNames[i];
}

}  // namespace

LanguageModules::LanguageModules(const AppEnvironment& environment) : environment_(environment) {}

// The members alone would be destroyed in reverse order of declaration, the language module first;
// the explicit call keeps the locale module going first.
LanguageModules::~LanguageModules() {
    Unload();
}

int LanguageModules::Load() {
    Unload();
    const std::u16string& folder = environment_.GetProgramFolder();
    std::vector<uint8_t> localeFile;
    const WholeFileRead read =
        ReadWholeFile(Utf16ToUtf8(folder + ModuleNames::kFileName),
                      language_limits::kMaxLocaleFileBytes, true, localeFile);
    if (read != WholeFileRead::kOk) return Fail("cannot read e_locale.txt");
    std::string stringsError;
    if (!strings_.Load(folder + UiStrings::kFileName, &stringsError)) {
        return Fail("cannot read the UI string file: " + stringsError);
    }
    const std::optional<ModuleNames> names = ParseLocaleFile(
        std::string_view(reinterpret_cast<const char*>(localeFile.data()), localeFile.size()));
    if (!names) return Fail("e_locale.txt names no language module");

    std::string moduleError;
    languageModule_ = ModuleLibrary::Open(folder, names->language, &moduleError);
    if (!languageModule_) return Fail("language module: " + moduleError);
    // Without a locale module the language module and the defaults serve.
    localeModule_ = ModuleLibrary::Open(folder, names->locale);

    using namespace module_exports;
    // Binding waits until both modules have been tried, because Bind searches them in turn; an
    // export found in neither leaves its pointer null and does not fail the load.
    getLangID_ = Bind<decltype(getLangID_)>(kGetLangID);
    getDefaultFormulaLangID_ = Bind<decltype(getDefaultFormulaLangID_)>(kGetDefaultFormulaLangID);
    getSymbol_ = Bind<decltype(getSymbol_)>(kGetSymbol);
    getLogString_ = Bind<decltype(getLogString_)>(kGetLogString);
    getTrigString_ = Bind<decltype(getTrigString_)>(kGetTrigString);
    isIntegralVertical_ = Bind<decltype(isIntegralVertical_)>(kIsIntegralVertical);
    hasDutchLogarithm_ = Bind<decltype(hasDutchLogarithm_)>(kHasDutchLogarithm);
    isRTLVersion_ = Bind<decltype(isRTLVersion_)>(kIsRTLVersion);
    error_.clear();
    return 1;
}

// The failing exits of Load pass through here, so a failed load leaves no module, pointer or UI
// string behind, only the reason, which stays until the next load fails or succeeds.
int LanguageModules::Fail(std::string reason) {
    Unload();
    strings_.Clear();
    error_ = std::move(reason);
    return 0;
}

// The pointers lead into the modules' code, so they are cleared before the libraries are released.
// The UI strings are left as they are.
void LanguageModules::Unload() {
    getLangID_ = nullptr;
    getDefaultFormulaLangID_ = nullptr;
    getSymbol_ = nullptr;
    getLogString_ = nullptr;
    getTrigString_ = nullptr;
    isRTLVersion_ = nullptr;
    isIntegralVertical_ = nullptr;
    hasDutchLogarithm_ = nullptr;
    localeModule_.reset();
    languageModule_.reset();
}

template <typename Function>
Function LanguageModules::Bind(const char* exportName) const {
    // The search is made per export, so one function may come from the locale module and the next
    // from the language module.
    for (const ModuleLibrary* module : {localeModule_.get(), languageModule_.get()}) {
        if (!module) continue;
        if (const auto function = module->Find<Function>(exportName)) return function;
    }
    return nullptr;
}

uint16_t LanguageModules::GetLangID() const {
    return getLangID_ ? getLangID_() : 0;
}

uint16_t LanguageModules::GetFormulaLangID() const {
    // Only a missing export falls back to GetLangID; a 0 from a bound function is passed on.
    return getDefaultFormulaLangID_ ? getDefaultFormulaLangID_() : GetLangID();
}

int LanguageModules::IsEnglishFormulaLanguage() const {
    return (GetFormulaLangID() & kPrimaryLanguageMask) == kPrimaryEnglish ? 1 : 0;
}

std::u16string LanguageModules::GetLanguageName() const {
    const uint16_t id = GetLangID();
    // The whole identifier must match: 1031 is "german", but 3079, Austrian German, is "unknown".
    for (const auto& [identifier, name] : kLanguageNames) {
        if (identifier == id) return std::u16string(name);
    }
    return u"unknown";
}

char16_t LanguageModules::MapSymbol(char16_t character) const {
    if (!getSymbol_) return character;
    const uint16_t mapped = getSymbol_(character);
    return mapped != 0 ? static_cast<char16_t>(mapped) : character;
}

void LanguageModules::GetLogName(int identifier, std::u16string& out) const {
    GetName(getLogString_, identifier, out);
}

void LanguageModules::GetTrigName(int identifier, std::u16string& out) const {
    GetName(getTrigString_, identifier, out);
}

void LanguageModules::GetName(decltype(&::GetLogString) function, int identifier,
                              std::u16string& out) const {
    out.clear();
    if (function) {
        // Zero-filled, so a module that writes nothing leaves length 0 and the built-in name is
        // used.
        std::array<uint16_t, module_exports::kNameCapacity> name{};
        function(identifier, name.data(), module_exports::kNameCapacity);
        // A name that fills the whole field has no end within it: it is no name.
        size_t length = 0;
        while (length < name.size() && name[length] != 0) ++length;
        if (length < name.size()) out.assign(name.begin(), name.begin() + length);
    }
    // Reached with out empty for an unbound function, an empty name or one without an end;
    // identifier 19 then gives "sin".
    if (out.empty()) out = BuiltInName(identifier);
}

void LanguageModules::FillLocaleStrings(FormulaNotation& notation) const {
    notation.divisionSign = MapSymbol(u':');
    notation.decimalSeparator = MapSymbol(u'.');
    notation.dutchLogarithm = HasDutchLogarithm();
    for (int i = 0; i < FormulaNotation::kFunctionCount; ++i) {
        const int identifier = FormulaNotation::kFirstFunction + i;
        if (identifier <= ElementType::kLn) {
            GetLogName(identifier, notation.functionNames[i]);
        } else {
            GetTrigName(identifier, notation.functionNames[i]);
        }
    }
}

int LanguageModules::IsRTLVersion() const {
    return isRTLVersion_ ? isRTLVersion_() : 0;
}

int LanguageModules::IsIntegralVertical() const {
    return isIntegralVertical_ ? isIntegralVertical_() : 0;
}

int LanguageModules::HasDutchLogarithm() const {
    return hasDutchLogarithm_ ? hasDutchLogarithm_() : 0;
}

BitmapPtr LanguageModules::LoadMainToolbarBitmap() const {
    return LoadToolbarBitmap(module_exports::kMainToolbarBitmap);
}

BitmapPtr LanguageModules::LoadFunctionToolbarBitmap() const {
    return LoadToolbarBitmap(module_exports::kFunctionToolbarBitmap);
}

BitmapPtr LanguageModules::LoadTrigToolbarBitmap() const {
    return LoadToolbarBitmap(module_exports::kTrigToolbarBitmap);
}

// Unlike Bind, the search goes on when a module has the export but no image of this id, or one
// that CreateMappedBitmap refuses. The pixels are copied into the new bitmap, so it does not
// depend on the module staying loaded.
BitmapPtr LanguageModules::LoadToolbarBitmap(uint16_t id) const {
    for (const ModuleLibrary* module : {localeModule_.get(), languageModule_.get()}) {
        if (!module) continue;
        const auto find =
            module->Find<decltype(&::FindBitmapResource)>(module_exports::kFindBitmapResource);
        if (!find) continue;
        uint32_t byteCount = 0;
        const uint8_t* bytes = find(id, &byteCount);
        if (!bytes) continue;
        if (BitmapPtr bitmap = CreateMappedBitmap(bytes, byteCount, kWhite, ButtonFaceColor())) {
            return bitmap;
        }
    }
    return nullptr;
}

// Dereferences what SetLanguageModules stored, so an object must be installed before the first
// call and stay alive until the last.
LanguageModules& Languages() {
    return *installed;
}

void SetLanguageModules(LanguageModules* modules) {
    installed = modules;
}
