#pragma once

#include <memory>
#include <string_view>

#include "document/flow/EditorOperation.h"

// A new record, with its defaults, of the class whose journal keyword this is; null for a
// keyword no class has.
std::unique_ptr<EditorOperation> MakeOperationOfKeyword(std::string_view keyword);
