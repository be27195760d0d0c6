#pragma once

#include <string>

class Bitmap;

namespace Editor {

// Writes a drawn bitmap as a picture file. The picture layer links above the document model and
// registers its writer at start-up; objects that render themselves to pictures (formulas for
// the HTML and LaTeX writers) reach it only through SaveBitmapAsPicture below.
class PictureWriter {
public:
    virtual ~PictureWriter() = default;
    // Writes the bitmap to the file at path in the picture format with that code (0 BMP, 1 GIF,
    // 2 JPEG, 3 PNG, 4 ICO, 5 TIFF, 6 TGA, 7 PCX, 8 by the path's extension); true when the
    // file was written.
    virtual bool SaveBitmapAsPicture(const std::u16string& path, int format,
                                     const Bitmap& bitmap) = 0;
};

// Registers the writer (null: none), which the caller keeps alive while it is registered;
// answers the one registered before. Safe to call while other threads write pictures.
PictureWriter* SetPictureWriter(PictureWriter* writer);
PictureWriter* GetPictureWriter();

// Through the registered writer; false when none is registered or the writing failed.
bool SaveBitmapAsPicture(const std::u16string& path, int format, const Bitmap& bitmap);

}  // namespace Editor
