// RenderBarcode: draws the barcode of one decoded barcode record into an image, one pixel per
// module (Code 128 bars 48 pixels high, PDF417 rows the record's row height), black on white.
#pragma once

#include <wx/image.h>

#include "medium/record.h"

// Barcode kinds of a barcode record.
enum BarcodeKind : int {
    BarcodeCode128 = 0,
    BarcodeAztec = 1,
    BarcodeQr = 2,
    BarcodePdf417 = 3,
    BarcodeDataMatrix = 4,
    BarcodeCode128Alt = 5,  // drawn like kind 0
};

// Draws record.barcodeKind with record.barcodeData and the record's symbol parameters. Returns true
// and assigns the new image to `image` when a symbol was made; otherwise (unknown kind, no data, an
// encoder's refusal, a symbol that would exceed the picture bounds of picture_bounds.h) returns
// false and leaves `image` as it was. A Data Matrix module size or PDF417 row height of zero is
// drawn as 1, and one that would make the picture exceed the bounds as the largest that fits.
bool RenderBarcode(const documentRecord& record, wxImage& image);
