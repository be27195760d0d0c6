#pragma once

#include <QImage>
#include <memory>
#include <string_view>

#include "document/flow/Layout.h"
#include "platform/GdiTypes.h"
#include "shell/window/EditorWnd.h"

namespace editwndtest {

// The colour of the picture in the mixed document.
constexpr COLORREF kPictureColor = RGB(0, 128, 0);

// An editing window of 1000 x 800 pixels on the default page, with the default fonts.
struct WindowFixture {
    WindowFixture();
    // Fills the document from the printed form of the document tests (at "|" the caret) and lays
    // it out as the initialisation would.
    void Fill(std::string_view spec);
    // Text, a formula (a fraction), a picture (green, 40 x 30) and a table.
    void FillMixedDocument();
    void LayOut();
    // What the window shows, through its paint.
    QImage Shown();

    std::unique_ptr<EditorWnd> window;
};

QImage ToImage(const Bitmap& bitmap);

}  // namespace editwndtest
