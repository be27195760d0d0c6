#pragma once

class DeviceContext;
class MESequence;

// The grey frame an element draws around the part the caret is in (the body of a sum or a
// limit, the argument of a trigonometric function, the name of a user function), so that the
// reader sees how far the part reaches. Nothing is drawn around an empty part, which shows its
// own box. The inside is filled with the device context's current brush.
void DrawPartFrame(DeviceContext& dc, const MESequence& part);
