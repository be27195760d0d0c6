/*
 * Makes benchmark documents on demand: a request either returns the path made earlier in the run
 * or fills a fresh editing window, initializes its document and saves it through the window
 * itself.
 */
#include "DocumentFiles.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "BenchWindow.h"
#include "platform/Utf16.h"

namespace benchdoc {

namespace {

std::filesystem::path DocumentFolder(const Scratch& scratch) {
    const char* kept = std::getenv("VELMORA_BENCH_DOCUMENTS");
    if (!kept || !*kept) return scratch.folder;
    std::filesystem::create_directories(kept);
    return kept;
}

}  // namespace

std::string DocumentFile(const std::string& name, DocumentFill fill, int size) {
    static Scratch scratch;
    static std::map<std::string, std::string> made;
    const std::string file = name + "-" + std::to_string(size) + ".zdm";
    // The key is name and size, not fill: a different fill under the same name and size gets the
    // first one's file.
    if (const auto found = made.find(file); found != made.end()) return found->second;
    const std::string path = (DocumentFolder(scratch) / file).string();
    BenchWindow window(scratch);
    fill(window.editor.GetLayout(), size);
    window.editor.InitializeDocument();
    // A failed save is not remembered, so the next request tries again.
    if (!window.editor.SaveDocument(Utf8ToUtf16(path), Utf8ToUtf16(file), 0, 0)) return {};
    std::u16string saved;
    window.editor.FinishSave(&saved);
    made[file] = path;
    return path;
}

}  // namespace benchdoc
