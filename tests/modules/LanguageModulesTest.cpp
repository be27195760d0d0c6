#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "formula/interface/FormulaNotation.h"
#include "shell/language/ButtonFace.h"
#include "support/ModuleFolder.h"

namespace {

using moduletest::BuiltModulePath;
using moduletest::ModuleFolder;

// Indexed by type code minus 17, so the order matters: 17 is "log", 21 is "tan" and 30 is
// "arccsc". Keep it above kEverythingAnswers, whose initialiser copies it.
const std::array<std::u16string, 14> kBuiltInNames = {
    u"log", u"ln",     u"sin",    u"cos",    u"tan",    u"cot",    u"sec",
    u"csc", u"arcsin", u"arccos", u"arctan", u"arccot", u"arcsec", u"arccsc",
};

// One locale file and the state expected after loading it. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct LoadCase {
    const char* name;
    std::string localeFile;
    int loaded;
    uint16_t langID;
    const char16_t* languageName;
};

// Found by GoogleTest through the argument's namespace; failures then show the case name instead
// of a dump of the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageModulesLoadTest : public testing::TestWithParam<LoadCase> {};

// A failed load must look like no load at all: language 0, "unknown" and no UI texts.
TEST_P(LanguageModulesLoadTest, LoadsAsTheLocaleFileSays) {
    const LoadCase& c = GetParam();
    ModuleFolder folder;
    EXPECT_EQ(folder.LoadWith(c.localeFile), c.loaded) << folder.modules.LastError();
    EXPECT_EQ(folder.modules.GetLangID(), c.langID);
    EXPECT_EQ(folder.modules.GetLanguageName(), c.languageName);
    // The UI texts come with a successful load only.
    EXPECT_EQ(folder.modules.GetString(u"EditCut").empty(), c.loaded == 0);
}

// The two lines fail differently. Without a usable language module the load returns 0, even if the
// second line is good; a locale module that is missing or named by a path is passed over, and the
// language module's own ID 2057 remains. ID 0 alone does not mean failure: a module that lacks
// GetLangID still loads with 1. An empty first line is not skipped in favour of the next.
const LoadCase kLoadCases[] = {
    {"BothModules", "libglossa_gb.so\nlibpatria_en.so\n", 1, 1033, u"english usa"},
    {"CrLfLineEnds", "libglossa_gb.so\r\nlibpatria_en.so\r\n", 1, 1033, u"english usa"},
    {"NamesWithoutPrefixOrSuffix", "glossa_gb\npatria_en", 1, 1033, u"english usa"},
    {"FurtherLinesIgnored", "libglossa_gb.so\nlibpatria_en.so\nlibfake_everything.so\n", 1, 1033,
     u"english usa"},
    {"OneLineLoadsTheLanguageModuleOnly", "libglossa_gb.so", 1, 2057, u"english"},
    {"LocaleModuleMissing", "libglossa_gb.so\nlibabsent.so\n", 1, 2057, u"english"},
    {"LocaleModuleNamedByPath", "libglossa_gb.so\n../libpatria_en.so\n", 1, 2057, u"english"},
    {"LocaleWinsWhereBothExport", "libglossa_gb.so\nlibfake_everything.so\n", 1, 1049, u"russian"},
    {"ModulesWithoutGetLangID", "libfake_nothing.so\n", 1, 0, u"unknown"},
    {"EmptyFile", "", 0, 0, u"unknown"},
    {"EmptyFirstLine", "\nlibpatria_en.so\n", 0, 0, u"unknown"},
    {"LanguageModuleMissing", "libabsent.so\nlibpatria_en.so\n", 0, 0, u"unknown"},
    {"LanguageModuleNamedByPath", "../libglossa_gb.so\nlibpatria_en.so\n", 0, 0, u"unknown"},
    {"LanguageModuleNamedByAbsolutePath", BuiltModulePath(moduletest::kGlossaGb), 0, 0, u"unknown"},
    {"LanguageModuleNamedDotDot", "..\n", 0, 0, u"unknown"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LanguageModulesLoadTest, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each stage breaks a different file, and the error text must point to the file concerned.
TEST(LanguageModulesTest, FilesThatCannotBeReadFailTheLoad) {
    ModuleFolder folder;
    EXPECT_EQ(folder.modules.Load(), 0);  // no e_locale.txt
    EXPECT_NE(folder.modules.LastError().find("e_locale.txt"), std::string::npos);

    // A locale file far larger than two names is refused whole.
    folder.WriteLocaleFile("libglossa_gb.so\n" + std::string(70000, 'x'));
    // The first line is valid by itself, so a loader that merely cut the file off after some
    // length would succeed here.
    EXPECT_EQ(folder.modules.Load(), 0);
    EXPECT_NE(folder.modules.LastError().find("e_locale.txt"), std::string::npos);

    // The locale file and both modules are good from here on, which leaves the missing UI strings
    // as the only cause.
    std::filesystem::remove(folder.program + "zemeditor.lng");
    EXPECT_EQ(folder.LoadWith("libglossa_gb.so\nlibpatria_en.so\n"), 0);
    EXPECT_NE(folder.modules.LastError().find("UI string file"), std::string::npos);
    // The modules named were loadable, yet none may go on answering after the failed load.
    EXPECT_EQ(folder.modules.GetLangID(), 0);
}

// What the loader answers about language and notation, in one comparable value.
struct Answers {
    // The initial values are what the loader answers with nothing loaded, so a case spells out
    // just the fields its modules change.
    uint16_t langID = 0;
    uint16_t formulaLangID = 0;
    int english = 0;
    int rtl = 0;
    int integralVertical = 0;
    int dutchLogarithm = 0;
    char16_t divisionSign = u':';
    char16_t decimalSeparator = u'.';
    std::array<std::u16string, 14> names = kBuiltInNames;
    // Memberwise, so a field added to the struct is compared in every case without further work.
    bool operator==(const Answers&) const = default;
};

// The signs are printed as numbers, so a division sign of U+00F7 shows as 247.
void PrintTo(const Answers& a, std::ostream* os) {
    *os << "lang " << a.langID << ", formula " << a.formulaLangID << ", english " << a.english
        << ", rtl " << a.rtl << ", vertical " << a.integralVertical << ", dutch "
        << a.dutchLogarithm << ", signs " << int(a.divisionSign) << " " << int(a.decimalSeparator)
        << ", names";
    // Each UTF-16 unit is cut to a char, which is enough for the plain Latin names used here. It
    // affects the failure text only, not the comparison.
    for (const std::u16string& name : a.names) *os << " " << std::string(name.begin(), name.end());
}

// Gathers the answers in the order of the struct's fields, because the return statement
// initialises them by position.
Answers AnswersOf(const LanguageModules& m) {
    FormulaNotation notation;
    // A value no module gives, so that a fill which left the sign alone would be noticed.
    notation.divisionSign = u'?';
    m.FillLocaleStrings(notation);
    // The sign reaches callers by two routes, the filled notation and the direct mapping, and both
    // must agree.
    EXPECT_EQ(notation.divisionSign, m.MapSymbol(u':'));
    return {m.GetLangID(),         m.GetFormulaLangID(),      m.IsEnglishFormulaLanguage(),
            m.IsRTLVersion(),      m.IsIntegralVertical(),    notation.dutchLogarithm,
            notation.divisionSign, notation.decimalSeparator, notation.functionNames};
}

// Takes the answers by value, so the caller's set stays as it was.
Answers NamesChanged(Answers answers,
                     std::initializer_list<std::pair<int, const char16_t*>> names) {
    // Type codes start at 17: {21, u"tg"} replaces names[4], the built-in "tan".
    for (const auto& [typeCode, name] : names) answers.names[typeCode - 17] = name;
    return answers;
}

// Like LoadCase, but for files that load; the answers are compared as a whole.
struct AnswerCase {
    const char* name;
    std::string localeFile;
    Answers answers;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageModulesAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(LanguageModulesAnswerTest, AnswersFromTheModulesOrTheDefaults) {
    ModuleFolder folder;
    // Stops the test on a failed load, since the defaults answered after one could pass for a
    // module's answers.
    ASSERT_EQ(folder.LoadWith(GetParam().localeFile), 1) << folder.modules.LastError();
    EXPECT_EQ(AnswersOf(folder.modules), GetParam().answers);
}

// The stand-in that exports everything: ':' maps to 0, which is no mapping; 17 is named, 18
// left empty keeps "ln", 19 fills its whole field, which is no name.
const Answers kEverythingAnswers = NamesChanged(Answers{.langID = 1049,
                                                        .formulaLangID = 1031,
                                                        .rtl = 1,
                                                        .integralVertical = 1,
                                                        .dutchLogarithm = 1,
                                                        .decimalSeparator = u','},
                                                {{17, u"lg"}, {21, u"tg"}});

// In the last row the locale module overrides everything the language module says, so english is 0
// although the first module is the English one.
const AnswerCase kAnswerCases[] = {
    {"ThisSystemsModules", "libglossa_gb.so\nlibpatria_en.so\n",
     Answers{.langID = 1033, .formulaLangID = 1033, .english = 1, .divisionSign = u'\u00F7'}},
    {"LanguageModuleAlone", "libglossa_gb.so\n",
     Answers{.langID = 2057, .formulaLangID = 2057, .english = 1}},
    {"ModulesExportingNothing", "libfake_nothing.so\nlibfake_nothing.so\n", Answers{}},
    {"ModuleExportingEverything", "libfake_everything.so\n", kEverythingAnswers},
    {"LocaleWinsWhereBothExport", "libglossa_gb.so\nlibfake_everything.so\n", kEverythingAnswers},
};

INSTANTIATE_TEST_SUITE_P(Cases, LanguageModulesAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unloading must restore exactly the state before the first load, images included.
TEST(LanguageModulesTest, DefaultsBeforeLoadingAndAfterUnloading) {
    ModuleFolder folder;
    EXPECT_EQ(AnswersOf(folder.modules), Answers{});
    EXPECT_EQ(folder.modules.GetLanguageName(), u"unknown");
    EXPECT_EQ(folder.modules.LoadMainToolbarBitmap(), nullptr);
    ASSERT_EQ(folder.LoadWith("libfake_everything.so\nlibpatria_en.so\n"), 1);
    folder.modules.Unload();
    EXPECT_EQ(AnswersOf(folder.modules), Answers{});
    EXPECT_EQ(folder.modules.LoadMainToolbarBitmap(), nullptr);
    EXPECT_EQ(folder.modules.LoadFunctionToolbarBitmap(), nullptr);
    EXPECT_EQ(folder.modules.LoadTrigToolbarBitmap(), nullptr);
}

TEST(LanguageModulesTest, SymbolsAndNamesOneByOne) {
    ModuleFolder folder;
    ASSERT_EQ(folder.LoadWith("libfake_everything.so\nlibpatria_en.so\n"), 1);
    const LanguageModules& m = folder.modules;
    // GetSymbol comes from the locale module: 0 is the answer for 0 itself.
    EXPECT_EQ(m.MapSymbol(u':'), u'\u00F7');
    EXPECT_EQ(m.MapSymbol(u'.'), u'.');
    EXPECT_EQ(m.MapSymbol(0), 0);
    // The names come from the language module; identifiers without a name give nothing.
    std::u16string out = u"stale";
    // 16 and 31 lie just outside the range 17 to 30. The stale text must be cleared, not left for
    // the caller to take as a name.
    m.GetTrigName(16, out);
    EXPECT_EQ(out, u"");
    m.GetLogName(31, out);
    EXPECT_EQ(out, u"");
    m.GetLogName(18, out);
    EXPECT_EQ(out, u"ln");
    m.GetLogName(17, out);
    EXPECT_EQ(out, u"lg");
    m.GetTrigName(24, out);
    EXPECT_EQ(out, u"csc");
}

// The choice is made image by image, so one locale module can supply some toolbars and leave
// others to the language module.
TEST(LanguageModulesTest, ToolbarBitmapsComeFromTheLocaleModuleFirst) {
    ModuleFolder folder;
    ASSERT_EQ(folder.LoadWith("libglossa_gb.so\nlibfake_everything.so\n"), 1);
    const LanguageModules& m = folder.modules;
    // The stand-in's main toolbar image: white shows as the button face.
    const BitmapPtr main = m.LoadMainToolbarBitmap();
    // Fatal checks, as the lines below dereference the bitmap and read pixels within 2 x 1.
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->Width(), 2);
    ASSERT_EQ(main->Height(), 1);
    EXPECT_EQ(main->GetPixel(0, 0), ButtonFaceColor());
    EXPECT_EQ(main->GetPixel(1, 0), RGB(0, 0, 0));
    // Its function toolbar image is cut short and its trigonometric one missing: the language
    // module's serve.
    const BitmapPtr function = m.LoadFunctionToolbarBitmap();
    // A width of 36 here would mean that the header of the cut image was believed.
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->Width(), 843);
    const BitmapPtr trig = m.LoadTrigToolbarBitmap();
    ASSERT_NE(trig, nullptr);
    EXPECT_EQ(trig->Width(), 588);
}

TEST(LanguageModulesTest, ThisSystemsToolbarBitmaps) {
    ModuleFolder folder;
    ASSERT_EQ(folder.LoadWith("libglossa_gb.so\nlibpatria_en.so\n"), 1);
    struct Expected {
        BitmapPtr bitmap;
        int width;
        int height;
    };
    // All three images are loaded while the array is built, before the second LoadWith below
    // changes the modules.
    const Expected all[] = {{folder.modules.LoadMainToolbarBitmap(), 656, 16},
                            {folder.modules.LoadFunctionToolbarBitmap(), 843, 30},
                            {folder.modules.LoadTrigToolbarBitmap(), 588, 20}};
    for (const Expected& e : all) {
        ASSERT_NE(e.bitmap, nullptr);
        EXPECT_EQ(e.bitmap->Width(), e.width);
        EXPECT_EQ(e.bitmap->Height(), e.height);
        // The top left corner of every strip is background.
        EXPECT_EQ(e.bitmap->GetPixel(0, 0), ButtonFaceColor());
    }

    // Without a locale module the main toolbar keeps the program's own images.
    ASSERT_EQ(folder.LoadWith("libglossa_gb.so\n"), 1);
    // Null is a regular answer here, not a failed load: the caller keeps its images.
    EXPECT_EQ(folder.modules.LoadMainToolbarBitmap(), nullptr);
    EXPECT_NE(folder.modules.LoadFunctionToolbarBitmap(), nullptr);
}

}  // namespace
