#include "formula/interface/ElementLimits.h"

#include "formula/interface/ElementType.h"
#include "formula/interface/MEObject.h"

namespace ElementLimits {

namespace {

// The deepest row that holds elements below the element, which lies `level` levels below where
// the count started; a subtree that reaches past the cap is not walked further.
int DeepestFrom(const MEObject& element, int level) {
    if (level > kMaxNestingDepth) return level;
    const int count = element.GetChildCount();
    int deepest = element.GetType() == ElementType::kSequence && count > 0 ? level : -1;
    for (int i = 0; i < count && deepest <= kMaxNestingDepth; ++i) {
        deepest = std::max(deepest, DeepestFrom(*element.GetChild(i), level + 1));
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
