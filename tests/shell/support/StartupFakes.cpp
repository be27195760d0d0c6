/*
 * Logs the calls start-up makes, in order of arrival, and returns the results the test set
 * beforehand.
 */
#include "support/StartupFakes.h"

#include "platform/Utf16.h"

namespace shelltest {

bool FakeWindow::CreateMainWindow() {
    calls.push_back("create");
    return createResult;
}

int FakeWindow::OpenFile(const std::u16string& path, const std::u16string& displayName) {
    calls.push_back("open " + Utf16ToUtf8(path) + " as " + Utf16ToUtf8(displayName));
    return openResult;
}

}  // namespace shelltest
