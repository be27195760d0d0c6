/*
 * Builds a program folder for one test by linking the built modules into it, and loads language
 * modules there after writing a locale file.
 */
#include "support/ModuleFolder.h"

#include <filesystem>
#include <stdexcept>

namespace moduletest {

namespace {

// Names are appended directly, so the folder must end in a slash; create_symlink throws if the
// link already exists.
void LinkBuiltFiles(const std::string& folder) {
    for (const char* name : {kGlossaGb, kPatriaEn, kFakeEverything, kFakeNothing}) {
        std::filesystem::create_symlink(BuiltModulePath(name), folder + name);
    }
    std::filesystem::create_symlink(std::string(VELMORA_SOURCE_DIR) + "/resources/zemeditor.lng",
                                    folder + "zemeditor.lng");
}

}  // namespace

// An unknown name throws, so a mistyped one cannot pass for a module that failed to open.
std::string BuiltModulePath(const std::string& fileName) {
    if (fileName == kGlossaGb) return GLOSSA_GB_FILE;
    if (fileName == kPatriaEn) return PATRIA_EN_FILE;
    if (fileName == kFakeEverything) return FAKE_EVERYTHING_FILE;
    if (fileName == kFakeNothing) return FAKE_NOTHING_FILE;
    throw std::invalid_argument("no built module " + fileName);
}

// The environment receives its paths before the program folder exists; the body then creates and
// fills it.
ModuleFolder::ModuleFolder()
    : environment({program + "velmora", scratch / "state", scratch / "tmp",
                   FixedFileVersion::Of(0, 1, 0, 0)}) {
    std::filesystem::create_directory(program);
    LinkBuiltFiles(program);
    LinkBuiltFiles(scratch.Path());
}

void ModuleFolder::WriteLocaleFile(const std::string& text) {
    shelltest::WriteBytes(program + "e_locale.txt", shelltest::Bytes(text));
}

int ModuleFolder::LoadWith(const std::string& localeFile) {
    WriteLocaleFile(localeFile);
    return modules.Load();
}

}  // namespace moduletest
