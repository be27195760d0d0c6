#include "formula/ElementLimits.h"

#include "formula/MEObject.h"

namespace ElementLimits {

int NestingDepth(const MEObject& element) {
    int depth = 0;
    for (const MEObject* p = element.GetParent(); p && depth <= kMaxNestingDepth;
         p = p->GetParent()) {
        ++depth;
    }
    return depth;
}

}  // namespace ElementLimits
