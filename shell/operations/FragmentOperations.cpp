#include "shell/operations/FragmentOperations.h"

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"

FragmentOperation::FragmentOperation() = default;
FragmentOperation::~FragmentOperation() = default;

void FragmentOperation::SetFragment(std::unique_ptr<Editor::Layout> fragment) {
    fragment_ = std::move(fragment);
}

SavingFragmentOperation::SavingFragmentOperation() = default;
SavingFragmentOperation::~SavingFragmentOperation() = default;
