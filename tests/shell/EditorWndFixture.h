#pragma once

#include <QImage>
#include <memory>
#include <string_view>

#include "document/Layout.h"
#include "platform/GdiTypes.h"
#include "shell/EditorWnd.h"
#include "support/ProbeObject.h"

namespace editwndtest {

// A picture's stand-in: an embedded object of the picture's type that draws a filled frame.
class DrawnProbe : public documenttest::ProbeObject {
public:
    DrawnProbe() : ProbeObject(Editor::kImageObject, 40, 30, 10) {}
    void Draw(DeviceContext* dc, int x, int y, int, int, int) override;
};

// An editing window of 1000 x 800 pixels on the default page, with the default fonts.
struct WindowFixture {
    WindowFixture();
    // Fills the document from the printed form of the document tests (at "|" the caret) and lays
    // it out as the initialisation would.
    void Fill(std::string_view spec);
    // Text, a formula (a fraction), a picture's stand-in and a table.
    void FillMixedDocument();
    void LayOut();
    // What the window shows, through its paint.
    QImage Shown();

    std::unique_ptr<EditorWnd> window;
};

QImage ToImage(const Bitmap& bitmap);

}  // namespace editwndtest
