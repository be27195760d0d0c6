#pragma once

#include <string>
#include <string_view>

// The naming rules of the file commands. Save formats: 0 native, 1 HTML, 2 to 4 LaTeX.
namespace document_files {

enum class OpenKind { kNative, kTeX, kWrongType };

// What the open command makes of a chosen file: by its extension in lower case, "zdm" a native
// document, "tex" a LaTeX one.
OpenKind OpenKindOf(std::u16string_view fileName);

// The name the save dialog proposes: none for a document without a file; the display name for
// a native save, else the display name up to its last '.' with the format's extension.
std::u16string ProposedName(bool pathKnown, std::u16string_view displayName, int format);

// The chosen path with the format's extension added unless the file's extension (compared
// exactly) already is one the format accepts: "zdm"; "html" or "htm"; "tex".
std::u16string WithFormatExtension(std::u16string_view path, int format);

}  // namespace document_files
