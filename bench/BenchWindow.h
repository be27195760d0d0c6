#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "shell/config/AppEnvironment.h"
#include "shell/window/EditorWnd.h"

// An editing window for the benchmarks that go through the window's own paths (its load and
// save workers, its paste), with its environment in a scratch folder removed at the end.

namespace benchdoc {

struct Scratch {
    Scratch() {
        folder = std::filesystem::temp_directory_path() /
                 ("velmora-files-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

// A window of 1000 x 800 pixels holding an empty document.
struct BenchWindow {
    explicit BenchWindow(const Scratch& scratch)
        : environment({(scratch.folder / "velmora").string(), (scratch.folder / "state").string(),
                       (scratch.folder / "tmp").string(), FixedFileVersion::Of(0, 1, 0, 0)}),
          editor(EditorWndLanguage{}, &environment) {
        editor.resize(1000, 800);
        editor.StartEmptyDocument();
    }
    AppEnvironment environment;
    EditorWnd editor;
};

}  // namespace benchdoc
