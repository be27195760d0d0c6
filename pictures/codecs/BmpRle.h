#pragma once

class DibImage;
class ImageReader;

// Decodes RLE8 (8-bit images) or RLE4 (4-bit images) data from the reader's position into the
// image's pixel rows, starting at the bottom row. Only pixels inside the image are written;
// codes that point outside it are read and their pixels dropped. Decoding stops at the
// end-of-bitmap code or at the end of the stream, whichever comes first; rows it does not reach
// keep what they held.
void DecodeBmpRle(ImageReader& in, DibImage& image, bool rle4);
