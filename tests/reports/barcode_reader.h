// Test helper: reads a drawn barcode image back with zxing-cpp, the way a printout is read: every
// pixel enlarged to scale x scale, with a white border of `border` pixels around (the drawings have
// no quiet zone of their own).
#pragma once

#include <string>

#include <ZXing/BarcodeFormat.h>
#include <wx/image.h>

struct ReadBackSymbol {
    bool valid = false;
    std::string bytes;        // content bytes as encoded, no character-set conversion
    int orientation = 0;      // degrees
    bool mirrored = false;
    std::string ecLevel;      // as zxing reports it ("L", "M", ... for QR)
};

ReadBackSymbol ReadBackBarcode(const wxImage& image, ZXing::BarcodeFormat format, int border = 10, int scale = 3);
