#pragma once

#include <optional>
#include <string>
#include <vector>

// The dialogs of the file commands: open, save and the LaTeX dialect of an export; the desktop's
// in the program, a script in tests.
class FileDialogService {
public:
    struct Request {
        bool forSaving = false;
        // Description and pattern pairs, each followed by '|' ("Documents (*.zdm)|*.zdm|"), the
        // list ended by one more '|'.
        std::u16string filter;
        std::u16string defaultName;
    };
    // The LaTeX dialect dialog: its title, its label and the dialects offered.
    struct DialectRequest {
        std::u16string title;
        std::u16string label;
        std::vector<std::u16string> dialects;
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
    // The index of the dialect chosen, or nothing when the dialog was cancelled.
    virtual std::optional<int> ChooseDialect(const DialectRequest& request) = 0;
};
