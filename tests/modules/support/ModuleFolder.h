#pragma once

#include <string>

#include "shell/config/AppEnvironment.h"
#include "shell/language/LanguageModules.h"
#include "support/ScratchFolder.h"

namespace moduletest {

// File names of the built modules: the real ones and the stand-ins.
inline constexpr char kGlossaGb[] = "libglossa_gb.so";
inline constexpr char kPatriaEn[] = "libpatria_en.so";
inline constexpr char kFakeEverything[] = "libfake_everything.so";
inline constexpr char kFakeNothing[] = "libfake_nothing.so";

// The built module of that file name.
std::string BuiltModulePath(const std::string& fileName);

// A program folder of one test's own with the real and the stand-in modules and the shipped UI
// string file in it, and language modules bound to it. The modules lie one folder up as well,
// so that a name reaching out of the program folder would find one.
struct ModuleFolder {
    ModuleFolder();

    void WriteLocaleFile(const std::string& text);
    // Loads with an "e_locale.txt" of these lines.
    int LoadWith(const std::string& localeFile);

    shelltest::ScratchFolder scratch;
    std::string program = scratch / "program/";
    AppEnvironment environment;
    LanguageModules modules{environment};
};

}  // namespace moduletest
