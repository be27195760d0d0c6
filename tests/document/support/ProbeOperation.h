#pragma once

#include "document/flow/EditorOperation.h"

namespace documenttest {

// An operation record of a chosen kind, for the paragraph's own share of undo.
class ProbeOperation : public EditorOperation {
public:
    explicit ProbeOperation(int kind) : kind_(kind) {}
    int GetKind() const override { return kind_; }

private:
    int kind_;
};

}  // namespace documenttest
