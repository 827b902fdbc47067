// Barcode drawing for the document view and the document report: Code 128 and PDF417 with our own
// encoders, Aztec through the aztecgen layer, QR through libqrencode and Data Matrix through libdmtx.
// Every branch paints every pixel of a new image explicitly and frees what the encoder made on
// every path.
#include "reports/barcode_render.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <dmtx.h>
#include <qrencode.h>

#include "reports/aztecgen.h"
#include "reports/code128_encoder.h"
#include "reports/pdf417_encoder.h"
#include "reports/picture_bounds.h"

namespace {

// The data with a terminating NUL, as the C-string encoders read it.
std::vector<char> TerminatedCopy(const std::vector<uint8_t>& data) {
    std::vector<char> copy(data.begin(), data.end());
    copy.push_back('\0');
    return copy;
}

// The largest of 1 to `asked` pixels per unit that keeps a picture of width(n) x height(n) within
// the bounds; 0 when not even one pixel per unit fits.
template <typename Width, typename Height>
int LargestFittingScale(int asked, Width width, Height height) {
    int scale = std::max(asked, 1);
    while (scale > 0 && !PictureFits(width(scale), height(scale)))
        scale = scale > 2 * kMaxPictureSide ? kMaxPictureSide : scale - 1;
    return scale;
}

// An image of width x height with every pixel painted by dark(x, y); invalid when it would be empty
// or exceed the picture bounds.
template <typename IsDark>
wxImage PaintImage(int width, int height, IsDark dark) {
    if (!PictureFits(width, height))
        return wxImage();
    wxImage image(width, height, false);
    unsigned char* pixel = image.GetData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, pixel += 3)
            std::memset(pixel, dark(x, y) ? 0 : 255, 3);
    }
    return image;
}

wxImage RenderCode128(const documentRecord& record) {
    const std::vector<char> copy = TerminatedCopy(record.barcodeData);
    // Byte for byte: 0xC3 to 0xCE must arrive as the special characters 195 to 206.
    const wxString text = wxString::From8BitData(copy.data(), std::strlen(copy.data()));
    wxImage image;
    code128Encoder().Encode(text, image);
    return image;
}

wxImage RenderAztec(const documentRecord& record) {
    ag_params params;
    params.flags = kAgSizeSelectorGiven | kAgEccPercentGiven;
    params.readerInit = 1;  // not flagged, so not in force
    params.sizeSelector = kAgSizeSmallest;
    params.eccPercent = static_cast<uint8_t>(20 * record.errorCorrectionLevel + 5);
    const std::vector<char> copy = TerminatedCopy(record.barcodeData);
    ag_matrix* generated = nullptr;
    if (ag_generate(&generated, copy.data(), static_cast<int>(record.barcodeData.size()), &params) != 0)
        return wxImage();
    const std::unique_ptr<ag_matrix, decltype(&ag_release_matrix)> matrix(generated, &ag_release_matrix);
    const int width = static_cast<int>(matrix->width);
    // The layer hands the symbol back mirrored; mirroring it here gives the standard symbol.
    return PaintImage(width, static_cast<int>(matrix->height), [&](int x, int y) {
        return matrix->modules[size_t(y) * width + (width - 1 - x)] != 0;
    });
}

wxImage RenderQr(const documentRecord& record) {
    const int level = record.errorCorrectionLevel >= 0 && record.errorCorrectionLevel <= 3
                          ? record.errorCorrectionLevel : 0;
    const std::vector<char> copy = TerminatedCopy(record.barcodeData);
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(copy.data(), 0, static_cast<QRecLevel>(level)), &QRcode_free);
    if (!code)
        return wxImage();
    const int width = code->width;
    return PaintImage(width, width, [&](int x, int y) { return code->data[size_t(y) * width + x] & 1; });
}

wxImage RenderPdf417(const documentRecord& record) {
    std::vector<char> copy = TerminatedCopy(record.barcodeData);
    pdf417Symbol symbol;
    InitPdf417Symbol(symbol);
    symbol.errorLevel = record.errorCorrectionLevel;
    symbol.dataColumns = record.pdf417Columns;
    symbol.options = kPdf417FixedColumns | kPdf417UseErrorLevel;
    symbol.text = reinterpret_cast<const uint8_t*>(copy.data());
    if (EncodePdf417(symbol) != kPdf417Ok)
        return wxImage();
    // The device's row height, unless it is zero or the picture would exceed the bounds.
    const long long rows = symbol.rows;
    const int rowHeight = LargestFittingScale(
        record.pdf417RowHeight, [&](long long) { return symbol.bitColumns; },
        [&](long long height) { return rows * height; });
    if (rowHeight == 0)
        return wxImage();
    const int bytesPerRow = symbol.bitColumns / 8 + (symbol.bitColumns % 8 ? 1 : 0);
    wxImage image = PaintImage(symbol.bitColumns, symbol.rows * rowHeight, [&](int x, int y) {
        return symbol.bitMatrix[size_t(y / rowHeight) * bytesPerRow + x / 8] & (0x80 >> (x % 8));
    });
    if (image.IsOk() && record.pdf417Rotation != 0)
        image = image.Rotate90(true);
    return image;
}

using DmtxEncoderPtr = std::unique_ptr<DmtxEncode, void (*)(DmtxEncode*)>;

// libdmtx's encoding of `data` at `moduleSize` pixels per module; null when it refuses.
DmtxEncoderPtr EncodeDataMatrix(std::vector<unsigned char>& data, int moduleSize) {
    DmtxEncoderPtr encoder(dmtxEncodeCreate(), [](DmtxEncode* e) { dmtxEncodeDestroy(&e); });
    if (!encoder)
        return encoder;
    dmtxEncodeSetProp(encoder.get(), DmtxPropModuleSize, moduleSize);
    if (dmtxEncodeDataMatrix(encoder.get(), static_cast<int>(data.size()), data.data()) != DmtxPass ||
        !encoder->image || !encoder->image->pxl)
        encoder.reset();
    return encoder;
}

wxImage RenderDataMatrix(const documentRecord& record) {
    std::vector<unsigned char> data(record.barcodeData.begin(), record.barcodeData.end());
    if (data.empty())
        return wxImage();  // libdmtx refuses empty data; no need to hand it a null pointer
    // The symbol's size in modules first, so that the device's module size is kept unless it is
    // zero or the picture would exceed the bounds.
    DmtxEncoderPtr encoder = EncodeDataMatrix(data, 1);
    if (!encoder)
        return wxImage();
    const long long margins = 2LL * dmtxEncodeGetProp(encoder.get(), DmtxPropMarginSize);
    const long long columns = dmtxImageGetProp(encoder->image, DmtxPropWidth) - margins;
    const long long rows = dmtxImageGetProp(encoder->image, DmtxPropHeight) - margins;
    const int moduleSize = LargestFittingScale(
        record.moduleSize, [&](long long size) { return columns * size + margins; },
        [&](long long size) { return rows * size + margins; });
    if (moduleSize == 0)
        return wxImage();
    if (moduleSize > 1) {
        encoder = EncodeDataMatrix(data, moduleSize);
        if (!encoder)
            return wxImage();
    }
    DmtxImage* dmtxImage = encoder->image;
    const int width = dmtxImageGetProp(dmtxImage, DmtxPropWidth);
    const int height = dmtxImageGetProp(dmtxImage, DmtxPropHeight);
    const int bytesPerPixel = dmtxImageGetProp(dmtxImage, DmtxPropBytesPerPixel);
    const int rowBytes = dmtxImageGetProp(dmtxImage, DmtxPropRowSizeBytes);
    if (bytesPerPixel <= 0 || rowBytes < width * bytesPerPixel)
        return wxImage();
    const unsigned char* pixels = dmtxImage->pxl;
    return PaintImage(width, height, [&](int x, int y) {
        return pixels[size_t(y) * rowBytes + size_t(x) * bytesPerPixel] == 0;
    });
}

}  // namespace

bool RenderBarcode(const documentRecord& record, wxImage& image) {
    const bool needsData = record.barcodeKind != BarcodeDataMatrix;
    if (needsData && record.barcodeData.empty())
        return false;
    wxImage result;
    switch (record.barcodeKind) {
    case BarcodeCode128:
    case BarcodeCode128Alt: result = RenderCode128(record); break;
    case BarcodeAztec: result = RenderAztec(record); break;
    case BarcodeQr: result = RenderQr(record); break;
    case BarcodePdf417: result = RenderPdf417(record); break;
    case BarcodeDataMatrix: result = RenderDataMatrix(record); break;
    default: return false;
    }
    if (!result.IsOk() || result.GetWidth() <= 0 || result.GetHeight() <= 0)
        return false;
    image = result;
    return true;
}
