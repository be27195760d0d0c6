#pragma once

#include <optional>
#include <string>

// The open and save file dialogs of the file commands: the desktop's in the program, a script in
// tests.
class FileDialogService {
public:
    struct Request {
        bool forSaving = false;
        // Description and pattern pairs, each followed by '|' ("Documents (*.zdm)|*.zdm|"), the
        // list ended by one more '|'.
        std::u16string filter;
        std::u16string defaultName;
    };
    struct Choice {
        std::u16string path;
        // The chosen file's name as the dialog shows it.
        std::u16string fileName;
    };

    virtual ~FileDialogService() = default;
    // The chosen file, or nothing when the dialog was cancelled. A save dialog asks before an
    // existing file is chosen.
    virtual std::optional<Choice> Choose(const Request& request) = 0;
};
