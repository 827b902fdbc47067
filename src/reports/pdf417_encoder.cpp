// PDF417 encoder: segmentation into text, numeric and byte runs, the three compaction modes, the
// choice of error-correction level and symbol size, Reed-Solomon error correction over GF(929) and
// the painting of the rows into a packed bit matrix.
#include "reports/pdf417_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "reports/pdf417_tables.h"

namespace {

constexpr int kMaxTextBytes = 5420;
constexpr int kMaxCodewords = 928;
constexpr int kCodewordLimit = 927;  // compaction must stay below this codeword index
constexpr int kMaxTextValues = 10840;

constexpr int kLatchText = 900;
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
constexpr int kShiftByte = 913;
constexpr int kLatchByteFull = 924;

constexpr uint32_t kStartPattern = 0x1FEA8;  // 17 modules
constexpr uint32_t kStopPattern = 0x3FA29;   // 18 modules

// Text compaction sub-mode values.
constexpr int kPunctuationLatch = 25;
constexpr int kSpaceValue = 26;
constexpr int kLowerLatch = 27;  // in lower case: alpha shift
constexpr int kMixedLatch = 28;  // in mixed: alpha latch
constexpr int kPunctuationShift = 29;  // in punctuation: alpha latch

// Mixed and punctuation sub-mode characters in value order (CR, HT and LF are 13, 9 and 10).
constexpr std::string_view kMixedChars("0123456789&\r\t,:#-.$/+%*=^");
constexpr std::string_view kPunctuationChars(";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'");
static_assert(kMixedChars.size() == 25 && kPunctuationChars.size() == 29);

enum class SubMode { Alpha, Lower, Mixed, Punctuation };

struct Segment {
    char kind;  // 'T' text, 'N' numeric, 'B' byte
    int start;
    int end;  // exclusive
    int Length() const { return end - start; }
};

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsTextByte(uint8_t c) { return c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126); }

// The text of one segment with the class tests of text compaction.
class TextView {
public:
    TextView(const uint8_t* text, int length) : m_text(text), m_length(length) {}

    bool IsUpper(int i) const { return Has(i) && ((At(i) >= 'A' && At(i) <= 'Z') || At(i) == ' '); }
    bool IsLower(int i) const { return Has(i) && ((At(i) >= 'a' && At(i) <= 'z') || At(i) == ' '); }
    bool IsMixed(int i) const { return Has(i) && (At(i) == ' ' || kMixedChars.find(char(At(i))) != kMixedChars.npos); }
    bool IsPunctuation(int i) const {
        return Has(i) && kPunctuationChars.find(char(At(i))) != kPunctuationChars.npos;
    }
    bool IsUpperLetter(int i) const { return Has(i) && At(i) >= 'A' && At(i) <= 'Z'; }
    bool IsLowerLetter(int i) const { return Has(i) && At(i) >= 'a' && At(i) <= 'z'; }
    bool IsCompactable(int i) const { return IsMixed(i) || IsPunctuation(i) || IsUpper(i) || IsLower(i); }

    // The character's value in the sub-mode whose class it has.
    int Value(int i, SubMode mode) const {
        const uint8_t c = At(i);
        if (c == ' ' && mode != SubMode::Punctuation)
            return kSpaceValue;
        switch (mode) {
        case SubMode::Alpha: return c - 'A';
        case SubMode::Lower: return c - 'a';
        case SubMode::Mixed: return static_cast<int>(kMixedChars.find(char(c)));
        case SubMode::Punctuation: return static_cast<int>(kPunctuationChars.find(char(c)));
        }
        return 0;
    }
    bool InMode(int i, SubMode mode) const {
        switch (mode) {
        case SubMode::Alpha: return IsUpper(i);
        case SubMode::Lower: return IsLower(i);
        case SubMode::Mixed: return IsMixed(i);
        case SubMode::Punctuation: return IsPunctuation(i);
        }
        return false;
    }
    uint8_t At(int i) const { return m_text[i]; }
    int Length() const { return m_length; }

private:
    bool Has(int i) const { return i >= 0 && i < m_length; }

    const uint8_t* m_text;
    int m_length;
};

// Cuts one stretch without numeric runs into maximal runs of text bytes and of other bytes.
void AddTextAndByteRuns(const uint8_t* text, int start, int end, std::vector<Segment>& segments) {
    int i = start;
    while (i < end) {
        const bool isText = IsTextByte(text[i]);
        int j = i + 1;
        while (j < end && IsTextByte(text[j]) == isText)
            ++j;
        segments.push_back({isText ? 'T' : 'B', i, j});
        i = j;
    }
}

// Joins segments first to last into one of kind `kind`.
void Join(std::vector<Segment>& segments, size_t first, size_t last, char kind) {
    segments[first] = {kind, segments[first].start, segments[last].end};
    segments.erase(segments.begin() + first + 1, segments.begin() + last + 1);
}

// One merge at the first segment where a rule applies; false when none does.
bool MergeOnce(std::vector<Segment>& segments) {
    const size_t n = segments.size();
    for (size_t i = 0; i < n; ++i) {
        const Segment& s = segments[i];
        const Segment* previous = i > 0 ? &segments[i - 1] : nullptr;
        const Segment* next = i + 1 < n ? &segments[i + 1] : nullptr;
        if (s.kind == 'B' && s.Length() == 1 && previous && next && previous->kind == 'T' &&
            next->kind == 'T' && previous->Length() + next->Length() >= 3) {
            Join(segments, i - 1, i + 1, 'T');
            return true;
        }
        if (s.kind == 'T' && s.Length() >= 5) {
            auto joins = [](const Segment* other) {
                return other && (other->kind == 'T' || (other->kind == 'B' && other->Length() == 1));
            };
            const bool withPrevious = joins(previous);
            const bool withNext = joins(next);
            if (withPrevious || withNext) {
                Join(segments, withPrevious ? i - 1 : i, withNext ? i + 1 : i, 'T');
                return true;
            }
        }
        if (s.kind == 'B') {
            auto joins = [](const Segment* other) {
                return other && (other->kind == 'B' || (other->kind == 'T' && other->Length() < 5));
            };
            const bool withPrevious = joins(previous);
            const bool withNext = joins(next);
            if (withPrevious || withNext) {
                Join(segments, withPrevious ? i - 1 : i, withNext ? i + 1 : i, 'B');
                return true;
            }
        }
    }
    return false;
}

std::vector<Segment> SegmentText(const uint8_t* text, int length) {
    std::vector<Segment> segments;
    segments.reserve(20);
    int stretchStart = 0;
    int i = 0;
    while (i < length) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < length && IsDigit(text[j]))
            ++j;
        if (j - i >= 13) {
            AddTextAndByteRuns(text, stretchStart, i, segments);
            segments.push_back({'N', i, j});
            stretchStart = j;
        }
        i = j;
    }
    AddTextAndByteRuns(text, stretchStart, length, segments);

    while (MergeOnce(segments)) {
    }

    if (segments.size() == 1 && segments[0].kind == 'T' && segments[0].Length() >= 8 &&
        std::all_of(text + segments[0].start, text + segments[0].end, IsDigit))
        segments[0].kind = 'N';
    return segments;
}

// Writes codewords from index 1; the index ends at the codeword count. Each function returns false
// when the data would pass the codeword limit.
class Compactor {
public:
    explicit Compactor(int* codewords) : m_codewords(codewords) {}

    int Index() const { return m_index; }
    void Put(int codeword) { m_codewords[m_index++] = codeword; }

    bool Bytes(const uint8_t* data, int length) {
        if (m_index + (length - length / 6) >= kCodewordLimit)
            return false;
        int i = 0;
        for (; i + 6 <= length; i += 6) {
            uint64_t value = 0;
            for (int k = 0; k < 6; ++k)
                value = (value << 8) | data[i + k];
            for (int k = 4; k >= 0; --k) {
                m_codewords[m_index + k] = static_cast<int>(value % 900);
                value /= 900;
            }
            m_index += 5;
        }
        for (; i < length; ++i)
            Put(data[i]);
        return true;
    }

    bool Digits(const uint8_t* data, int length) {
        const int rest = length % 44;
        const int needed = 15 * (length / 44) + (rest ? rest / 3 + 1 : 0);
        if (m_index + needed >= kCodewordLimit)
            return false;
        for (int start = 0; start < length; start += 44) {
            const int group = std::min(44, length - start);
            // The decimal number "1" + digits, most significant digit first, divided down by 900.
            std::vector<int> decimal;
            decimal.reserve(group + 1);
            decimal.push_back(1);
            for (int k = 0; k < group; ++k)
                decimal.push_back(data[start + k] - '0');
            const int count = group / 3 + 1;
            for (int k = count - 1; k >= 0; --k) {
                int remainder = 0;
                for (int& digit : decimal) {
                    const int value = remainder * 10 + digit;
                    digit = value / 900;
                    remainder = value % 900;
                }
                m_codewords[m_index + k] = remainder;
            }
            m_index += count;
        }
        return true;
    }

    bool Text(const uint8_t* data, int length) {
        const TextView text(data, length);
        std::vector<int> values;
        values.reserve(2 * static_cast<size_t>(length) + 2);
        int byteShifts = 0;
        SubMode mode = SubMode::Alpha;
        auto latchToLower = [&](int i) {
            values.push_back(kLowerLatch);
            values.push_back(text.Value(i, SubMode::Lower));
            mode = SubMode::Lower;
        };
        for (int i = 0; i < length;) {
            if (values.size() > kMaxTextValues)
                return false;
            if (text.InMode(i, mode)) {
                values.push_back(text.Value(i, mode));
                ++i;
                continue;
            }
            if (!text.IsCompactable(i)) {
                if (values.size() % 2 == 1) {
                    values.push_back(kPunctuationShift);
                    if (mode == SubMode::Punctuation)
                        mode = SubMode::Alpha;
                }
                values.push_back(kShiftByte);
                values.push_back(text.At(i));
                ++byteShifts;
                ++i;
                continue;
            }
            switch (mode) {
            case SubMode::Alpha:
                if (text.IsLowerLetter(i)) {
                    latchToLower(i);
                } else {
                    MixedOrPunctuation(text, i, values, mode);
                }
                ++i;
                break;
            case SubMode::Lower:
                if (text.IsUpperLetter(i)) {
                    if (text.IsUpperLetter(i + 1) && text.IsUpperLetter(i + 2)) {
                        values.push_back(kMixedLatch);
                        values.push_back(kMixedLatch);
                        mode = SubMode::Alpha;
                    } else {
                        values.push_back(kLowerLatch);
                    }
                    values.push_back(text.Value(i, SubMode::Alpha));
                } else {
                    MixedOrPunctuation(text, i, values, mode);
                }
                ++i;
                break;
            case SubMode::Mixed:
                if (text.IsLowerLetter(i)) {
                    latchToLower(i);
                } else if (text.IsUpperLetter(i)) {
                    values.push_back(kMixedLatch);
                    values.push_back(text.Value(i, SubMode::Alpha));
                    mode = SubMode::Alpha;
                } else if (text.IsPunctuation(i + 1) && text.IsPunctuation(i + 2)) {
                    values.push_back(kPunctuationLatch);
                    values.push_back(text.Value(i, SubMode::Punctuation));
                    mode = SubMode::Punctuation;
                } else {
                    values.push_back(kPunctuationShift);
                    values.push_back(text.Value(i, SubMode::Punctuation));
                }
                ++i;
                break;
            case SubMode::Punctuation:
                values.push_back(kPunctuationShift);  // back to alpha; the character is taken again
                mode = SubMode::Alpha;
                break;
            }
        }
        if (values.size() % 2 == 1)
            values.push_back(kPunctuationShift);
        if (values.size() > kMaxTextValues)
            return false;
        const int needed = static_cast<int>(values.size() + 2 * byteShifts) / 2;
        if (m_index + needed >= kCodewordLimit)
            return false;
        for (size_t k = 0; k < values.size(); k += 2) {
            if (values[k] == kShiftByte) {
                Put(kShiftByte);
                Put(values[k + 1]);
            } else {
                Put(30 * values[k] + values[k + 1]);
            }
        }
        return true;
    }

private:
    // From alpha or lower case: a character of the mixed or punctuation sub-mode.
    static void MixedOrPunctuation(const TextView& text, int i, std::vector<int>& values, SubMode& mode) {
        if (text.IsMixed(i)) {
            values.push_back(kMixedLatch);
            values.push_back(text.Value(i, SubMode::Mixed));
            mode = SubMode::Mixed;
        } else if (text.IsPunctuation(i + 1) && text.IsPunctuation(i + 2)) {
            values.push_back(kMixedLatch);
            values.push_back(kPunctuationLatch);
            values.push_back(text.Value(i, SubMode::Punctuation));
            mode = SubMode::Punctuation;
        } else {
            values.push_back(kPunctuationShift);
            values.push_back(text.Value(i, SubMode::Punctuation));
        }
    }

    int* m_codewords;
    int m_index = 1;
};

// Compacts the text into codewords 1 onwards; returns the codeword count (0 for no data) or -1
// when it does not fit.
int CompactText(const uint8_t* text, int length, int* codewords) {
    const std::vector<Segment> segments = SegmentText(text, length);
    if (segments.empty())
        return 0;
    Compactor compactor(codewords);
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const uint8_t* data = text + s.start;
        bool fits = true;
        switch (s.kind) {
        case 'B':
            compactor.Put(s.Length() % 6 == 0 ? kLatchByteFull : kLatchByte);
            fits = compactor.Bytes(data, s.Length());
            break;
        case 'N':
            compactor.Put(kLatchNumeric);
            fits = compactor.Digits(data, s.Length());
            break;
        default:
            if (i > 0)
                compactor.Put(kLatchText);
            fits = compactor.Text(data, s.Length());
            break;
        }
        if (!fits)
            return -1;
    }
    return compactor.Index();
}

// The largest level L (8 down to 0) whose 2^(L+1) codewords fit into `room`; 0 when none does.
int HighestLevelFitting(int room) {
    for (int level = 8; level > 0; --level) {
        if ((2 << level) <= room)
            return level;
    }
    return 0;
}

void MaximumRectangle(int& columns, int& rows) {
    if (columns > 21) {
        columns = 29;
        rows = 32;
    } else {
        columns = 16;
        rows = 58;
    }
}

// Rows for the given columns; columns grow when 90 rows are not enough.
void RowsFromColumns(int needed, int& columns, int& rows) {
    rows = (needed - 1) / columns + 1;
    if (rows < 3) {
        rows = 3;
    } else if (rows > 90) {
        rows = 90;
        columns = (needed - 1) / 90 + 1;
    }
}

void ChooseSize(pdf417Symbol& symbol, int needed) {
    int& columns = symbol.dataColumns;
    int& rows = symbol.rows;
    if (symbol.options & kPdf417FixedRectangle) {
        if (columns * rows > kMaxCodewords)
            MaximumRectangle(columns, rows);
        if (columns * rows >= needed)
            return;
    }
    if (symbol.options & kPdf417FixedRows) {
        columns = (needed - 1) / rows + 1;
        if (columns > 30) {
            columns = 30;
            rows = (needed - 1) / 30 + 1;
        }
    } else if (symbol.options & (kPdf417FixedColumns | kPdf417FixedRectangle)) {
        RowsFromColumns(needed, columns, rows);
    } else {
        const float a = std::clamp(symbol.aspectRatio, 0.001f, 1000.0f);
        const float y = symbol.rowHeight;
        const float m = 73 * a - 4;
        const double root = std::sqrt(68.0 * a * needed * y + double(m) * m);
        columns = std::clamp(static_cast<int>(std::floor((root - m) / (34.0 * a) + 0.5)), 1, 30);
        RowsFromColumns(needed, columns, rows);
    }
    if (columns * rows > kMaxCodewords)
        MaximumRectangle(columns, rows);
}

// Appends the 2^(level+1) error-correction codewords of codewords[0 .. count-1] after them.
void AddErrorCorrection(int* codewords, int count, int level) {
    if (level < 0 || level > 8)
        level = 0;
    const int k = 2 << level;
    const uint16_t* a = Pdf417EcCoefficients(level);
    int* e = codewords + count;
    std::fill(e, e + k, 0);
    for (int d = 0; d < count; ++d) {
        const int t = (codewords[d] + e[0]) % 929;
        for (int j = 0; j < k; ++j) {
            const int higher = j == k - 1 ? 0 : e[j + 1];
            e[j] = (higher + 929 - (t * a[k - 1 - j]) % 929) % 929;
        }
    }
    for (int j = 0; j < k; ++j)
        e[j] = (929 - e[j]) % 929;
}

class RowPainter {
public:
    RowPainter(uint8_t* row) : m_row(row) {}
    void Put(uint32_t modules, int count) {
        for (int bit = count - 1; bit >= 0; --bit, ++m_position) {
            if (modules & (1u << bit))
                m_row[m_position / 8] |= static_cast<uint8_t>(0x80 >> (m_position % 8));
        }
    }

private:
    uint8_t* m_row;
    int m_position = 0;
};

void Paint(pdf417Symbol& symbol) {
    const int rows = symbol.rows;
    const int columns = symbol.dataColumns;
    const int level = symbol.errorLevel;
    symbol.bitColumns = 17 * columns + 69;
    const int bytesPerRow = (symbol.bitColumns - 1) / 8 + 1;
    symbol.bitMatrix.assign(static_cast<size_t>(rows) * bytesPerRow, 0);
    for (int i = 0; i < rows; ++i) {
        const int cluster = i % 3;
        const int base = 30 * (i / 3);
        int left = 0;
        int right = 0;
        switch (cluster) {
        case 0:
            left = base + (rows - 1) / 3;
            right = base + columns - 1;
            break;
        case 1:
            left = base + 3 * level + (rows - 1) % 3;
            right = base + (rows - 1) / 3;
            break;
        default:
            left = base + columns - 1;
            right = base + 3 * level + (rows - 1) % 3;
            break;
        }
        const uint32_t* patterns = kPdf417Patterns[cluster];
        RowPainter row(symbol.bitMatrix.data() + static_cast<size_t>(i) * bytesPerRow);
        row.Put(kStartPattern, 17);
        row.Put(patterns[left], 17);
        for (int c = 0; c < columns; ++c)
            row.Put(patterns[symbol.codewords[i * columns + c]], 17);
        row.Put(patterns[right], 17);
        row.Put(kStopPattern, 18);
    }
    if (symbol.options & kPdf417Invert) {
        for (uint8_t& byte : symbol.bitMatrix)
            byte = static_cast<uint8_t>(~byte);
    }
}

int Fail(pdf417Symbol& symbol, int code) {
    symbol.errorCode = code;
    return code;
}

}  // namespace

void InitPdf417Symbol(pdf417Symbol& symbol) {
    static const uint8_t kEmpty[1] = {0};
    symbol.options = 0;
    FreePdf417Symbol(symbol);
    symbol.errorCode = kPdf417Ok;
    symbol.textLength = -1;
    symbol.text = kEmpty;
    symbol.aspectRatio = 0.5f;
    symbol.rowHeight = 3.0f;
}

int EncodePdf417(pdf417Symbol& symbol) {
    symbol.errorCode = kPdf417Ok;
    symbol.bitMatrix.clear();
    if (symbol.options & kPdf417RawCodewords) {
        const int count = symbol.codewordCount;
        if (count < 1 || count > 926 || symbol.codewords[0] != count)
            return Fail(symbol, kPdf417InvalidParameters);
        if (!std::all_of(symbol.codewords, symbol.codewords + count, [](int c) { return c >= 0 && c <= 928; }))
            return Fail(symbol, kPdf417InvalidParameters);
    } else {
        if (!symbol.text)
            return Fail(symbol, kPdf417InvalidParameters);
        if (symbol.textLength < 0)
            symbol.textLength = static_cast<int>(std::strlen(reinterpret_cast<const char*>(symbol.text)));
        if (symbol.textLength > kMaxTextBytes)
            return Fail(symbol, kPdf417TextTooBig);
        const int count = CompactText(symbol.text, symbol.textLength, symbol.codewords);
        if (count < 0)
            return Fail(symbol, kPdf417TextTooBig);
        symbol.codewordCount = count;
        symbol.codewords[0] = count;
    }

    const int count = symbol.codewordCount;
    const int highest = HighestLevelFitting(kMaxCodewords - count);
    if (!(symbol.options & kPdf417UseErrorLevel))
        symbol.errorLevel = count <= 40 ? 2 : count <= 160 ? 3 : count <= 320 ? 4 : 5;
    symbol.errorLevel = std::clamp(symbol.errorLevel, 0, highest);

    symbol.dataColumns = std::clamp(symbol.dataColumns, 1, 30);
    symbol.rows = std::clamp(symbol.rows, 3, 90);
    const int needed = count + (2 << symbol.errorLevel);
    ChooseSize(symbol, needed);

    const int total = symbol.dataColumns * symbol.rows;
    const int level = HighestLevelFitting(total - count);
    symbol.errorLevel = level;
    const int pad = total - (2 << level) - count;
    std::fill(symbol.codewords + count, symbol.codewords + count + pad, kLatchText);
    symbol.codewordCount = count + pad;
    symbol.codewords[0] = symbol.codewordCount;

    AddErrorCorrection(symbol.codewords, symbol.codewordCount, level);
    symbol.codewordCount = total;
    Paint(symbol);
    return kPdf417Ok;
}

void FreePdf417Symbol(pdf417Symbol& symbol) {
    std::vector<uint8_t>().swap(symbol.bitMatrix);
}
