/*
 * Maps file names to document kinds and save formats to extensions, working on the strings alone.
 * Both opening and saving take the extension from ExtensionOf. Opening ignores ASCII case but
 * saving does not, so "a.ZDM" opens as native yet becomes "a.ZDM.zdm" in a native save.
 */
#include "shell/window/DocumentFileNames.h"

#include <algorithm>

namespace document_files {

namespace {

constexpr int kHtmlFormat = 1;

// The extension of the last path element, without its dot; empty when it has none.
std::u16string_view ExtensionOf(std::u16string_view path) {
    // Cutting at the last slash first keeps a folder's dot out: "a.b/c" has no extension.
    const size_t slash = path.rfind(u'/');
    const std::u16string_view name =
        slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

// Changes A to Z only, whatever the locale; other letters stay as they are.
std::u16string Lowered(std::u16string_view text) {
    std::u16string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    });
    return lowered;
}

std::u16string_view ExtensionOfFormat(int format) {
    if (format == 0) return u"zdm";
    return format == kHtmlFormat ? u"html" : u"tex";
}

}  // namespace

OpenKind OpenKindOf(std::u16string_view fileName) {
    const std::u16string extension = Lowered(ExtensionOf(fileName));
    if (extension == u"zdm") return OpenKind::kNative;
    if (extension == u"tex") return OpenKind::kTeX;
    return OpenKind::kWrongType;
}

std::u16string ProposedName(bool pathKnown, std::u16string_view displayName, int format) {
    if (!pathKnown) return {};
    if (format == 0) return std::u16string(displayName);
    // Without a dot, npos makes substr keep the whole name. For HTML, "a.b.zdm" becomes "a.b.html"
    // and "a" becomes "a.html".
    const size_t dot = displayName.rfind(u'.');
    std::u16string name(displayName.substr(0, dot));
    name += u'.';
    name += ExtensionOfFormat(format);
    return name;
}

std::u16string WithFormatExtension(std::u16string_view path, int format) {
    const std::u16string_view extension = ExtensionOf(path);
    const bool accepted =
        extension == ExtensionOfFormat(format) || (format == kHtmlFormat && extension == u"htm");
    std::u16string result(path);
    if (!accepted) {
        result += u'.';
        result += ExtensionOfFormat(format);
    }
    return result;
}

}  // namespace document_files
