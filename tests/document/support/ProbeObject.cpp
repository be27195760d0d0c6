#include "ProbeObject.h"

namespace documenttest {

ProbeObject::ProbeObject(int type, int width, int ascent, int descent) : type_(type) {
    width_ = width;
    ascent_ = ascent;
    descent_ = descent;
}

void ProbeObject::Recalc(DeviceContext*, int, int) {}

void ProbeObject::Draw(DeviceContext*, int x, int y, int, int, int) {
    x_ = x;
    y_ = y;
}

std::unique_ptr<Editor::ExtObject> ProbeObject::Clone(Editor::Layout*) const {
    auto copy = std::make_unique<ProbeObject>(type_);
    copy->CopyBaseFrom(*this);
    return copy;
}

int ProbeObject::RenderToPicture(const std::u16string&, int, int, int, double) {
    return 0;
}

void ProbeObject::ResizeTo(DeviceContext*, int, int) {}

}  // namespace documenttest
