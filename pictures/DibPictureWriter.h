#pragma once

// Registers the image layer as the document model's picture writer: bitmaps become DibImages
// saved in the format asked for, GIF reduced to the standard 8-bit palette first. The program
// calls it at start-up, before any object renders itself to a picture.
void RegisterDibPictureWriter();
