// Aztec symbols through libzint: the parameter record becomes zint's options, zint's bit-packed rows
// become a byte-per-module matrix mirrored left to right.
#include "reports/aztecgen.h"

#include <memory>

#include <zint.h>

namespace {

enum : int {
    kAgOk = 0,
    kAgNoData = 1,
    kAgBadParameters = 2,
    kAgEncoderFailed = 3,
};

struct ZintSymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

int AgZintEccLevel(uint8_t percent) {
    if (percent <= 10)
        return 1;
    if (percent <= 23)
        return 2;
    if (percent <= 36)
        return 3;
    return 4;
}

int ag_generate(ag_matrix** matrix, const char* data, int length, const ag_params* params) {
    if (!matrix || !params)
        return kAgBadParameters;
    if (!data || length <= 0)
        return kAgNoData;
    if ((params->flags & kAgSizeSelectorGiven) && params->sizeSelector != kAgSizeSmallest)
        return kAgBadParameters;

    std::unique_ptr<zint_symbol, ZintSymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return kAgEncoderFailed;
    symbol->symbology = BARCODE_AZTEC;
    symbol->input_mode = DATA_MODE;  // bytes as they are, no character-set conversion
    symbol->option_1 = AgZintEccLevel((params->flags & kAgEccPercentGiven) ? params->eccPercent : 23);
    if ((params->flags & kAgReaderInitGiven) && params->readerInit)
        symbol->output_options |= READER_INIT;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data), length) >= ZINT_ERROR)
        return kAgEncoderFailed;
    if (symbol->width <= 0 || symbol->rows <= 0)
        return kAgEncoderFailed;

    auto result = std::make_unique<ag_matrix>();
    result->width = static_cast<uint32_t>(symbol->width);
    result->height = static_cast<uint32_t>(symbol->rows);
    result->modules.resize(size_t(result->width) * result->height);
    for (uint32_t y = 0; y < result->height; ++y) {
        for (uint32_t x = 0; x < result->width; ++x) {
            // zint packs each row least significant bit first.
            const bool dark = (symbol->encoded_data[y][x >> 3] >> (x & 7)) & 1;
            result->modules[size_t(y) * result->width + (result->width - 1 - x)] = dark ? 1 : 0;
        }
    }
    *matrix = result.release();
    return kAgOk;
}

void ag_release_matrix(ag_matrix* matrix) {
    delete matrix;
}
