#pragma once

#include <memory>

#include "document/ExtObject.h"

namespace documenttest {

// An embedded object without a caret, of a chosen type code and size, for tests of the
// paragraph's object handling.
class ProbeObject : public Editor::InertExtObject {
public:
    explicit ProbeObject(int type = Editor::kImageObject, int width = 20, int ascent = 15,
                         int descent = 5);

    int GetType() const override { return type_; }
    int IsResizable() const override { return 1; }
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    void Draw(DeviceContext* dc, int x, int y, int active, int drawValueA, int drawValueB) override;
    std::unique_ptr<Editor::ExtObject> Clone(Editor::Layout* owner) const override;
    int RenderToPicture(const std::u16string& path, int x, int y, int format,
                        double scale) override;
    void ResizeTo(DeviceContext* dc, int x, int y) override;

private:
    int type_;
};

}  // namespace documenttest
