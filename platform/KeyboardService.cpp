/*
 * Keeps a plain pointer to the installed keyboard service and falls back to an English one built
 * on first use; whoever installs a service keeps ownership.
 */
#include "platform/KeyboardService.h"

namespace {

FixedKeyboardService& DefaultService() {
    static FixedKeyboardService service;
    return service;
}

KeyboardService* current = nullptr;

}  // namespace

bool KeyboardService::IsComplexScript() const {
    const int language = PrimaryLanguage();
    return language == kArabic || language == kHebrew || language == kThai;
}

KeyboardService& Keyboard() {
    return current ? *current : DefaultService();
}

void SetKeyboardService(KeyboardService* service) {
    current = service;
}
