// Unique-number formatting, device-kind groups and the medium and cache state texts.
#include "utils/medium_identity.h"

#include <wx/tokenzr.h>

int DeviceKindGroup(int kind) {
    if ((kind >= 12 && kind <= 25) || kind == 28 || kind == 29 || kind == 30) {
        return 1;
    }
    switch (kind) {
        case 26: case 31:
            return 3;
        case 32: case 37: case 42: case 43: case 44:
            return 9;
        case 33: case 36:
            return 11;
        case 34: case 35: case 38: case 39: case 40: case 41: case 45:
            return 13;
        default:
            return 0;
    }
}

bool HasLongDailyReports(int kind) {
    return (kind >= 12 && kind <= 26) || (kind >= 28 && kind <= 45);
}

wxString FormatUniqueNumber(const wxString& uniqueNumber, int kind) {
    wxStringTokenizer pieces(uniqueNumber, ".");
    wxString result;
    if (pieces.HasMoreTokens()) {
        result = pieces.GetNextToken();
    }
    if (kind >= 12 && kind != 256) {
        result = FormatZeroPadded(ParseBase32(result), 10);
    }
    if (pieces.HasMoreTokens()) {
        result = pieces.GetNextToken() + " " + result;
    }
    return result;
}

std::uint64_t ParseBase32(const wxString& text) {
    wxString digits = text;
    digits.Trim(true);
    std::uint64_t sum = 0;
    std::uint64_t weight = 1;
    for (size_t i = digits.length(); i-- > 0;) {
        std::uint32_t code = digits[i].GetValue();
        if (code > 127) {
            char narrow = 0;
            digits[i].GetAsChar(&narrow);
            code = static_cast<unsigned char>(narrow);
        }
        const std::uint64_t value = code > 64 ? code - 55 : code - 48;  // wraps for odd characters
        sum += value * weight;
        weight *= 32;
    }
    return sum;
}

wxString FormatZeroPadded(std::uint64_t n, int width) {
    wxString digits;
    for (; n != 0; n /= 10) {
        digits.Prepend(wxUniChar('0' + static_cast<int>(n % 10)));
    }
    if (static_cast<int>(digits.length()) < width) {
        digits.Prepend(wxString('0', width - digits.length()));
    }
    return digits;
}

wxString VolumeStateText(int state, bool shortForm) {
    switch (state) {
        case 0:
            return wxString::FromUTF8("Otwarty");
        case 1:
            return wxString::FromUTF8(shortForm ? "Zamk." : "Zamknięty");
        case 2:
            return wxString::FromUTF8(shortForm ? "Zamk. Awar." : "Zamk. Awaryjnie");
        default:
            return wxString();
    }
}

wxString CacheStateText(int state, bool shortForm) {
    switch (state) {
        case 0:
            return wxString::FromUTF8("Nieładowany");
        case 1:
            return wxString::FromUTF8("Załadowany");
        case 2:
            return wxString::FromUTF8(shortForm ? "Dane częśc." : "Dane częściowe");
        default:
            return wxString();
    }
}
