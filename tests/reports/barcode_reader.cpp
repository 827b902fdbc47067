// Reads drawn barcodes back with zxing-cpp for the barcode tests.
#define ZX_USE_UTF8  // std::string results, not the deprecated wide ones
#include "barcode_reader.h"

#include <vector>

#include <ZXing/ReadBarcode.h>

ReadBackSymbol ReadBackBarcode(const wxImage& image, ZXing::BarcodeFormat format, int border, int scale) {
    ReadBackSymbol symbol;
    if (!image.IsOk())
        return symbol;
    const int width = (image.GetWidth() + 2 * border) * scale;
    const int height = (image.GetHeight() + 2 * border) * scale;
    std::vector<uint8_t> luminance(size_t(width) * height, 255);
    for (int y = 0; y < height; ++y) {
        const int sourceY = y / scale - border;
        if (sourceY < 0 || sourceY >= image.GetHeight())
            continue;
        for (int x = 0; x < width; ++x) {
            const int sourceX = x / scale - border;
            if (sourceX >= 0 && sourceX < image.GetWidth())
                luminance[size_t(y) * width + x] = image.GetGreen(sourceX, sourceY);
        }
    }
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result =
        ZXing::ReadBarcode({luminance.data(), width, height, ZXing::ImageFormat::Lum}, hints);
    symbol.valid = result.isValid();
    symbol.bytes.assign(result.bytes().begin(), result.bytes().end());
    symbol.orientation = result.orientation();
    symbol.mirrored = result.isMirrored();
    symbol.ecLevel = result.ecLevel();
    return symbol;
}
