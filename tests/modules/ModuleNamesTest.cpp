/*
 * Checks which module names are accepted and how they are read from text. ModuleFileName turns a
 * name into a file name or refuses it, ModuleLibrary::Open gives a reason when it opens nothing,
 * and ParseLocaleFile takes the language and locale names from the first two lines of a text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "shell/language/LocaleFile.h"
#include "shell/language/ModuleLibrary.h"

namespace {

// moduleName is a std::string because one case contains a NUL; an empty file means that the name
// is refused.
struct NameCase {
    const char* name;
    std::string moduleName;
    std::optional<std::string> file;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class ModuleFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ModuleFileNameTest, PlainFileNamesOnly) {
    EXPECT_EQ(ModuleFileName(GetParam().moduleName), GetParam().file);
}

// The prefix and suffix are added only to the bare name; one with an extension stays as it stands.
// The NUL case passes its length, 18, to keep the 15 visible characters, the NUL and the two after
// it; without the length the string would end at the NUL and look like an accepted name.
const NameCase kNameCases[] = {
    {"BareName", "glossa_gb", "libglossa_gb.so"},
    {"WithPrefixAndSuffix", "libglossa_gb.so", "libglossa_gb.so"},
    {"OtherExtensionAsItStands", "glossa_gb.dll", "glossa_gb.dll"},
    {"DotsInsideAName", "lib..so", "lib..so"},
    {"Empty", "", std::nullopt},
    {"Dot", ".", std::nullopt},
    {"DotDot", "..", std::nullopt},
    {"RelativePath", "../lib/libglossa_gb.so", std::nullopt},
    {"AbsolutePath", "/usr/lib/libglossa_gb.so", std::nullopt},
    {"FolderBelow", "modules/libglossa_gb.so", std::nullopt},
    {"TrailingSlash", "libglossa_gb.so/", std::nullopt},
    {"Nul", std::string("libglossa_gb.so\0/x", 18), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ModuleFileNameTest, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleLibraryTest, RefusedAndMissingModulesSayWhy) {
    std::string error;
    EXPECT_EQ(ModuleLibrary::Open(u"/opt/velmora/", "../libc.so.6", &error), nullptr);
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
    // The error string is reused, so the check looks for this call's own file name, which the
    // previous call did not mention.
    EXPECT_EQ(ModuleLibrary::Open(u"/nonexistent-folder/", "libglossa_gb.so", &error), nullptr);
    EXPECT_NE(error.find("libglossa_gb.so"), std::string::npos) << error;
    // Without a folder the name stays in the working folder: the system's library folders,
    // which hold this library, are not searched.
    EXPECT_EQ(ModuleLibrary::Open(u"", "libc.so.6", &error), nullptr);
}

struct LocaleCase {
    const char* name;
    std::string text;
    std::optional<std::pair<std::string, std::string>> names;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseLocaleFileTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(ParseLocaleFileTest, ReadsTwoLines) {
    const std::optional<ModuleNames> names = ParseLocaleFile(GetParam().text);
    ASSERT_EQ(names.has_value(), GetParam().names.has_value());
    // Past the assertion both sides have names or neither has, so one test covers both.
    if (!names) return;
    EXPECT_EQ(names->language, GetParam().names->first);
    EXPECT_EQ(names->locale, GetParam().names->second);
}

// A carriage return is dropped only before a line feed. A missing second line gives an empty
// locale name, and only wholly empty text gives no result.
const LocaleCase kLocaleCases[] = {
    {"TwoLines", "a.so\nb.so\n", std::pair{"a.so", "b.so"}},
    {"CrLf", "a.so\r\nb.so\r\n", std::pair{"a.so", "b.so"}},
    {"NoFinalLineEnd", "a.so\nb.so", std::pair{"a.so", "b.so"}},
    {"OneLine", "a.so\n", std::pair{"a.so", ""}},
    {"OneLineWithoutEnd", "a.so", std::pair{"a.so", ""}},
    {"FurtherLinesIgnored", "a.so\nb.so\nc.so\n", std::pair{"a.so", "b.so"}},
    {"EmptyFirstLine", "\nb.so\n", std::pair{"", "b.so"}},
    {"LoneCarriageReturnStays", "a\rb\n", std::pair{"a\rb", ""}},
    {"BlanksKept", " a.so \n", std::pair{" a.so ", ""}},
    {"Empty", "", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseLocaleFileTest, testing::ValuesIn(kLocaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
