#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialogs/FileDialogService.h"

namespace shelltest {

// File dialogs that answer with the paths queued, in order, and cancel once none is left. The
// name the dialog gives back is the path's last element.
class ScriptedFileDialogs : public FileDialogService {
public:
    std::optional<Choice> Choose(const Request& request) override {
        requests.push_back(request);
        if (answers.empty()) return std::nullopt;
        const std::u16string path = answers.front();
        answers.pop_front();
        const size_t slash = path.rfind(u'/');
        return Choice{path, slash == std::u16string::npos ? path : path.substr(slash + 1)};
    }

    std::optional<int> ChooseDialect(const DialectRequest& request) override {
        dialectRequests.push_back(request);
        return dialect;
    }

    std::deque<std::u16string> answers;
    // The dialect every dialect dialog answers with; nothing cancels it.
    std::optional<int> dialect = 0;
    std::vector<DialectRequest> dialectRequests;
    std::vector<Request> requests;
};

}  // namespace shelltest
