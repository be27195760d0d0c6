#pragma once

#include <functional>
#include <memory>
#include <string>

#include "document/objects/FormulaObject.h"

class DeviceContext;

namespace Editor {

// Writes the label's record; an absent label is written as an empty one in the owner's fonts,
// which draws nothing either. False when the record could not be written.
bool SaveLabel(RecordWriter& writer, const FormulaObject* label, const FormulaFontSet& fonts,
               int version, int withMetrics);
// A copy of the label; null for an absent one.
std::unique_ptr<FormulaObject> CloneLabel(const std::unique_ptr<FormulaObject>& label);

// Draws into a white bitmap of the size, in transparent mode, and writes it as a picture file
// in the format; false when it is too large or could not be written.
bool RenderIntoPicture(const std::u16string& path, int format, int width, int height,
                       const std::function<void(DeviceContext&)>& draw);

}  // namespace Editor
