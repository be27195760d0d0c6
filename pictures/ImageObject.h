#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "platform/GdiTypes.h"

class CVFile;

namespace Editor {

// A picture standing in a paragraph like a large character. It holds the decoded picture at its
// natural size, drawn stretched to its scaled size with a 6-pixel margin all round, and the bytes
// of the picture file it came from, which it stores again unchanged: a picture is decoded once
// and never encoded again, so a JPEG loses nothing more, a GIF keeps its palette and a PNG its
// alpha. Its backing file in the session's temporary folder (folder + base name + extension) is
// written once, when the object gets its bytes from an address, the clipboard or a record.
class ImageObject : public InertExtObject {
public:
    using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

    // folder: the session's temporary-file prefix (folder, session name, "~"); baseName: the
    // picture number the session handed out. Empty, format PNG, scales 1.0, needing a measure.
    ImageObject(std::u16string folder, std::u16string baseName);
    ~ImageObject() override;

    int GetType() const override;
    int IsResizable() const override;
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    void Draw(DeviceContext* dc, int x, int y, int active, int drawValueA, int drawValueB) override;
    int GetWrapIndent() const override;
    int GetHitInsetY() const override;
    int GetHitMarginY() const override;
    int Save(RecordWriter& writer, int version, int withMetrics) const override;
    // The stored base name is read but not used: the picture takes a fresh number of this
    // session, and its backing file is imagePrefix + that number + extension.
    int Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
             int withMetrics) override;
    std::unique_ptr<ExtObject> Clone(Layout* owner) const override;
    int RenderToPicture(const std::u16string& path, int x, int y, int format,
                        double scale) override;
    void ResizeTo(DeviceContext* dc, int x, int y) override;

    // --- Filling an empty object (once).
    // From a picture file or, with isUrl, an http or https address. The format is the one the
    // extension names ("bmp", "gif", "jpg", "png"), or, when it names none, the one the content
    // shows. A local file is read in place; a download is kept as the backing file.
    bool LoadFromFileOrUrl(const std::u16string& path, int isUrl);
    // From a packed bitmap at the start of the file (a clipboard bitmap), kept as a ".bmp"
    // backing file.
    bool AttachPackedDib(CVFile& file);
    // From the BMP file at path.
    bool LoadBitmapFile(const std::u16string& path);
    // This picture becomes a copy of the bitmap, encoded once in the object's format.
    void CopyBitmapFrom(const Bitmap& other);

    void SetFormat(int format) { format_ = format; }
    // Scales that are not finite and positive are ignored.
    void SetScales(double xScale, double yScale, const std::array<uint8_t, 8>& reserved);
    // Multiplies a scale by the factor, kept only when the product is above 0.001.
    void ZoomX(double factor);
    void ZoomY(double factor);
    // The picture at its displayed size as a picture file.
    bool SaveScaledPicture(const std::u16string& path, int format) const;

    // --- The two payload kinds of the record.
    // Reads a BMP payload, or one of the format, as this object's picture, kept as the backing
    // file at path (none with an empty path).
    bool ReadDibRecord(RecordReader& reader, const std::u16string& path);
    bool ReadPictureRecord(RecordReader& reader, const std::u16string& path, int format);
    // Writes the picture as a payload of the format: its own bytes when they are in that format,
    // else the picture encoded.
    bool WritePictureRecord(RecordWriter& writer, int format) const;

    // --- Queries.
    const Bitmap* GetPicture() const { return picture_.get(); }
    int GetFormat() const { return format_; }
    // The scales the user gave the picture, which its record keeps; the last measure may show
    // it smaller, fitted to its room.
    double GetXScale() const { return xScale_; }
    double GetYScale() const { return yScale_; }
    double GetShownXScale() const { return shownXScale_; }
    double GetShownYScale() const { return shownYScale_; }
    const std::array<uint8_t, 8>& GetReserved() const { return reserved_; }
    const std::u16string& GetFolder() const { return folder_; }
    const std::u16string& GetBaseName() const { return baseName_; }
    // The name the record is written with: the one read with it, or the base name.
    const std::u16string& GetRecordName() const {
        return recordName_.empty() ? baseName_ : recordName_;
    }
    // folder + base name + the extension of the format.
    std::u16string GetBackingPath() const;
    // The picture file's bytes and their format; null before the object is filled.
    const std::vector<uint8_t>* GetPictureBytes() const { return bytes_.get(); }
    int GetPictureBytesFormat() const { return bytesFormat_; }
    int NeedsMeasuring() const { return needsMeasuring_; }

private:
    // Decodes the bytes as a picture of the format and keeps both; false leaves the object as it
    // was.
    bool TakePicture(std::vector<uint8_t> bytes, int format);
    // Encodes the picture once in the format the object stores, unless its bytes are in it.
    void SettleBytes();
    // Writes the backing file once; a failure is only a missing backing file, since the picture
    // lives in memory.
    void WriteBackingFile(const std::u16string& path) const;
    // The picture file's bytes in the format: the object's own, or the picture encoded; null
    // when there is no picture or it cannot be encoded.
    SharedBytes BytesInFormat(int format) const;

    BitmapPtr picture_;
    std::u16string folder_;
    std::u16string baseName_;
    // The name a record gave the picture; the backing file takes a fresh number instead, and
    // the record is written with this one, so that a document saved unedited is what was read.
    std::u16string recordName_;
    int format_;
    double xScale_ = 1.0;
    double yScale_ = 1.0;
    // The scales of the last measure: the user's, lowered to fit the room it had.
    double shownXScale_ = 1.0;
    double shownYScale_ = 1.0;
    std::array<uint8_t, 8> reserved_{};
    int lastAvailableWidth_ = 0;
    int needsMeasuring_ = 1;
    // Shared with copies: a picture is never changed once filled.
    SharedBytes bytes_;
    int bytesFormat_ = -1;
};

}  // namespace Editor
