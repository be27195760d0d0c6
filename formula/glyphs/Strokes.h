#pragma once

#include <initializer_list>

#include "platform/DeviceContext.h"

// The strokes elements draw with the pen selected into the device context. The end point is
// left out, as LineTo leaves it out.
inline void StrokeLine(DeviceContext& dc, int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

inline void StrokePolyline(DeviceContext& dc, std::initializer_list<POINT> points) {
    if (points.size() == 0) return;
    const POINT* first = points.begin();
    dc.MoveTo(first->x, first->y);
    for (const POINT* p = first + 1; p != points.end(); ++p) dc.LineTo(p->x, p->y);
}
