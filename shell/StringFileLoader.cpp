/*
 * Loads the UI strings from the current program folder, keeping a failure's reason in error_.
 */
#include "shell/StringFileLoader.h"

int StringFileLoader::Load() {
    return strings_.Load(environment_.GetProgramFolder() + UiStrings::kFileName, &error_) ? 1 : 0;
}
