#include "shell/window/ClipboardTransfer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/record/DocumentLimits.h"
#include "pictures/ImageObject.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/MulDiv.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Utf16.h"
#include "shell/config/AppEnvironment.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/ReadOmissionsNotice.h"

namespace {

constexpr int kFormatVersion = 14;
// How a picture of pasted HTML that could not be attached is named in the paste's one notice.
constexpr char16_t kPictureNotFetched[] = u"a picture that could not be attached: ";
// Text from other programs comes in Arial 12 pt with formulas in Times New Roman 19 pt, at the
// screen's 96 pixels per inch.
constexpr int kScreenDpi = 96;
constexpr COLORREF kPastedTextColor = 0x800000;
constexpr COLORREF kPastedFormulaColor = 0xFF0000;

void ResetWithPastedFonts(Editor::Layout& layout) {
    const LOGFONTW text = MakeLogFont(u"Arial", -MulDiv(12, kScreenDpi, 72));
    const LOGFONTW formula = MakeLogFont(u"Times New Roman", -MulDiv(19, kScreenDpi, 72));
    layout.Reset(&text, kPastedTextColor, &formula, kPastedFormulaColor);
}

// UTF-16 units, low byte first, up to the first zero unit.
std::u16string TextOfUnits(const std::vector<uint8_t>& bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

// The lines of a text as paragraphs: each line end of any program's kind (LF, CR LF, CR) a
// paragraph end.
std::u16string ParagraphsOfLines(std::u16string_view text) {
    std::u16string paragraphs;
    paragraphs.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        paragraphs += text[i] == u'\n' ? Editor::kParagraphEnd : text[i];
    }
    return paragraphs;
}

}  // namespace

ClipboardTransfer::ClipboardTransfer(ClipboardService& clipboard, PasteHost& host,
                                     RecordedEdits& edits, int rightToLeft)
    : clipboard_(clipboard), host_(host), edits_(edits), rightToLeft_(rightToLeft) {}

void ClipboardTransfer::Copy() {
    std::unique_ptr<Editor::Layout> selection = host_.MakeDocumentLayout();
    edits_.CopySelectionTo(*selection);
    MemoryStream stream;
    RecordWriter writer(stream);
    ClipboardForms forms;
    if (selection->Save(writer, host_.GetVersionText(), kFormatVersion, nullptr, 1)) {
        forms.native = stream.TakeData();
    }
    if (HTMLConverter2* converter = InstalledConverter()) {
        // The pictures of the HTML are drawn among the session's temporary pictures and carried
        // in the HTML itself, as those are cleared at the session's end.
        converter->SetClipboardPicturePrefix(host_.GetTempFilePrefix());
        MemoryStream html;
        converter->WriteHTML(selection.get(), html, std::u16string(), std::u16string(), true);
        if (html.Length() > 0) forms.html = html.TakeData();
        MemoryStream text;
        converter->WriteText(*selection, text);
        forms.text = TextOfUnits(text.Data());
    }
    clipboard_.Put(forms);
}

void ClipboardTransfer::Cut() {
    Copy();
    edits_.DeleteSelection();
}

void ClipboardTransfer::Delete() {
    edits_.DeleteSelection();
}

void ClipboardTransfer::Paste() {
    std::unique_ptr<Editor::Layout> pasted = host_.MakeDocumentLayout();
    leftOut_.clear();
    ReadClipboard(*pasted);
    Editor::FragmentInsertParams params;
    params.deleteBlockSelection = 1;
    params.formulaInsertFlag = rightToLeft_ ? 0 : 1;
    params.conversionFlag = 1;
    const RecordedEdits::FragmentRecordForm form = RecordFormOf(*pasted);
    edits_.InsertFragment(std::move(pasted), form, params, true);
    NoticeReadOmissions(std::exchange(leftOut_, {}));
}

RecordedEdits::FragmentRecordForm ClipboardTransfer::RecordFormOf(
    const Editor::Layout& pasted) const {
    // As a journal replay of this session reads a paste record back, but not laid out: the
    // document lays out what a redo inserts.
    RecordedEdits::FragmentRecordForm form;
    form.formatVersion = AppEnvironment::GetFormatVersion();
    form.context.notation = pasted.GetNotation();
    form.context.tempPrefix = host_.GetTempFilePrefix();
    form.context.pageWidth = host_.GetLayoutWidth();
    host_.GetPageMetrics(&form.context.pageHeight, &form.context.pageGap, &form.context.topMargin,
                         &form.context.bottomMargin);
    return form;
}

void ClipboardTransfer::ReadClipboard(Editor::Layout& layout) {
    ClipboardForms forms;
    if (!clipboard_.Take(&forms)) return;
    if (forms.native) {
        const bool read = ReadNative(*forms.native, layout);
        if (forms.layoutMarker) {
            int pageHeight = 0, pageGap = 0, top = 0, bottom = 0;
            host_.GetPageMetrics(&pageHeight, &pageGap, &top, &bottom);
            layout.SetPageMetrics(pageHeight, pageGap, top, bottom);
            host_.RunInitialization(layout);
        }
        if (read) return;
    }
    if ((forms.html && ReadHtml(*forms.html, layout)) ||
        (forms.text && ReadText(*forms.text, layout)) ||
        (forms.packedDib && ReadPicture(*forms.packedDib, layout))) {
        FitToDocument(layout);
    }
}

bool ClipboardTransfer::ReadNative(const std::vector<uint8_t>& bytes, Editor::Layout& layout) {
    MemoryStream stream(bytes.data(), bytes.size());
    RecordReader reader(stream);
    int headerFlag = 0;
    if (layout.Load(reader, host_.GetTempFilePrefix(), &headerFlag, kFormatVersion, nullptr)) {
        return true;
    }
    layout.Clear();
    return false;
}

bool ClipboardTransfer::ReadHtml(const std::vector<uint8_t>& bytes, Editor::Layout& layout) {
    HTMLConverter2* converter = InstalledConverter();
    if (!converter) return false;
    MemoryStream units;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // Some programs offer HTML as UTF-16 with its byte-order mark.
        units.Write(bytes.data() + 2, static_cast<int64_t>(bytes.size() - 2));
    } else {
        HTMLConverter2::DecodeUTF8(bytes.data(), static_cast<int64_t>(bytes.size()), units);
    }
    ResetWithPastedFonts(layout);
    // Pictures the HTML names are kept among the session's temporary pictures.
    converter->SetClipboardPicturePrefix(host_.GetTempFilePrefix());
    bool read = false;
    const std::vector<std::string> missing =
        host_.ReadWithWebPictures([&] { read = converter->ReadHTML(units, layout, true) != 0; });
    if (read) {
        leftOut_ = converter->ReadOmissions();
        for (const std::string& address : missing) {
            leftOut_.push_back(kPictureNotFetched + Utf8ToUtf16(address));
        }
        return true;
    }
    layout.Clear();
    return false;
}

bool ClipboardTransfer::ReadText(const std::u16string& text, Editor::Layout& layout) {
    // The text ends at its first zero unit; what a paragraph block cannot hold is left out.
    const std::u16string paragraphs = ParagraphsOfLines(text.substr(0, text.find(u'\0')));
    const size_t end = std::min<size_t>(paragraphs.size(), Editor::kMaxSymbols - 1);
    ResetWithPastedFonts(layout);
    auto* paragraph = dynamic_cast<Editor::Text*>(layout.GetElement(0));
    if (!paragraph) return false;
    const std::vector<int> levels(end, 0);
    int count = static_cast<int>(end);
    paragraph->InsertSymbols(0, paragraphs.data(), levels.data(), &count, 1, 1);
    layout.SetCaretToStart();
    return true;
}

bool ClipboardTransfer::ReadPicture(const std::vector<uint8_t>& packedDib, Editor::Layout& layout) {
    auto picture =
        std::make_unique<Editor::ImageObject>(host_.GetTempFilePrefix(), host_.NextPictureName());
    MemoryStream stream(packedDib.data(), packedDib.size());
    if (!picture->AttachPackedDib(stream)) return false;
    ResetWithPastedFonts(layout);
    layout.InsertObject(std::move(picture), nullptr);
    return true;
}

void ClipboardTransfer::FitToDocument(Editor::Layout& layout) {
    layout.SetWidth(host_.GetLayoutWidth(), 1);
    int pageHeight = 0, pageGap = 0, top = 0, bottom = 0;
    host_.GetPageMetrics(&pageHeight, &pageGap, &top, &bottom);
    layout.SetPageMetrics(pageHeight, pageGap, top, bottom);
    host_.RunInitialization(layout);
}
