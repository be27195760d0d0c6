/*
 * Builds an editing window with a known size, page setup and fonts, fills it with test documents
 * and turns what it draws into images. A fill replaces the whole document and then refreshes the
 * page geometry; LayOut recalculates the text from the margins, page offset and scroll position
 * the window has at that moment, so it has to follow a change to any of them.
 */
#include "EditorWndFixture.h"

#include <QPixmap>

#include "pictures/ImageObject.h"
#include "platform/DeviceContext.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"

namespace editwndtest {

WindowFixture::WindowFixture() : window(std::make_unique<EditorWnd>(EditorWndLanguage{})) {
    window->resize(1000, 800);
    window->SetPageSetup(0, 0, RECT{});
    window->SetDefaultFonts(u"Arial", 12, u"Times New Roman", 19);
}

void WindowFixture::Fill(std::string_view spec) {
    Editor::Layout& layout = window->GetLayout();
    layout.Clear();
    documenttest::FillLayout(layout, spec);
    layout.Normalize();
    window->UpdatePageGeometry(1);
}

void WindowFixture::FillMixedDocument() {
    Fill(
        "\"A line of text, a fraction |, a picture  and more text.\xC2\xB6Second paragraph.\" "
        "T2x2[\"a\"/\"bc\"/\"d\"/\"e\"] \"The end.\"");
    Editor::Layout& layout = window->GetLayout();
    layout.InsertObjectPlain(documenttest::TypedFormula("<I:1>x<D>2", -25));
    // Twelve steps are the length of ", a picture ", so the picture lands between the two spaces
    // left for it.
    for (int i = 0; i < 12; ++i) layout.MoveCaretRight(0, 0, 0);
    auto picture = std::make_unique<Editor::ImageObject>(u"", u"1");
    picture->CopyBitmapFrom(Bitmap(40, 30, kPictureColor));
    layout.InsertObjectPlain(std::move(picture));
    layout.MoveToStart(1);
}

void WindowFixture::LayOut() {
    const PageGeometry& g = window->GetPageGeometry();
    // With a top margin of 76 and a scroll position of -10 the text starts at y = 86.
    window->GetLayout().RecalcAllWithObjects(window->GetMemoryDC(),
                                             window->GetPageOffsetX() + g.marginLeftPx,
                                             g.marginTopPx - window->GetScrollY(), 0);
}

QImage WindowFixture::Shown() {
    return window->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ToImage(const Bitmap& bitmap) {
    // This QImage only borrows the bitmap's pixels; copy() gives the result its own, so it can
    // outlive the bitmap.
    return QImage(bitmap.Data(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                  QImage::Format_RGB32)
        .copy();
}

}  // namespace editwndtest
