#pragma once

#include <QByteArray>

#include "shell/window/ClipboardService.h"

// The HTML document inside the clipboard's HTML form (from its header's StartHTML to its EndHTML)
// with a UTF-8 charset declaration in front, as programs on this desktop take text/html; bytes
// without a sound header stay as they are.
QByteArray PlainHtmlDocument(const QByteArray& clipboardHtml);

// The clipboard of the desktop through QClipboard: the private formats under their own names,
// HTML and plain text under their MIME types, bitmaps as images.
class QtClipboardService : public ClipboardService {
public:
    bool Put(const ClipboardForms& forms) override;
    bool Take(ClipboardForms* forms) override;
};
