/*
 * Builds the title from a view of the name, so dropping the extension shortens the view and leaves
 * the caller's text unchanged.
 */
#include "shell/app/WindowTitle.h"

namespace {

constexpr std::u16string_view kNativeExtension = u".zdm";

}  // namespace

std::u16string WindowTitleFor(std::u16string_view documentName, std::u16string_view programName) {
    if (documentName.ends_with(kNativeExtension)) {
        documentName.remove_suffix(kNativeExtension.size());
    }
    std::u16string title(documentName);
    title += u" - ";
    title += programName;
    return title;
}
