#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceContext.h"

// A device context for geometry tests: metrics are simple functions of the font, and every call
// is written to a log as one line of text. Nothing is drawn.
//
// Metrics of a font with height h (lfHeight):
//   em = -h for h < 0, h * 4 / 5 for h > 0, 16 for h = 0
//   tmHeight = h for h > 0, else em + em / 4;  tmAscent = tmHeight * 4 / 5;
//   tmDescent = tmHeight - tmAscent;  tmInternalLeading = tmHeight - em
//   advance of every character = em / 2, one more when the weight is above 400, at least 1
//   (a surrogate pair is one character). Heights are clamped to +-2^20 first.
class RecordingDeviceContext : public DeviceContext {
public:
    // A surface of the given size in pixels, at 96 dots per inch.
    explicit RecordingDeviceContext(int width = 800, int height = 600);

    static TEXTMETRICW MetricsFor(const LOGFONTW& font);
    static int AdvanceFor(const LOGFONTW& font);

    // The lines logged so far, shared with the memory contexts made from this one.
    const std::vector<std::string>& Log() const { return *log_; }
    void ClearLog() { log_->clear(); }
    // The log lines that begin with the given call name, e.g. "TextOut".
    std::vector<std::string> Calls(const std::string& name) const;

    LOGFONTW SelectFont(const LOGFONTW& font) override;
    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    POINT MoveTo(int x, int y) override;
    int SelectClipRgn(const Region* region) override;
    BitmapPtr SelectBitmap(BitmapPtr bitmap) override;
    std::unique_ptr<DeviceContext> CreateCompatibleDC() override;

    int GetDeviceCaps(int index) const override;
    bool GetTextMetrics(TEXTMETRICW& metrics) override;
    SIZE GetTextExtentPoint32(std::u16string_view text) override;
    COLORREF GetPixel(int x, int y) override;

    // Logged as the face, the glyph ids and the advances: "GlyphRunOut(x,y,face 0,[g,..],[a,..])".
    bool GlyphRunOut(int x, int y, const GlyphRun& run) override;
    int DrawText(std::u16string_view text, RECT& rect, unsigned flags) override;
    bool LineTo(int x, int y) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override;
    bool Polygon(const POINT* points, int count) override;
    void FillRect(const RECT& rect, const Brush& brush) override;
    bool FillRgn(const Region& region, const Brush& brush) override;
    void InvertRect(const RECT& rect) override;
    COLORREF SetPixel(int x, int y, COLORREF color) override;
    bool BitBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc, int ySrc,
                uint32_t rop) override;
    bool StretchBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc,
                    int ySrc, int widthSrc, int heightSrc, uint32_t rop) override;
    bool TransparentBlt(int x, int y, int width, int height, DeviceContext* source, int xSrc,
                        int ySrc, int widthSrc, int heightSrc, COLORREF transparent) override;

    // What TECHNOLOGY answers, so that tests can stand in for a printer (DT_RASPRINTER).
    void SetTechnology(int technology) { technology_ = technology; }

    // How a context names itself in other contexts' log lines: "dc" or "mem<N>".
    const std::string& Name() const { return name_; }

protected:
    bool TextOutClipped(int x, int y, std::u16string_view text, const RECT* clipTo) override;

private:
    RecordingDeviceContext(std::shared_ptr<std::vector<std::string>> log, std::string name);
    void Record(std::string line);
    static std::string SourceName(DeviceContext* source);

    std::shared_ptr<std::vector<std::string>> log_;
    std::shared_ptr<int> memoryCount_;
    std::string name_;
    int width_;
    int height_;
    int technology_ = DT_RASDISPLAY;
};
