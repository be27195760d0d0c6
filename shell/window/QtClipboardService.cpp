/*
 * Moves the editor's clipboard forms to and from the desktop clipboard through QMimeData. Put adds
 * one entry for each form that is present and hands the set over in one piece; Take clears its
 * result and then fills in what the clipboard offers. HTML is changed only on the way out, where
 * the offsets in its header are used to cut out the document; Take passes the bytes on as found.
 */
#include "shell/window/QtClipboardService.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

namespace {

// The names other instances of the editor look for.
const QString kNativeFormat = QStringLiteral("ZEM_Editor_Formatted_Text_10");
// Take only tests whether this format is present and does not read its bytes; Put writes no such
// entry.
const QString kLayoutMarkerFormat = QStringLiteral("ZEM Text");
const QString kHtmlFormat = QStringLiteral("text/html");
// The header of the clipboard's HTML form ends well before this many bytes.
constexpr qsizetype kLongestHeader = 200;
// A BMP file is a packed bitmap behind a 14-byte file header.
constexpr int kBmpFileHeaderSize = 14;
// Programs on this desktop take text/html as a plain document, told to be UTF-8 as browsers
// tell it.
constexpr char kHtmlCharset[] =
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">";

QByteArray ToBytes(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

std::vector<uint8_t> FromBytes(const QByteArray& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The value of "label:" in the clipboard header, or -1.
qsizetype HeaderOffset(const QByteArray& html, const char* label) {
    // The search stops here so that the same label further on, in the page's own text, is not
    // taken for the header's.
    const QByteArray header = html.left(kLongestHeader);
    const qsizetype at = header.indexOf(label);
    if (at < 0) return -1;
    const qsizetype start = at + static_cast<qsizetype>(qstrlen(label));
    // The number has to be closed by a carriage return within the searched bytes, otherwise the
    // label counts as missing.
    const qsizetype end = header.indexOf('\r', start);
    if (end < 0) return -1;
    bool ok = false;
    // The number is read in base 10, so leading zeros are harmless: "0000000105" gives 105.
    const qsizetype value = header.mid(start, end - start).toLongLong(&ok);
    return ok && value >= 0 ? value : -1;
}

}  // namespace

QByteArray PlainHtmlDocument(const QByteArray& clipboardHtml) {
    const qsizetype start = HeaderOffset(clipboardHtml, "StartHTML:");
    const qsizetype end = HeaderOffset(clipboardHtml, "EndHTML:");
    // A missing label arrives as -1. For the end this needs no test of its own, since start is at
    // least 0 by then and -1 is below it.
    if (start < 0 || end < start || end > clipboardHtml.size()) return clipboardHtml;
    // Both offsets count from the first byte of the whole form, header included: 105 and 305 take
    // 200 bytes from byte 105.
    return QByteArray(kHtmlCharset) + clipboardHtml.mid(start, end - start);
}

bool QtClipboardService::Put(const ClipboardForms& forms) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto data = std::make_unique<QMimeData>();
    if (forms.native) data->setData(kNativeFormat, ToBytes(*forms.native));
    if (forms.html) data->setData(kHtmlFormat, PlainHtmlDocument(ToBytes(*forms.html)));
    if (forms.text) {
        data->setText(
            QString::fromUtf16(forms.text->data(), static_cast<qsizetype>(forms.text->size())));
    }
    // The clipboard takes ownership of the data, hence the release.
    clipboard->setMimeData(data.release());
    return true;
}

bool QtClipboardService::Take(ClipboardForms* forms) {
    *forms = ClipboardForms();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return false;
    if (data->hasFormat(kNativeFormat)) forms->native = FromBytes(data->data(kNativeFormat));
    forms->layoutMarker = data->hasFormat(kLayoutMarkerFormat);
    if (data->hasFormat(kHtmlFormat)) forms->html = FromBytes(data->data(kHtmlFormat));
    if (data->hasText()) {
        const QString text = data->text();
        // The length is passed along so that a null character inside the text does not end it
        // early.
        forms->text = std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                     static_cast<size_t>(text.size()));
    }
    if (data->hasImage()) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        // A clipboard image that does not convert gives a null QImage, whose save fails, and the
        // bitmap form stays unset.
        if (qvariant_cast<QImage>(data->imageData()).save(&buffer, "BMP") &&
            bmp.size() > kBmpFileHeaderSize) {
            forms->packedDib = FromBytes(bmp.mid(kBmpFileHeaderSize));
        }
    }
    // True only says that the clipboard could be asked; the forms may all be empty.
    return true;
}
