#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A language or locale module: a shared library opened from the program folder and closed when
// the object goes.
class ModuleLibrary {
public:
    // Opens folder + the file name of name (ModuleFileName), the folder put in front as it is.
    // Null when the name is refused or the library does not load, with the reason in error.
    static std::unique_ptr<ModuleLibrary> Open(std::u16string_view folder, std::string_view name,
                                               std::string* error = nullptr);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The exported function of that name, or null.
    template <typename Function>
    Function Find(const char* exportName) const {
        return reinterpret_cast<Function>(FindSymbol(exportName));
    }

private:
    explicit ModuleLibrary(void* handle) : handle_(handle) {}
    void* FindSymbol(const char* exportName) const;

    void* handle_;
};

// The file a module name stands for: a plain file name, never a path. A name without an
// extension gets the platform's library prefix and suffix ("glossa_gb" is "libglossa_gb.so");
// any other is used as it stands. Nothing for an empty name, ".", "..", or a name with '/' or a
// NUL in it.
std::optional<std::string> ModuleFileName(std::string_view name);
