// Code page 1250 conversion through a 256-entry table built once from wxCSConv, so that
// decoding a day file converts its many short texts without a converter call each.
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
