/*
 * Turns device context calls into lines of text and answers measurements by arithmetic on the
 * selected font. State setters log the request and then hand it to the base class, while most
 * drawing calls only log and report success. Memory contexts append to the same log as the context
 * they came from, so lines from several surfaces keep their calling order. Text measurement and
 * capability queries leave no line of their own.
 */
#include "platform/RecordingDeviceContext.h"

#include <algorithm>
#include <cstdio>

#include "platform/LogFont.h"
#include "platform/Utf16.h"

namespace {

// A COLORREF keeps red in its lowest byte, so pure red prints as 0000FF. The mask drops the top
// byte and keeps the text at six digits.
std::string Hex(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", c & 0xFFFFFFu);
    return buf;
}

// Codes without a name here print as their low 24 bits in hex.
std::string Rop(uint32_t rop) {
    switch (rop) {
        case SRCCOPY: return "SRCCOPY";
        case SRCAND: return "SRCAND";
        case SRCPAINT: return "SRCPAINT";
        case SRCINVERT: return "SRCINVERT";
        case NOTSRCCOPY: return "NOTSRCCOPY";
        case DSTINVERT: return "DSTINVERT";
        case BLACKNESS: return "BLACKNESS";
        case WHITENESS: return "WHITENESS";
        default: return Hex(rop);
    }
}

// An empty list gives an empty string; {1, -2} gives "1,-2".
std::string Ints(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        if (!s.empty()) s += ',';
        s += std::to_string(v);
    }
    return s;
}

std::string Quoted(std::u16string_view text) {
    std::string s(1, '"');
    s += Utf16ToUtf8(text);
    s += '"';
    return s;
}

std::string RectText(const RECT& r) { return Ints({r.left, r.top, r.right, r.bottom}); }

// The color of a null brush has no effect, so it is left out of the line.
std::string BrushText(const Brush& b) { return b.style == BS_NULL ? "null" : Hex(b.color); }

}  // namespace

// The root context creates the log and the counter that all contexts derived from it share. Record
// compares the name with "dc" to decide on a prefix, so the two must stay in step.
RecordingDeviceContext::RecordingDeviceContext(int width, int height)
    : log_(std::make_shared<std::vector<std::string>>()),
      memoryCount_(std::make_shared<int>(0)),
      name_("dc"),
      width_(width),
      height_(height) {}

// A memory context starts as one pixel by one, like a GDI memory DC before a bitmap is selected.
// The counter stays null here; CreateCompatibleDC sets it before handing the context out.
RecordingDeviceContext::RecordingDeviceContext(std::shared_ptr<std::vector<std::string>> log,
                                               std::string name)
    : log_(std::move(log)), name_(std::move(name)), width_(1), height_(1) {}

namespace {

// Heights beyond what any font can have are clamped, so that no arithmetic overflows.
int ClampedHeight(const LOGFONTW& font) {
    // At this limit h * 4 is 4194304, well within an int, and negating the lowest height cannot
    // overflow either.
    constexpr int kLimit = 1 << 20;
    return std::clamp(font.lfHeight, -kLimit, kLimit);
}

}  // namespace

TEXTMETRICW RecordingDeviceContext::MetricsFor(const LOGFONTW& font) {
    const int h = ClampedHeight(font);
    // AdvanceFor repeats this formula, so both must change together. Heights -16, 20 and 0 all
    // give an em of 16, and then a tmHeight of 20, ascent 16, descent 4 and internal leading 4.
    const int em = h < 0 ? -h : (h > 0 ? h * 4 / 5 : 16);
    TEXTMETRICW tm;
    tm.tmHeight = h > 0 ? h : em + em / 4;
    tm.tmAscent = tm.tmHeight * 4 / 5;
    // Taking the remainder keeps ascent plus descent equal to the height despite truncation: 21
    // splits into 16 and 5.
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = tm.tmHeight - em;
    tm.tmExternalLeading = 0;
    // Average and maximum are equal because every character has the same advance.
    tm.tmAveCharWidth = AdvanceFor(font);
    tm.tmMaxCharWidth = AdvanceFor(font);
    tm.tmWeight = font.lfWeight <= 0 ? FW_NORMAL : font.lfWeight;
    tm.tmItalic = font.lfItalic;
    tm.tmCharSet = font.lfCharSet;
    return tm;
}

int RecordingDeviceContext::AdvanceFor(const LOGFONTW& font) {
    const int h = ClampedHeight(font);
    const int em = h < 0 ? -h : (h > 0 ? h * 4 / 5 : 16);
    // Height -16 gives 8, or 9 at weight 700. Height -1 would give 0 at normal weight, which the
    // lower bound raises to 1.
    return std::max(1, em / 2 + (font.lfWeight > FW_NORMAL ? 1 : 0));
}

std::vector<std::string> RecordingDeviceContext::Calls(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& line : *log_) {
        // The parenthesis makes the match cover the whole name, so "Text" does not find
        // "TextOut(". Lines of a memory context begin with its prefix and are found only by a name
        // such as "mem1:BitBlt".
        if (line.compare(0, name.size() + 1, name + "(") == 0) out.push_back(line);
    }
    return out;
}

void RecordingDeviceContext::Record(std::string line) {
    // Root lines stay bare; those of other contexts become, for example, "mem1:LineTo(3,4)".
    if (name_ != "dc") line = name_ + ":" + line;
    log_->push_back(std::move(line));
}

// A null source makes the cast yield null as well, so the second line tells it apart from a
// context of another class.
std::string RecordingDeviceContext::SourceName(DeviceContext* source) {
    if (auto* rec = dynamic_cast<RecordingDeviceContext*>(source)) return rec->Name();
    return source ? "other" : "null";
}

LOGFONTW RecordingDeviceContext::SelectFont(const LOGFONTW& font) {
    Record("SelectFont(" + Utf16ToUtf8(FaceName(font)) + "," +
           Ints({font.lfHeight, font.lfWeight, font.lfItalic, font.lfCharSet}) + ")");
    return DeviceContext::SelectFont(font);
}

Pen RecordingDeviceContext::SelectPen(const Pen& pen) {
    Record("SelectPen(" + Ints({pen.style, pen.width}) + "," + Hex(pen.color) + ")");
    return DeviceContext::SelectPen(pen);
}

Brush RecordingDeviceContext::SelectBrush(const Brush& brush) {
    Record("SelectBrush(" + BrushText(brush) + ")");
    return DeviceContext::SelectBrush(brush);
}

COLORREF RecordingDeviceContext::SetTextColor(COLORREF color) {
    Record("SetTextColor(" + Hex(color) + ")");
    return DeviceContext::SetTextColor(color);
}

COLORREF RecordingDeviceContext::SetBkColor(COLORREF color) {
    Record("SetBkColor(" + Hex(color) + ")");
    return DeviceContext::SetBkColor(color);
}

int RecordingDeviceContext::SetBkMode(int mode) {
    // Any mode other than TRANSPARENT is logged as OPAQUE.
    Record(std::string("SetBkMode(") + (mode == TRANSPARENT ? "TRANSPARENT" : "OPAQUE") + ")");
    return DeviceContext::SetBkMode(mode);
}

POINT RecordingDeviceContext::MoveTo(int x, int y) {
    Record("MoveTo(" + Ints({x, y}) + ")");
    return DeviceContext::MoveTo(x, y);
}

int RecordingDeviceContext::SelectClipRgn(const Region* region) {
    // Only the bounding box is logged, so regions of different shape with the same box give the
    // same line. A null region, which removes the clipping in GDI, is logged as "null".
    Record("SelectClipRgn(" + (region ? RectText(region->BoundingBox()) : "null") + ")");
    return DeviceContext::SelectClipRgn(region);
}

BitmapPtr RecordingDeviceContext::SelectBitmap(BitmapPtr bitmap) {
    // A null bitmap is passed on without a line and leaves the size as it was.
    if (bitmap) Record("SelectBitmap(" + Ints({bitmap->Width(), bitmap->Height()}) + ")");
    // The pointer is not moved from, because the size is read from it below.
    BitmapPtr previous = DeviceContext::SelectBitmap(bitmap);
    if (bitmap) {
        width_ = bitmap->Width();
        height_ = bitmap->Height();
    }
    return previous;
}

std::unique_ptr<DeviceContext> RecordingDeviceContext::CreateCompatibleDC() {
    // The increment comes first, so the first context is mem1. Since the counter is shared, a
    // context made from mem1 gets the next free number and no name repeats within one log.
    const std::string name = "mem" + std::to_string(++*memoryCount_);
    Record("CreateCompatibleDC(" + name + ")");
    auto dc = std::unique_ptr<RecordingDeviceContext>(new RecordingDeviceContext(log_, name));
    // Without this, the new context would dereference a null counter when asked for a memory
    // context of its own.
    dc->memoryCount_ = memoryCount_;
    return dc;
}

int RecordingDeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
        case TECHNOLOGY:
            return technology_;
        case HORZRES:
        case PHYSICALWIDTH:
            return width_;
        case VERTRES:
        case PHYSICALHEIGHT:
            return height_;
        case HORZSIZE:
            // Pixels to millimeters at 96 dots per inch: 25.4 / 96 is 254 / 960. Multiplying first
            // keeps the precision; 800 pixels give 211 after truncation.
            return width_ * 254 / 960;
        case VERTSIZE:
            return height_ * 254 / 960;
        default:
            return DeviceContext::GetDeviceCaps(index);
    }
}

bool RecordingDeviceContext::GetTextMetrics(TEXTMETRICW& metrics) {
    metrics = MetricsFor(font_);
    return true;
}

SIZE RecordingDeviceContext::GetTextExtentPoint32(std::u16string_view text) {
    int characters = 0;
    // NextCodePoint moves i past one or two units, which is why the loop header advances only the
    // character count.
    for (size_t i = 0; i < text.size(); ++characters) NextCodePoint(text, i);
    const TEXTMETRICW tm = MetricsFor(font_);
    return SIZE{characters * AdvanceFor(font_), tm.tmHeight};
}

COLORREF RecordingDeviceContext::GetPixel(int x, int y) {
    Record("GetPixel(" + Ints({x, y}) + ")");
    // There is no pixel store to read, so the answer is GDI's failure value.
    return CLR_INVALID;
}

bool RecordingDeviceContext::TextOutClipped(int x, int y, std::u16string_view text,
                                            const RECT* clipTo) {
    // The clip part appears only when a rectangle is given: TextOut(5,7,"Hi",clip 0,0,40,20).
    Record("TextOut(" + Ints({x, y}) + "," + Quoted(text) +
           (clipTo ? ",clip " + RectText(*clipTo) : std::string()) + ")");
    return true;
}

bool RecordingDeviceContext::GlyphRunOut(int x, int y, const GlyphRun& run) {
    std::string glyphs;
    std::string advances;
    // An empty run is still logged, with "[],[]" for its lists.
    for (int i = 0; i < run.count; ++i) {
        const char* comma = i ? "," : "";
        glyphs += comma + std::to_string(run.glyphs[i]);
        advances += comma + std::to_string(run.advances[i]);
    }
    Record("GlyphRunOut(" + Ints({x, y}) + ",face " + std::to_string(run.face) + ",[" + glyphs +
           "],[" + advances + "])");
    return true;
}

int RecordingDeviceContext::DrawText(std::u16string_view text, RECT& rect, unsigned flags) {
    // The rectangle is logged before DT_CALCRECT can change it, so the line shows the caller's
    // input.
    Record("DrawText(" + Quoted(text) + "," + RectText(rect) + "," + Hex(flags) + ")");
    // The text is measured as a single line, whatever the flags say about wrapping. For two
    // characters at height -16 the extent is 16 by 20, so a left edge of 10 gives a right edge of
    // 26.
    const SIZE extent = GetTextExtentPoint32(text);
    if (flags & DT_CALCRECT) {
        rect.right = rect.left + extent.cx;
        rect.bottom = rect.top + extent.cy;
    }
    return extent.cy;
}

bool RecordingDeviceContext::LineTo(int x, int y) {
    Record("LineTo(" + Ints({x, y}) + ")");
    // The override does not call the base class, so it must move the current position itself.
    position_ = POINT{x, y};
    return true;
}

bool RecordingDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    Record("Rectangle(" + Ints({left, top, right, bottom}) + ")");
    return true;
}

bool RecordingDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    Record("Ellipse(" + Ints({left, top, right, bottom}) + ")");
    return true;
}

bool RecordingDeviceContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart,
                                 int xEnd, int yEnd) {
    Record("Arc(" + Ints({left, top, right, bottom, xStart, yStart, xEnd, yEnd}) + ")");
    return true;
}

bool RecordingDeviceContext::Polygon(const POINT* points, int count) {
    std::string s = "Polygon(";
    for (int i = 0; i < count; ++i) {
        if (i) s += ';';
        s += Ints({points[i].x, points[i].y});
    }
    Record(s + ")");
    // The call is logged even when too few points make it report failure.
    return points && count >= 2;
}

void RecordingDeviceContext::FillRect(const RECT& rect, const Brush& brush) {
    Record("FillRect(" + RectText(rect) + "," + BrushText(brush) + ")");
}

bool RecordingDeviceContext::FillRgn(const Region& region, const Brush& brush) {
    Record("FillRgn(" + RectText(region.BoundingBox()) + "," + BrushText(brush) + ")");
    return true;
}

void RecordingDeviceContext::InvertRect(const RECT& rect) {
    Record("InvertRect(" + RectText(rect) + ")");
}

COLORREF RecordingDeviceContext::SetPixel(int x, int y, COLORREF color) {
    Record("SetPixel(" + Ints({x, y}) + "," + Hex(color) + ")");
    // Returns the color as a device able to show it exactly would, without its top byte.
    return color & 0x00FFFFFF;
}

bool RecordingDeviceContext::BitBlt(int x, int y, int width, int height, DeviceContext* source,
                                    int xSrc, int ySrc, uint32_t rop) {
    // Destination, source name, source origin and operation, in that order:
    // BitBlt(0,0,8,8,mem1,0,0,SRCCOPY).
    Record("BitBlt(" + Ints({x, y, width, height}) + "," + SourceName(source) + "," +
           Ints({xSrc, ySrc}) + "," + Rop(rop) + ")");
    return true;
}

bool RecordingDeviceContext::StretchBlt(int x, int y, int width, int height,
                                        DeviceContext* source, int xSrc, int ySrc, int widthSrc,
                                        int heightSrc, uint32_t rop) {
    Record("StretchBlt(" + Ints({x, y, width, height}) + "," + SourceName(source) + "," +
           Ints({xSrc, ySrc, widthSrc, heightSrc}) + "," + Rop(rop) + ")");
    return true;
}

bool RecordingDeviceContext::TransparentBlt(int x, int y, int width, int height,
                                            DeviceContext* source, int xSrc, int ySrc,
                                            int widthSrc, int heightSrc, COLORREF transparent) {
    // The last field is the color to leave out, in place of the raster operation of StretchBlt.
    Record("TransparentBlt(" + Ints({x, y, width, height}) + "," + SourceName(source) + "," +
           Ints({xSrc, ySrc, widthSrc, heightSrc}) + "," + Hex(transparent) + ")");
    return true;
}
