#pragma once

#include "shell/ClipboardService.h"

// The clipboard of the desktop through QClipboard: the private formats under their own names,
// HTML and plain text under their MIME types, bitmaps as images.
class QtClipboardService : public ClipboardService {
public:
    bool Put(const ClipboardForms& forms) override;
    bool Take(ClipboardForms* forms) override;
};
