// Stored record text: the form in which the report cache keeps a decoded 'E', 'F' or 'G' record.
// The current form is "JSON", the record type as two hexadecimal digits and one compact JSON object
// with two-letter keys; the reader also takes the older comma-separated form (all numbers in
// hexadecimal), which caches written earlier may hold. Amounts travel byte for byte as 12
// hexadecimal digits, so negative amounts keep their ten's-complement form. The reader looks every
// member up by key and ignores whatever follows the root object.

#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/tokenzr.h>

#include "medium/record.h"
#include "medium/result_code.h"

namespace {

using Allocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;

// FromStoredText and StoredRecordType choose between the two stored forms by this prefix alone.
const char kJsonPrefix[] = "JSON";
// Two hexadecimal digits per byte, so the 6 bytes of an amount take 12 characters.
constexpr std::size_t kAmountTextLength = 2 * sizeof(BcdAmount);

// Accepts digits of either case. Any other byte gives -1, including the bytes of a multibyte UTF-8
// character, so such text never parses.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A number written in hexadecimal digits only (no sign, prefix or blanks), at least one digit,
// fitting 32 bits.
bool ParseHex(const char* text, std::size_t length, std::uint32_t& value) {
    // An empty text is rejected rather than read as zero.
    if (length == 0) return false;
    // The value builds up in 64 bits and is checked after every digit. Leading zeros are fine
    // ("000000001" is 1), but "100000000" exceeds 0xFFFFFFFF on its last digit and fails.
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return false;
        v = v * 16 + static_cast<std::uint64_t>(digit);
        if (v > 0xFFFFFFFFu) return false;
    }
    // The output is written only on success, so a failed parse leaves the caller's value as it
    // was.
    value = static_cast<std::uint32_t>(v);
    return true;
}

bool ParseHex(const wxString& text, std::uint32_t& value) {
    // The text is converted to UTF-8 first, so the byte-wise digit check applies to it.
    const std::string utf8 = text.utf8_string();
    return ParseHex(utf8.data(), utf8.size(), value);
}

// Exactly 12 hexadecimal digits: the 6 bytes of an amount, first byte first.
bool ParseAmount(const char* text, std::size_t length, BcdAmount& amount) {
    // Only exactly 12 characters are accepted, so "123" and a 13-digit text both fail.
    if (length != kAmountTextLength) return false;
    // Digits go into a temporary, so amount is untouched when a later digit fails.
    BcdAmount parsed{};
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // Byte i comes from characters 2i (high nibble) and 2i+1 (low nibble): "3F" becomes 0x3F.
        parsed[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    amount = parsed;
    return true;
}

bool ParseAmount(const wxString& text, BcdAmount& amount) {
    const std::string utf8 = text.utf8_string();
    return ParseAmount(utf8.data(), utf8.size(), amount);
}

// Writes uppercase, two digits per byte with the first byte first, which is the inverse of
// ParseAmount: the bytes 0x01, 0x2A become "012A".
std::string AmountText(const BcdAmount& amount) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : amount) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0F];
    }
    return text;
}

// The text is copied into the document's allocator, so the value outlives the temporary string it
// was made from.
rapidjson::Value StringValue(const std::string& text, Allocator& allocator) {
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

// ---- JSON members ---------------------------------------------------------------------------

enum class Member { Missing, Read, Malformed };

// An integer member, as its low 32 bits (negative values in two's complement).
Member GetInteger(const rapidjson::Value& object, const char* key, std::uint32_t& value) {
    // Missing and Malformed are kept apart so that optional members can be absent while a wrongly
    // typed member still rejects the text.
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return Member::Missing;
    // Signed is tried first, so -1 becomes 0xFFFFFFFF. Values above the int64 range fall to the
    // unsigned branch, while doubles, strings and booleans are Malformed.
    if (it->value.IsInt64()) {
        value = static_cast<std::uint32_t>(it->value.GetInt64());
    } else if (it->value.IsUint64()) {
        value = static_cast<std::uint32_t>(it->value.GetUint64());
    } else {
        return Member::Malformed;
    }
    return Member::Read;
}

// An optional integer member stored into field as its low bits; false when malformed.
template <typename Field>
bool ReadOptionalInteger(const rapidjson::Value& object, const char* key, Field& field) {
    std::uint32_t value = 0;
    const Member member = GetInteger(object, key, value);
    // A missing member leaves the field with whatever value it already held.
    if (member == Member::Read) field = static_cast<Field>(value);
    return member != Member::Malformed;
}

// A required member fails when it is missing as well as when it is malformed.
template <typename Field>
bool ReadRequiredInteger(const rapidjson::Value& object, const char* key, Field& field) {
    std::uint32_t value = 0;
    if (GetInteger(object, key, value) != Member::Read) return false;
    // The cast keeps only the field's low bits: 0x1FF stored into an 8-bit field becomes 0xFF.
    field = static_cast<Field>(value);
    return true;
}

bool ReadAmountMember(const rapidjson::Value& value, BcdAmount& amount) {
    // Only a string of exactly 12 hexadecimal digits is accepted as an amount.
    return value.IsString() && ParseAmount(value.GetString(), value.GetStringLength(), amount);
}

// The first 7 items of an array member; false when the member is missing, not an array or short.
const rapidjson::Value* SlotArray(const rapidjson::Value& object, const char* key) {
    // Arrays longer than kVatSlotCount are accepted; the callers read only the first kVatSlotCount
    // items.
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsArray() || it->value.Size() < kVatSlotCount)
        return nullptr;
    return &it->value;
}

// Returns the member whatever its type, so each caller checks the type itself.
const rapidjson::Value* ObjectMember(const rapidjson::Value& object, const char* key) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() ? &it->value : nullptr;
}

// ---- Comma form -----------------------------------------------------------------------------

bool NextHex(wxStringTokenizer& tokens, std::uint32_t& value) {
    // Running out of tokens fails just like a token that is not hexadecimal.
    return tokens.HasMoreTokens() && ParseHex(tokens.GetNextToken(), value);
}

template <typename Field>
bool NextHexInto(wxStringTokenizer& tokens, Field& field) {
    std::uint32_t value = 0;
    if (!NextHex(tokens, value)) return false;
    field = static_cast<Field>(value);
    return true;
}

bool NextAmount(wxStringTokenizer& tokens, BcdAmount& amount) {
    return tokens.HasMoreTokens() && ParseAmount(tokens.GetNextToken(), amount);
}

// The currency code: two hexadecimal digits per character code, an odd last digit ignored.
bool ParseCurrency(const wxString& token, wxString& currency) {
    // Each pair of digits is one character code: "414243" gives the codes 0x41, 0x42, 0x43. An
    // empty token yields an empty currency.
    const std::string utf8 = token.utf8_string();
    wxString parsed;
    for (std::size_t i = 0; i + 2 <= utf8.size(); i += 2) {
        std::uint32_t code = 0;
        // Two digits per code limit each character to codes 0 to 255.
        if (!ParseHex(utf8.data() + i, 2, code)) return false;
        parsed += wxUniChar(code);
    }
    currency = parsed;
    return true;
}

int FromJsonText(documentRecord& record, const wxString& stored) {
    // The two type digits after "JSON" are skipped: the object carries RT itself.
    const std::string json = stored.Mid(6).utf8_string();
    rapidjson::Document document;
    // Iterative: a damaged cache's deep nesting must not exhaust the stack.
    document.Parse<rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag>(json.data(), json.size());
    // A root that parses as an array or a scalar is rejected along with syntax errors.
    if (document.HasParseError() || !document.IsObject()) return ResultBadStoredText;
    const rapidjson::Value& root = document;

    // RT and DT are required. CU is optional but must be a string when present.
    if (!ReadRequiredInteger(root, "RT", record.RT)) return ResultBadStoredText;
    if (const rapidjson::Value* cu = ObjectMember(root, "CU")) {
        if (!cu->IsString()) return ResultBadStoredText;
        record.CU = wxString::FromUTF8(cu->GetString(), cu->GetStringLength());
    }
    if (!ReadRequiredInteger(root, "DT", record.DT)) return ResultBadStoredText;
    // Absent members keep the record's existing values, while any member of the wrong type rejects
    // the whole text.
    if (!ReadOptionalInteger(root, "VS", record.VS) || !ReadOptionalInteger(root, "TI", record.TI) ||
        !ReadOptionalInteger(root, "NU", record.NU) || !ReadOptionalInteger(root, "CH", record.CH) ||
        !ReadOptionalInteger(root, "FA", record.FA) || !ReadOptionalInteger(root, "FX", record.FX) ||
        !ReadOptionalInteger(root, "QU", record.QU) || !ReadOptionalInteger(root, "MO", record.MO) ||
        !ReadOptionalInteger(root, "RC", record.RC) || !ReadOptionalInteger(root, "TX", record.TX) ||
        !ReadOptionalInteger(root, "TT", record.TT) || !ReadOptionalInteger(root, "TW", record.TW))
        return ResultBadStoredText;

    // Every record read back has a rate table; without the member it stays all zero.
    record.VA.emplace();
    // When VA is present it must be an array of at least kVatSlotCount hexadecimal strings. Each
    // rate is cut to 16 bits, so "1FFFF" becomes 0xFFFF.
    if (root.HasMember("VA")) {
        const rapidjson::Value* va = SlotArray(root, "VA");
        if (va == nullptr) return ResultBadStoredText;
        for (int slot = 0; slot < kVatSlotCount; ++slot) {
            const rapidjson::Value& item = (*va)[static_cast<rapidjson::SizeType>(slot)];
            std::uint32_t rate = 0;
            if (!item.IsString() || !ParseHex(item.GetString(), item.GetStringLength(), rate))
                return ResultBadStoredText;
            (*record.VA)[slot] = static_cast<std::uint16_t>(rate);
        }
    }
    // A PA member that is not a 12-digit string rejects the text.
    if (const rapidjson::Value* pa = ObjectMember(root, "PA")) {
        if (!ReadAmountMember(*pa, record.PA)) return ResultBadStoredText;
    }
    // Only FV's presence allocates the totals. BI is then required and PX optional, while a BI or
    // PX without FV is ignored.
    if (const rapidjson::Value* fv = ObjectMember(root, "FV")) {
        // A damaged block is an unreadable text, not a block of zeros.
        record.AllocTotals();
        const rapidjson::Value* bi = ObjectMember(root, "BI");
        if (record.FV->ReadJson(*fv) != ResultOk || bi == nullptr ||
            record.BI->ReadJson(*bi) != ResultOk)
            return ResultBadStoredText;
        if (const rapidjson::Value* px = ObjectMember(root, "PX")) {
            if (record.PX->ReadJson(*px) != ResultOk) return ResultBadStoredText;
        }
    }
    return ResultOk;
}

int FromCommaText(documentRecord& record, const wxString& stored) {
    // Field order: RT, currency, DT, VS, TI, NU, CH, then one token for each entry of the rate
    // table, all in hexadecimal.
    wxStringTokenizer tokens(stored, ",");
    if (!NextHexInto(tokens, record.RT)) return ResultBadStoredText;
    if (!tokens.HasMoreTokens() || !ParseCurrency(tokens.GetNextToken(), record.CU))
        return ResultBadStoredText;
    if (!NextHexInto(tokens, record.DT) || !NextHexInto(tokens, record.VS) ||
        !NextHexInto(tokens, record.TI) || !NextHexInto(tokens, record.NU) ||
        !NextHexInto(tokens, record.CH))
        return ResultBadStoredText;
    VatRateTable rates{};
    for (std::uint16_t& rate : rates)
        if (!NextHexInto(tokens, rate)) return ResultBadStoredText;
    record.VA = rates;
    // A rates record ends after its rate table, and any tokens after it are not read.
    if (record.RT == RecordVatRates) return ResultOk;

    // Optional groups; the text may end before any group but not inside one.
    if (!tokens.HasMoreTokens()) return ResultOk;
    // The groups in order are the two totals blocks, then FA with its pair, then MO and RC, then
    // FX with PX. Each group must be complete once it has begun.
    record.AllocTotals();
    if (record.FV->ReadTokens(tokens) != ResultOk || record.BI->ReadTokens(tokens) != ResultOk)
        return ResultBadStoredText;

    if (!tokens.HasMoreTokens()) return ResultOk;
    if (!NextHexInto(tokens, record.FA)) return ResultBadStoredText;
    // Only when FA is 1 are the next two tokens read as QU and an amount. Otherwise up to two
    // tokens are skipped unchecked, so "0,0,000000000000" leaves QU and PA as they were.
    if (record.FA == 1) {
        if (!NextHexInto(tokens, record.QU) || !NextAmount(tokens, record.PA))
            return ResultBadStoredText;
    } else {
        for (int skipped = 0; skipped < 2 && tokens.HasMoreTokens(); ++skipped) tokens.GetNextToken();
    }

    if (!tokens.HasMoreTokens()) return ResultOk;
    if (!NextHexInto(tokens, record.MO) || !NextHexInto(tokens, record.RC))
        return ResultBadStoredText;

    if (!tokens.HasMoreTokens()) return ResultOk;
    // FX and the third totals block form the last group, and tokens after it are ignored.
    if (!NextHexInto(tokens, record.FX) || record.PX->ReadTokens(tokens) != ResultOk)
        return ResultBadStoredText;
    return ResultOk;
}

}  // namespace

// Written as an object with TO as an array of 12-digit amount strings, CA as one such string, and
// CO and CC as unsigned numbers, which is the layout ReadJson expects.
void vatTotals::WriteJson(rapidjson::Value& object, Allocator& allocator) const {
    object.SetObject();
    rapidjson::Value totals(rapidjson::kArrayType);
    for (const BcdAmount& total : TO) totals.PushBack(StringValue(AmountText(total), allocator), allocator);
    object.AddMember("TO", totals, allocator);
    object.AddMember("CA", StringValue(AmountText(CA), allocator), allocator);
    object.AddMember("CO", static_cast<unsigned>(CO), allocator);
    object.AddMember("CC", static_cast<unsigned>(CC), allocator);
}

// All four members are required, and TO must hold at least kVatSlotCount valid amounts.
int vatTotals::ReadJson(const rapidjson::Value& object) {
    if (!object.IsObject()) return ResultBadStoredText;
    const rapidjson::Value* totals = SlotArray(object, "TO");
    if (totals == nullptr) return ResultBadStoredText;
    for (int slot = 0; slot < kVatSlotCount; ++slot)
        if (!ReadAmountMember((*totals)[static_cast<rapidjson::SizeType>(slot)], TO[slot]))
            return ResultBadStoredText;
    const rapidjson::Value* ca = ObjectMember(object, "CA");
    if (ca == nullptr || !ReadAmountMember(*ca, CA)) return ResultBadStoredText;
    if (!ReadRequiredInteger(object, "CO", CO) || !ReadRequiredInteger(object, "CC", CC))
        return ResultBadStoredText;
    return ResultOk;
}

// The comma form order is one amount per TO entry, then CA, then CO and CC in hexadecimal.
int vatTotals::ReadTokens(wxStringTokenizer& tokens) {
    for (BcdAmount& total : TO)
        if (!NextAmount(tokens, total)) return ResultBadStoredText;
    if (!NextAmount(tokens, CA) || !NextHexInto(tokens, CO) || !NextHexInto(tokens, CC))
        return ResultBadStoredText;
    return ResultOk;
}

// Members are written in a fixed order, but the reader looks each one up by key, so the order
// carries no meaning.
wxString documentRecord::ToJsonText() const {
    rapidjson::Document document(rapidjson::kObjectType);
    Allocator& allocator = document.GetAllocator();
    document.AddMember("RT", static_cast<unsigned>(RT), allocator);
    document.AddMember("CU", StringValue(CU.utf8_string(), allocator), allocator);
    document.AddMember("DT", static_cast<unsigned>(DT), allocator);
    // VS is written as a signed byte, so 0xFF becomes -1. The reader takes -1 as 0xFFFFFFFF and
    // casts it back to 0xFF.
    document.AddMember("VS", static_cast<int>(static_cast<std::int8_t>(VS)), allocator);
    document.AddMember("TI", static_cast<std::int32_t>(TI), allocator);
    document.AddMember("NU", static_cast<std::int32_t>(NU), allocator);
    document.AddMember("CH", static_cast<std::int32_t>(CH), allocator);
    // The rate table is written only when present, as four uppercase digits per rate: 2300 becomes
    // "08FC".
    if (VA) {
        rapidjson::Value rates(rapidjson::kArrayType);
        for (std::uint16_t rate : *VA)
            rates.PushBack(StringValue(wxString::Format("%04X", rate).ToStdString(), allocator),
                           allocator);
        document.AddMember("VA", rates, allocator);
    }
    // FV and BI are written together, matching the reader's rule that BI is required whenever FV
    // is present.
    if (FV) {
        rapidjson::Value second, first;
        FV->WriteJson(second, allocator);
        BI->WriteJson(first, allocator);
        document.AddMember("FV", second, allocator);
        document.AddMember("BI", first, allocator);
    }
    document.AddMember("FA", FA, allocator);
    document.AddMember("FX", FX, allocator);
    document.AddMember("QU", QU, allocator);
    document.AddMember("MO", MO, allocator);
    document.AddMember("PA", StringValue(AmountText(PA), allocator), allocator);
    document.AddMember("RC", RC, allocator);
    if (PX) {
        rapidjson::Value third;
        PX->WriteJson(third, allocator);
        document.AddMember("PX", third, allocator);
    }
    document.AddMember("TX", TX, allocator);
    document.AddMember("TT", static_cast<std::int32_t>(TT), allocator);
    document.AddMember("TW", static_cast<std::int32_t>(TW), allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    // The prefix repeats RT as two hexadecimal digits, so RT 0x45 gives "JSON45{...}", which
    // StoredRecordType reads without parsing the JSON.
    return wxString::Format("%s%02X", kJsonPrefix, static_cast<unsigned>(RT)) +
           wxString::FromUTF8(buffer.GetString(), buffer.GetSize());
}

// Any text that does not start with "JSON" is read as the comma form.
int documentRecord::FromStoredText(const wxString& stored) {
    return stored.StartsWith(kJsonPrefix) ? FromJsonText(*this, stored) : FromCommaText(*this, stored);
}

// The type comes from characters 4 and 5 of the JSON form, or from the first comma token of the
// older form. Text that does not parse gives 0, and a longer token keeps only its low byte, so
// "1FF" gives 0xFF.
std::uint8_t StoredRecordType(const wxString& stored) {
    const wxString digits =
        stored.StartsWith(kJsonPrefix) ? stored.Mid(4, 2) : stored.BeforeFirst(',');
    std::uint32_t type = 0;
    return ParseHex(digits, type) ? static_cast<std::uint8_t>(type) : 0;
}
