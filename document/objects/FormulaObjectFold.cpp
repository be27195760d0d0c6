/*
 * Works out in closed form how many lines a folded formula takes and which line a point falls on.
 */
#include "document/objects/FormulaObjectFold.h"

#include <algorithm>

#include "document/record/DocumentLimits.h"
#include "formula/interface/MEObject.h"

namespace Editor::FormulaFold {

int ExtraLines(int rootWidth, int lineWidth, int lineHeight) {
    if (lineWidth <= 0 || rootWidth <= 0) return 0;
    int lines = std::min(rootWidth / lineWidth, kMaxFormulaExtraLines);
    if (lineHeight > 0)
        lines = std::min(lines, std::max(MEObject::kMaxCoordinate / lineHeight - 1, 0));
    return lines;
}

int64_t StepsDown(int64_t value, int64_t limit, int64_t step) {
    if (step <= 0 || value <= limit) return 0;
    // Rounds up: value 250, limit 100 and step 100 give (150 + 99) / 100 = 2 steps, down to 50.
    return (value - limit + step - 1) / step;
}

int ClampCoordinate(int64_t value) {
    constexpr int64_t kReach = int64_t{MEObject::kMaxCoordinate} * 4;
    return static_cast<int>(std::clamp(value, -kReach, kReach));
}

}  // namespace Editor::FormulaFold
