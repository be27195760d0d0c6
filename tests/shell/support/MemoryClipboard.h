#pragma once

#include "shell/window/ClipboardService.h"

namespace shelltest {

// A clipboard of the test's own: what is put on it stays in the forms the test holds.
class MemoryClipboard : public ClipboardService {
public:
    explicit MemoryClipboard(ClipboardForms* shared) : shared_(shared) {}
    bool Put(const ClipboardForms& forms) override {
        *shared_ = forms;
        return true;
    }
    bool Take(ClipboardForms* forms) override {
        *forms = *shared_;
        return true;
    }

private:
    ClipboardForms* shared_;
};

}  // namespace shelltest
