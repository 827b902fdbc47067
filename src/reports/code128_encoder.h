// Code 128 encoder for the barcodes of printed documents. The cash register has already chosen the
// symbol characters: ordinary characters stand for themselves in the current code set and the
// characters 195 to 206 stand for the special symbol values 95 to 106 (code-set changes, function
// characters, start and stop). The encoder starts in code set B, follows the changes written into
// the text, adds the check symbol and STOP and draws one pixel per module, 48 pixels high, with no
// quiet zone. The image is exactly as wide as the symbols drawn.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

class code128Encoder {
public:
    code128Encoder() = default;

    // Draws the symbol of `text` (characters = bytes widened one to one) and assigns it to `image`.
    // Characters without a symbol are left out. False, with `image` untouched, when the symbol
    // would be wider than a picture may be (picture_bounds.h).
    bool Encode(wxString text, wxImage& image);

    // The check symbol 0 to 102 of the stored text, from the same walk through the text as the
    // drawing.
    int CheckSymbol() const;

    // The modules of symbol `value` ('b' bar, 's' space): 11, or 13 for STOP (106); empty outside
    // 0 to 106.
    static wxString GetPattern(int value);

private:
    // Pixel width of the whole symbol: START B, the text's symbols, check symbol and STOP.
    long long SymbolWidth() const;
    void InitImage();
    void DrawSymbols();
    void DrawPattern(const wxString& pattern);

    // Calls `draw` with every symbol value 0 to 106 that the text yields, in order.
    template <typename DrawSymbol>
    void WalkSymbols(DrawSymbol draw) const;

    static constexpr int kModuleWidth = 1;  // pixels per module
    static constexpr int kBarHeight = 48;   // pixels

    wxString m_text;
    wxImage m_image;
    int m_imageWidth = 0;  // width the image was created with, pixels
    int m_currentX = 0;    // next free pixel column
};
