#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

class DeviceContext;
class MEObject;

// The radical sign of both roots: a polyline whose points are fractions of the radicand's
// height, drawn with two pen widths.
struct RadicalSign {
    // How far above the radicand's bottom the tick starts, and the sign's horizontal extent.
    int tickRise = 0;
    int signWidth = 0;

    // The last columns of a root put the caret after it.
    static constexpr int kRightZone = 3;

    // The sign over a radicand of the height.
    static RadicalSign ForRadicand(int radicandHeight);

    // The size of a root: the radicand, the room reserved left of the sign for a degree, and
    // how high that degree reaches above the sign's tick.
    struct Extent {
        int64_t width;
        int64_t ascent;
        int64_t descent;
        int64_t hitWidth;
    };
    Extent Around(const MEObject& radicand, int reserved, int degreeTop) const;
    // Where the radicand starts, right of the reserved room and the sign.
    int64_t RadicandLeft(int left, int reserved) const;

    // Where the sign goes in the element.
    struct Placement {
        int left;      // the element's left edge
        int reserved;  // room kept left of the sign for a degree
        int bottom;    // the element's bottom
        int right;     // the element's right edge, where the overbar ends
        int tickLevel;
        int barLevel;
    };

    // A short thick rising stroke, a thick descent to 2 pixels above the bottom, a thin ascent
    // to the overbar and the overbar, in the colour. The device context's pen is put back.
    void Draw(DeviceContext& dc, const Placement& at, COLORREF color) const;
};
