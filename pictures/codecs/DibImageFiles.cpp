// Loading and saving a DibImage: the entry points that choose a codec by format and turn its
// failure into the image's last-error text.
#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageCodec.h"
#include "pictures/codecs/ImageStream.h"
#include "platform/AtomicSave.h"
#include "platform/FileStream.h"
#include "platform/Utf16.h"

bool DibImage::LoadFile(std::u16string_view path, uint32_t format) {
    if (format == kImageUnknown) format = ImageFormatFromExtension(path);
    FileStream file;
    if (file.Open(Utf16ToUtf8(path), FileStream::kRead) != 0) return false;
    const bool ok = LoadFile(file, format);
    file.Close();
    return ok;
}

bool DibImage::LoadFile(CVFile& file, uint32_t format) {
    ImageStream stream(file);
    return DecodeStream(stream, format);
}

bool DibImage::DecodeStream(ImageStream& stream, uint32_t format) {
    std::unique_ptr<ImageCodec> codec = CreateImageCodec(format);
    if (!codec) {
        SetLastError(kTextUnsupportedOperation);
        return false;
    }
    codec->SetFrameWanted(info_.frameWanted);
    if (!codec->Decode(stream)) {
        // The previous picture stays.
        SetLastError(codec->GetLastError());
        return false;
    }
    TakeOver(*codec);
    return true;
}

bool DibImage::SaveFile(std::u16string_view path, uint32_t format) {
    // The old file is replaced only once the new picture is wholly on disk. Pictures are files
    // the editor makes (an export's, the session's): a link found at the path is replaced.
    const SaveOutcome outcome = SaveAtomically(
        Utf16ToUtf8(path), [&](CVFile& file) { return SaveFile(file, format); },
        SaveKind::kExportFile);
    if (outcome == SaveOutcome::kCannotFinish) SetLastError(kTextWriteError);
    return outcome == SaveOutcome::kSaved;
}

bool DibImage::SaveFile(CVFile& file, uint32_t format) {
    ImageStream stream(file);
    return EncodeStream(stream, format);
}

bool DibImage::EncodeStream(ImageStream& stream, uint32_t format) {
    std::unique_ptr<ImageCodec> codec = CreateImageCodec(format);
    if (!codec || !codec->CanEncode()) {
        SetLastError(kTextUnsupportedOperation);
        return false;
    }
    codec->ShareBuffersOf(*this);
    const bool ok = codec->Encode(stream);
    // An encoder may renumber the palette to put the transparent entry first, also when the
    // save fails later; the image follows it.
    info_.transparentIndex = codec->GetTransparentIndex();
    if (!ok) SetLastError(codec->GetLastError());
    return ok;
}
