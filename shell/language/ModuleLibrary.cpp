/*
 * Loads a shared library by module name and ties its handle to an object that closes it on
 * destruction, so a pointer got from Find must not be used after the object is gone.
 */
#include "shell/language/ModuleLibrary.h"

#include <dlfcn.h>

#include "platform/Utf16.h"

std::optional<std::string> ModuleFileName(std::string_view name) {
    // The explicit length 2 keeps the NUL in the searched set; a plain C string would end before
    // it.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    // A dot anywhere counts as an extension, so "gb.1" stays "gb.1".
    if (name.find('.') == std::string_view::npos) return "lib" + std::string(name) + ".so";
    return std::string(name);
}

std::unique_ptr<ModuleLibrary> ModuleLibrary::Open(std::u16string_view folder,
                                                   std::string_view name, std::string* error) {
    const std::optional<std::string> file = ModuleFileName(name);
    if (!file) {
        if (error) *error = "module name \"" + std::string(name) + "\" is not a plain file name";
        return nullptr;
    }
    std::string path = Utf16ToUtf8(folder) + *file;
    // A path without '/' would send the loader searching the system's library folders.
    if (path.find('/') == std::string::npos) path = "./" + path;
    // RTLD_NOW makes unresolved functions fail here instead of at their first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* reason = dlerror();
            *error = reason ? reason : "cannot load " + path;
        }
        return nullptr;
    }
    return std::unique_ptr<ModuleLibrary>(new ModuleLibrary(handle));
}

ModuleLibrary::~ModuleLibrary() {
    dlclose(handle_);
}

void* ModuleLibrary::FindSymbol(const char* exportName) const {
    return dlsym(handle_, exportName);
}
