#include "convert/HTMLConverter2.h"
#include "shell/EditorWnd.h"
#include "shell/MainWnd.h"

// The exports of the file menu, written by the run's converter on the save worker.

namespace {

constexpr int kTeXFormat = 2;

bool WriteExport(Editor::Layout& layout, CVFile& file, int format, const std::u16string& path,
                 const std::u16string& name) {
    HTMLConverter2* converter = InstalledConverter();
    if (!converter || format < kTeXFormat) return false;
    return converter->WriteTeX(layout, file, static_cast<uint8_t>(format), path, name);
}

}  // namespace

void MainWnd::ConnectConverters() {
    editor_->SetConverters(WriteExport, nullptr);
}

void MainWnd::SaveAsTeX(int) {
    SaveAs(1, kTeXFormat, 0);
}
