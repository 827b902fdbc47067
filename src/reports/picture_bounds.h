// The largest picture the barcode drawing makes and the PDF writer embeds. The print preview and
// printing draw pictures into cairo's image surfaces, which hold at most 32,767 pixels a side; the
// pixel count keeps one barcode picture below 50 MB, however long or strange the data a medium
// stores for it.
#pragma once

constexpr int kMaxPictureSide = 32767;
constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

// True when a picture of width x height pixels is not empty and within both bounds.
constexpr bool PictureFits(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}
