/*
 * Connects the file menu's exports to the installed converter. The menu commands save with a
 * format number, and the function given to the editing window chooses between HTML and TeX by such
 * a number, failing when no converter is installed.
 */
#include "convert/HTMLConverter2.h"
#include "shell/EditorWnd.h"
#include "shell/MainWnd.h"

// The exports of the file menu, written by the run's converter on the save worker.

namespace {

constexpr int kHtmlFormat = 1;
constexpr int kTeXFormat = 2;

bool WriteExport(Editor::Layout& layout, CVFile& file, int format, const std::u16string& path,
                 const std::u16string& name) {
    HTMLConverter2* converter = InstalledConverter();
    if (!converter) return false;
    if (format == kHtmlFormat) return converter->WriteHTML(&layout, file, path, name, false);
    // Numbers from 2 up count as TeX and go on to the converter as a byte; 0 and negative numbers
    // write nothing and fail.
    if (format < kTeXFormat) return false;
    return converter->WriteTeX(layout, file, static_cast<uint8_t>(format), path, name);
}

}  // namespace

void MainWnd::ConnectConverters() {
    editor_->SetConverters(WriteExport, nullptr);
}

void MainWnd::SaveAsTeX(int) {
    SaveAs(1, kTeXFormat, 0);
}

void MainWnd::SaveAsHTML(int) {
    SaveAs(1, kHtmlFormat, 0);
}
