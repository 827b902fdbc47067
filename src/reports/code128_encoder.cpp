// Code 128 encoder: symbol tables, the walk through the text with its code-set changes, the check
// symbol and the drawing into a 48-pixel-high image, one pixel per module.
#include "reports/code128_encoder.h"

#include <cstring>

#include "reports/picture_bounds.h"

namespace {

constexpr int kCodeSetA = 0;
constexpr int kCodeSetB = 1;
constexpr int kCodeSetC = 2;

constexpr int kShift = 98;
constexpr int kCodeC = 99;
constexpr int kCodeB = 100;
constexpr int kCodeA = 101;
constexpr int kFnc1 = 102;
constexpr int kStartB = 104;
constexpr int kStop = 106;

// Bar and space widths of the symbol values 0 to 106 (Code 128 symbol character table), bar first.
const char* const kWidths[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// Symbol value of character `code` in code set A or B, -1 when it has none there. Characters 195
// to 206 are the special symbols 95 to 106 in both sets.
int MapCharacter(int codeSet, wxUniChar::value_type code) {
    if (code >= 195 && code <= 206)
        return static_cast<int>(code) - 100;
    if (code >= 32 && code <= 95)
        return static_cast<int>(code) - 32;
    if (codeSet == kCodeSetA && code < 32)
        return static_cast<int>(code) + 64;
    if (codeSet == kCodeSetB && code >= 96 && code <= 126)
        return static_cast<int>(code) - 32;
    return -1;
}

bool IsCSpace(wxUniChar::value_type c) { return c == ' ' || (c >= 9 && c <= 13); }
bool IsDigit(wxUniChar::value_type c) { return c >= '0' && c <= '9'; }

// The number that atol() reads from the one or two characters at `start`: leading blanks, an
// optional sign, digits up to the first non-digit; 0 when there are none.
long ReadPairNumber(const wxString& text, size_t start) {
    const size_t end = std::min(text.length(), start + 2);
    size_t i = start;
    while (i < end && IsCSpace(text[i].GetValue()))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long number = 0;
    for (; i < end && IsDigit(text[i].GetValue()); ++i)
        number = number * 10 + (text[i].GetValue() - '0');
    return negative ? -number : number;
}

bool IsDrawable(long symbol) { return symbol >= 0 && symbol <= kStop; }

}  // namespace

template <typename DrawSymbol>
void code128Encoder::WalkSymbols(DrawSymbol draw) const {
    int codeSet = kCodeSetB;
    bool shifted = false;  // the character after SHIFT is read in the other of sets A and B
    size_t i = 0;
    while (i < m_text.length()) {
        const wxUniChar::value_type code = m_text[i].GetValue();
        if (codeSet == kCodeSetC) {
            const int special = MapCharacter(kCodeSetA, code);
            if (special == kCodeA || special == kCodeB || special == kFnc1) {
                draw(special);
                if (special == kCodeA)
                    codeSet = kCodeSetA;
                else if (special == kCodeB)
                    codeSet = kCodeSetB;
                ++i;
            } else {
                const long pair = ReadPairNumber(m_text, i);
                if (IsDrawable(pair))
                    draw(static_cast<int>(pair));
                i += 2;
            }
            continue;
        }
        const int lookupSet = shifted ? (kCodeSetA + kCodeSetB - codeSet) : codeSet;
        const int symbol = MapCharacter(lookupSet, code);
        ++i;
        if (symbol < 0)
            continue;  // no symbol: the shift, if any, waits for the next character that has one
        draw(symbol);
        if (shifted) {
            shifted = false;
            continue;
        }
        if (symbol == kShift)
            shifted = true;
        else if (symbol == kCodeC)
            codeSet = kCodeSetC;
        else if (codeSet == kCodeSetA && symbol == kCodeB)
            codeSet = kCodeSetB;
        else if (codeSet == kCodeSetB && symbol == kCodeA)
            codeSet = kCodeSetA;
    }
}

bool code128Encoder::Encode(wxString text, wxImage& image) {
    m_text = std::move(text);
    if (!PictureFits(SymbolWidth(), kBarHeight))
        return false;
    InitImage();
    DrawSymbols();
    image = m_image;
    return true;
}

long long code128Encoder::SymbolWidth() const {
    // START B and the check symbol are 11 modules, STOP 13; the text's symbols as drawn (character
    // 206 draws a 13-module STOP of its own).
    long long modules = 11 + 11 + 13;
    WalkSymbols([&](int symbol) { modules += static_cast<long long>(GetPattern(symbol).length()); });
    return modules * kModuleWidth;
}

int code128Encoder::CheckSymbol() const {
    long sum = kStartB;
    long weight = 1;
    WalkSymbols([&](int symbol) {
        sum += weight * symbol;
        ++weight;
    });
    return static_cast<int>(sum % 103);
}

wxString code128Encoder::GetPattern(int value) {
    if (value < 0 || value > kStop)
        return wxString();
    wxString pattern;
    bool bar = true;
    for (const char* width = kWidths[value]; *width; ++width, bar = !bar)
        pattern.append(static_cast<size_t>(*width - '0'), bar ? 'b' : 's');
    return pattern;
}

void code128Encoder::InitImage() {
    m_imageWidth = static_cast<int>(SymbolWidth());
    m_currentX = 0;
    m_image.Create(m_imageWidth, kBarHeight, false);
}

void code128Encoder::DrawSymbols() {
    const int check = CheckSymbol();
    DrawPattern(GetPattern(kStartB));
    WalkSymbols([this](int symbol) { DrawPattern(GetPattern(symbol)); });
    DrawPattern(GetPattern(check));
    DrawPattern(GetPattern(kStop));
}

void code128Encoder::DrawPattern(const wxString& pattern) {
    unsigned char* const pixels = m_image.GetData();
    for (const wxUniChar module : pattern) {
        const unsigned char colour = module == 'b' ? 0 : 255;
        for (int column = 0; column < kModuleWidth; ++column, ++m_currentX) {
            for (int y = 0; y < kBarHeight; ++y)
                std::memset(pixels + 3 * (static_cast<size_t>(y) * m_imageWidth + m_currentX), colour, 3);
        }
    }
}
