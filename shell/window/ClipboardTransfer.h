#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/operations/RecordedEdits.h"

class ClipboardService;

namespace Editor {
class Layout;
}

// What a pasted layout needs of the editing window before it is inserted.
class PasteHost {
public:
    virtual ~PasteHost() = default;

    // A layout made as the document's own: no parent, the window's notation, direction and
    // formula-language flags.
    virtual std::unique_ptr<Editor::Layout> MakeDocumentLayout() = 0;
    virtual int GetLayoutWidth() const = 0;
    virtual void GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const = 0;
    // Lays the layout out completely before it is inserted.
    virtual void RunInitialization(Editor::Layout& layout) = 0;
    // Where the session's temporary pictures are kept (those read from the clipboard and those
    // a copy's HTML refers to), and the next picture's name there.
    virtual std::u16string GetTempFilePrefix() const = 0;
    virtual std::u16string NextPictureName() = 0;
    // The banner of native records.
    virtual std::u16string GetVersionText() const = 0;
    // Runs a reading that may ask for pictures from the web; answers the addresses of those
    // that could not be attached. A window fetches them under its progress dialog.
    virtual std::vector<std::string> ReadWithWebPictures(const std::function<void()>& read) {
        read();
        return {};
    }
};

// Copy, cut, paste and delete between the document and the system clipboard. A copy offers the
// selection as the native record, as HTML and as plain text with formulas in TeX (the last two
// through the installed converter); a paste takes the best form offered (the native record, else
// HTML, else plain text, else a bitmap as a picture) and inserts it as one undoable edit.
class ClipboardTransfer {
public:
    ClipboardTransfer(ClipboardService& clipboard, PasteHost& host, RecordedEdits& edits,
                      int rightToLeft);

    void Copy();
    void Cut();
    void Delete();
    void Paste();
    // Fills the layout from the clipboard; it stays empty when nothing on it reads.
    void ReadClipboard(Editor::Layout& layout);

private:
    bool ReadNative(const std::vector<uint8_t>& bytes, Editor::Layout& layout);
    // Either form of HTML: the clipboard's, with its header and fragment markers, or a plain
    // document as programs on this desktop offer it.
    bool ReadHtml(const std::vector<uint8_t>& bytes, Editor::Layout& layout);
    bool ReadText(const std::u16string& text, Editor::Layout& layout);
    bool ReadPicture(const std::vector<uint8_t>& packedDib, Editor::Layout& layout);
    // The window's width and pages, and a layout pass.
    void FitToDocument(Editor::Layout& layout);
    // How the paste record keeps what was pasted.
    RecordedEdits::FragmentRecordForm RecordFormOf(const Editor::Layout& pasted) const;

    ClipboardService& clipboard_;
    PasteHost& host_;
    RecordedEdits& edits_;
    int rightToLeft_;
    // What the HTML read for the paste under way left out, told once the paste is done.
    std::vector<std::u16string> leftOut_;
};
