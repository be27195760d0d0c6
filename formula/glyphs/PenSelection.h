#pragma once

#include "platform/DeviceContext.h"

// Selects a pen for a scope and puts the previous one back, for the strokes an element draws
// in its own colour.
class PenSelection {
public:
    PenSelection(DeviceContext& dc, const Pen& pen) : dc_(dc), previous_(dc.SelectPen(pen)) {}
    ~PenSelection() { dc_.SelectPen(previous_); }
    PenSelection(const PenSelection&) = delete;
    PenSelection& operator=(const PenSelection&) = delete;

private:
    DeviceContext& dc_;
    Pen previous_;
};
