// PDF417 encoder: turns a byte string into the bit matrix of a PDF417 symbol. The text is split
// into text, numeric and byte segments and compacted into codewords; the error-correction level and
// the numbers of rows and data columns are chosen; Reed-Solomon codewords over GF(929) are added and
// every row (start, left row indicator, data, right row indicator, stop) is painted into a packed
// bit matrix, one bit per module, most significant bit first, every row starting on a byte.
// Inputs are at most 5420 bytes; one encoding keeps a few kilobytes of work data.
#pragma once

#include <cstdint>
#include <vector>

// Option bits of pdf417Symbol::options; 0 sizes the symbol from the aspect ratio and chooses the
// error-correction level from the amount of data.
enum : int {
    kPdf417FixedRectangle = 1,  // use the given data columns and rows when they hold the data
    kPdf417FixedColumns = 2,
    kPdf417FixedRows = 4,
    kPdf417UseErrorLevel = 16,  // use the given error level instead of the automatic one
    kPdf417RawCodewords = 64,   // the caller filled codewords and codewordCount; no text is read
    kPdf417Invert = 128,        // invert every byte of the bit matrix
};

// Values of pdf417Symbol::errorCode.
enum : int {
    kPdf417Ok = 0,
    kPdf417TextTooBig = 1,
    kPdf417InvalidParameters = 2,
};

// One symbol: the caller fills the inputs (after InitPdf417Symbol) and owns the record; the encoder
// fills the results. Every member starts at zero.
struct pdf417Symbol {
    std::vector<uint8_t> bitMatrix;  // result: rows x bytes per row, filled by EncodePdf417
    int bitColumns = 0;              // result: modules per row, 17 x dataColumns + 69
    int rows = 0;                    // in/out: 3 to 90
    int dataColumns = 0;             // in/out: 1 to 30
    int codewords[928] = {};         // codeword 0 is the symbol length descriptor
    int codewordCount = 0;           // codewords in use (input with kPdf417RawCodewords)
    int errorLevel = 0;              // in/out: 0 to 8; level L adds 2^(L+1) codewords
    const uint8_t* text = nullptr;   // input bytes, not owned
    int textLength = 0;              // input length; -1 = up to the first NUL byte
    int options = 0;                 // kPdf417... bits
    float aspectRatio = 0;           // wanted height : width when neither columns nor rows are fixed
    float rowHeight = 0;             // row height in module widths, used with the aspect ratio
    int errorCode = kPdf417Ok;       // result
};

// Defaults: options 0, no bit matrix, error code 0, text "" with length -1, aspect ratio 0.5, row
// height 3. Rows, data columns, error level and codewords are left as they are.
void InitPdf417Symbol(pdf417Symbol& symbol);

// Encodes the symbol. On success fills bitMatrix, bitColumns, rows, dataColumns, errorLevel,
// codewords and codewordCount and sets errorCode 0. On failure sets errorCode to
// kPdf417TextTooBig (more than 5420 bytes, or more data than 926 codewords hold) or
// kPdf417InvalidParameters (raw codewords: a count outside 1 to 926, not equal to codeword 0, or a
// value outside 0 to 928; no text) and leaves bitMatrix empty. Returns errorCode.
int EncodePdf417(pdf417Symbol& symbol);

// Releases the bit matrix.
void FreePdf417Symbol(pdf417Symbol& symbol);
