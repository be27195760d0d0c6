#include "document/NotBuilt.h"
#include "document/Text.h"

// Paragraph block operations still to be built: lines and runs of the block layout and its
// incremental relayout.

namespace Editor {

int Text::Recalc(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Text::Recalc");
}

void Text::BeginStepRecalc() {
    NotBuilt("Text::BeginStepRecalc");
}

bool Text::StepRecalc(DeviceContext*, ExtObject**, int*) {
    NotBuilt("Text::StepRecalc");
}

int Text::SetRecalcEnabled(int) {
    NotBuilt("Text::SetRecalcEnabled");
}

void Text::RecalcAllWithObjects(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Text::RecalcAllWithObjects");
}

void Text::RecalcAll(DeviceContext*, int*, int*, int) {
    NotBuilt("Text::RecalcAll");
}

}  // namespace Editor
