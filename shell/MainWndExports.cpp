#include "convert/HTMLConverter2.h"
#include "platform/CVFile.h"
#include "shell/EditorWnd.h"
#include "shell/MainWnd.h"

// The exports of the file menu, written by the run's converter on the save worker.

namespace {

constexpr int kHtmlFormat = 1;
constexpr int kTeXFormat = 2;

// The target of a writer that does not answer for its writes: every write is passed on and a
// short one remembered, so that a full disk is reported as the failure it is.
class WriteCheckedFile : public CVFile {
public:
    explicit WriteCheckedFile(CVFile& target) : target_(target) {}

    bool Failed() const { return failed_; }

    int Close() override { return target_.Close(); }
    int IsEof() override { return target_.IsEof(); }
    int64_t Tell() override { return target_.Tell(); }
    int SeekBy(int64_t offset) override { return target_.SeekBy(offset); }
    int SeekTo(int64_t position) override { return target_.SeekTo(position); }
    int64_t Read(void* buffer, int64_t count) override { return target_.Read(buffer, count); }
    int64_t Write(const void* buffer, int64_t count) override {
        const int64_t written = target_.Write(buffer, count);
        if (written != count) failed_ = true;
        return written;
    }
    int TruncateHere() override { return target_.TruncateHere(); }
    int64_t Length() override { return target_.Length(); }

private:
    CVFile& target_;
    bool failed_ = false;
};

bool WriteExport(Editor::Layout& layout, CVFile& file, int format, const std::u16string& path,
                 const std::u16string& name) {
    HTMLConverter2* converter = InstalledConverter();
    if (!converter) return false;
    if (format == kHtmlFormat) {
        WriteCheckedFile checked(file);
        converter->WriteHTML(&layout, checked, path, name, false);
        return !checked.Failed() && checked.Length() > 0;
    }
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
