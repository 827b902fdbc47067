// Aztec symbol generation: ag_generate / ag_release_matrix, our own layer over libzint. It takes
// the parameter record of the barcode drawing and hands back the module matrix mirrored left to
// right, so that the drawing, which mirrors it back, yields a standard symbol.
#pragma once

#include <cstdint>
#include <vector>

// Flag bits of ag_params::flags: which of the three bytes are given.
enum : uint32_t {
    kAgReaderInitGiven = 1,
    kAgSizeSelectorGiven = 2,
    kAgEccPercentGiven = 4,
};

// The size selector value for "the smallest symbol, compact or full range, that holds the data";
// the only size the layer makes.
constexpr uint8_t kAgSizeSmallest = 2;

struct ag_params {
    uint32_t flags = 0;
    uint8_t readerInit = 0;    // non-zero with kAgReaderInitGiven: a reader-initialisation symbol
    uint8_t sizeSelector = 0;  // kAgSizeSmallest (also when not given)
    uint8_t eccPercent = 0;    // wanted error correction, percent of the symbol; default 23
};

struct ag_matrix {
    std::vector<uint8_t> modules;  // width x height, row after row; non-zero = dark
    uint32_t width = 0;
    uint32_t height = 0;
};

// Encodes `length` bytes of `data` (NUL bytes included). The percentage is met by libzint's
// nearest error-correction level that is at least as strong (10, 23, 36 or 50 %; above 50 the
// strongest). Returns 0 and stores a new matrix in *matrix, which the caller frees with
// ag_release_matrix; any other result means no symbol (no data, bad parameters, data too long) and
// *matrix is left alone.
int ag_generate(ag_matrix** matrix, const char* data, int length, const ag_params* params);

// Frees a matrix of ag_generate; null is ignored.
void ag_release_matrix(ag_matrix* matrix);

// libzint's Aztec error-correction level (1 to 4) for a wanted percentage.
int AgZintEccLevel(uint8_t percent);
