// Code page 1250 conversion through a 256-entry table built once from wxCSConv, so that
// decoding a day file converts its many short texts without a converter call each; the fixed
// upper-case table of the code page's letters.
#include "utils/medium_text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include <wx/strconv.h>

namespace {

constexpr wchar_t kUndefined = 0xFFFD;

struct CodePage1250 {
    std::array<wchar_t, 256> toWide{};
    std::unordered_map<wchar_t, char> fromWide;

    CodePage1250() {
        wxCSConv conv(wxFONTENCODING_CP1250);
        for (int byte = 0; byte < 256; ++byte) {
            wchar_t wide = kUndefined;
            if (byte < 0x80) {
                wide = static_cast<wchar_t>(byte);
            } else {
                const char in[2] = {static_cast<char>(byte), 0};
                wchar_t out[4] = {0};
                if (conv.ToWChar(out, 4, in, 1) != wxCONV_FAILED && out[0] != 0) {
                    wide = out[0];
                }
            }
            toWide[byte] = wide;
            if (byte >= 0x80 && wide != kUndefined) {
                fromWide.emplace(wide, static_cast<char>(byte));
            }
        }
    }
};

// The lower- and upper-case letters of code page 1250 beyond ASCII. "ß" has no one-letter upper
// case and stays; the signs "µ", "×" and "÷" are no letters of the page.
struct LetterPair {
    wchar_t lower;
    wchar_t upper;
};
constexpr LetterPair kLetterPairs[] = {
    {L'š', L'Š'}, {L'ś', L'Ś'}, {L'ť', L'Ť'}, {L'ž', L'Ž'}, {L'ź', L'Ź'}, {L'ł', L'Ł'}, {L'ą', L'Ą'},
    {L'ş', L'Ş'}, {L'ľ', L'Ľ'}, {L'ż', L'Ż'}, {L'ŕ', L'Ŕ'}, {L'á', L'Á'}, {L'â', L'Â'}, {L'ă', L'Ă'},
    {L'ä', L'Ä'}, {L'ĺ', L'Ĺ'}, {L'ć', L'Ć'}, {L'ç', L'Ç'}, {L'č', L'Č'}, {L'é', L'É'}, {L'ę', L'Ę'},
    {L'ë', L'Ë'}, {L'ě', L'Ě'}, {L'í', L'Í'}, {L'î', L'Î'}, {L'ď', L'Ď'}, {L'đ', L'Đ'}, {L'ń', L'Ń'},
    {L'ň', L'Ň'}, {L'ó', L'Ó'}, {L'ô', L'Ô'}, {L'ő', L'Ő'}, {L'ö', L'Ö'}, {L'ř', L'Ř'}, {L'ů', L'Ů'},
    {L'ú', L'Ú'}, {L'ű', L'Ű'}, {L'ü', L'Ü'}, {L'ý', L'Ý'}, {L'ţ', L'Ţ'},
};

constexpr std::array<wchar_t, medium_text_detail::kUpperTableSize> MakeUpperTable() {
    std::array<wchar_t, medium_text_detail::kUpperTableSize> table{};
    for (std::size_t ch = 0; ch < table.size(); ++ch) {
        table[ch] = static_cast<wchar_t>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    }
    for (const LetterPair& pair : kLetterPairs) {
        table[static_cast<std::size_t>(pair.lower)] = pair.upper;
    }
    return table;
}

const CodePage1250& Table() {
    static const CodePage1250 table;
    return table;
}

// Widens data into wide up to the first NUL and returns the number of characters. Most medium
// text is ASCII: the ASCII stretch at the start is found eight bytes at a time and widened in
// one simple loop (which the compiler vectorises), the rest goes through the table.
std::size_t Widen(const char* data, std::size_t length, wchar_t* wide) {
    constexpr std::uint64_t kLowBits = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t ascii = 0;
    for (; ascii + 8 <= length; ascii += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + ascii, sizeof word);
        const bool hasZeroByte = ((word - kLowBits) & ~word & kHighBits) != 0;
        if ((word & kHighBits) != 0 || hasZeroByte) {
            break;
        }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < ascii; ++i) {
        wide[i] = bytes[i];
    }
    const auto& table = Table().toWide;
    std::size_t count = ascii;
    for (; count < length && bytes[count] != 0; ++count) {
        wide[count] = table[bytes[count]];
    }
    return count;
}

}  // namespace

namespace medium_text_detail {
// Constant-initialised: ready before any static constructor may upper-case a text.
constexpr std::array<wchar_t, kUpperTableSize> kUpperTable = MakeUpperTable();
}  // namespace medium_text_detail

wxString UpperMediumText(const wxString& text) {
    std::wstring upper(text.wc_str(), text.length());
    for (wchar_t& ch : upper) {
        ch = UpperMediumChar(ch);
    }
    return wxString(upper);
}

void AssignFromMediumText(wxString& text, const char* data, std::size_t length) {
    // Medium texts are short (at most 255 bytes): converted on the stack, then copied once.
    wchar_t local[256];
    std::wstring large;
    wchar_t* wide = local;
    if (length > std::size(local)) {
        large.resize(length);
        wide = large.data();
    }
    text.assign(wide, Widen(data, length, wide));
}

wxString FromMediumText(const char* data, std::size_t length) {
    wxString text;
    AssignFromMediumText(text, data, length);
    return text;
}

std::string ToMediumText(const wxString& text) {
    const auto& table = Table().fromWide;
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar ch : text) {
        const auto code = static_cast<wchar_t>(ch.GetValue());
        if (code < 0x80) {
            bytes.push_back(static_cast<char>(code));
        } else {
            const auto found = table.find(code);
            bytes.push_back(found != table.end() ? found->second : '?');
        }
    }
    return bytes;
}
