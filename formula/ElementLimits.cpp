#include "formula/ElementLimits.h"

#include "formula/MECompound.h"
#include "formula/MEObject.h"
#include "formula/MESequence.h"

namespace ElementLimits {

namespace {

// The deepest row that holds elements below the element, which lies `level` levels below where
// the count started; a subtree that reaches past the cap is not walked further.
int DeepestFrom(const MEObject& element, int level) {
    if (level > kMaxNestingDepth) return level;
    int deepest = -1;
    if (const auto* row = dynamic_cast<const MESequence*>(&element)) {
        if (row->GetCount() > 0) deepest = level;
        for (int i = 0; i < row->GetCount() && deepest <= kMaxNestingDepth; ++i) {
            deepest = std::max(deepest, DeepestFrom(*row->GetAt(i), level + 1));
        }
    } else if (const auto* compound = dynamic_cast<const MECompound*>(&element)) {
        for (int i = 0; i < compound->StoredPartCount() && deepest <= kMaxNestingDepth; ++i) {
            deepest = std::max(deepest, DeepestFrom(*compound->StoredPart(i), level + 1));
        }
    }
    return deepest;
}

}  // namespace

int NestingDepth(const MEObject& element) {
    int depth = 0;
    for (const MEObject* p = element.GetParent(); p && depth <= kMaxNestingDepth;
         p = p->GetParent()) {
        ++depth;
    }
    return depth;
}

int DeepestHoldingRow(const MEObject& element) {
    return DeepestFrom(element, 0);
}

bool FitInRowAt(int rowDepth, std::span<const std::unique_ptr<MEObject>> elements) {
    for (const auto& element : elements) {
        if (element && rowDepth + 1 + DeepestHoldingRow(*element) >= kMaxNestingDepth) {
            return false;
        }
    }
    return true;
}

}  // namespace ElementLimits
