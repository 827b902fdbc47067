/*
 * Prepares one HarfBuzz face for use in a PDF. The constructor embeds the face only when its
 * 'glyf' table is non-empty, and then reserves the font dictionary's number at once so that pages
 * can refer to it early. While pages are laid out, Use records each shown glyph and its text in
 * m_glyphs, which is ordered by glyph id. Write must come after all Use calls: it writes the Type0
 * dictionary, the descendant font with its widths, the descriptor, the subset program and the
 * ToUnicode map, all taken from m_glyphs. A face that is not embedded is drawn through
 * AppendOutline instead, which turns HarfBuzz draw callbacks into PDF path operators.
 */
#include "reports/pdf_font.h"

#include <cstring>
#include <memory>

#include <hb-ot.h>
#include <hb-subset.h>

#include "reports/pdf_file_writer.h"

namespace {

// Drops the reference a BlobPtr holds, so tables from Table are released when the pointer goes out
// of scope.
struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, BlobDeleter>;

// A table of the face, empty when the face has none.
BlobPtr Table(hb_face_t* face, hb_tag_t tag) { return BlobPtr(hb_face_reference_table(face, tag)); }

// Reads bytes most significant first and sign-extends: size 2 gives an int16 and size 4 an int32.
// For example, bytes FF FE with size 2 give -2.
int BigEndian(const char* bytes, int size) {
    unsigned value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return size == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
}

// A field of a table; 0 when the table is shorter.
int Field(hb_blob_t* table, unsigned offset, int size) {
    // A missing table comes back as an empty blob of length 0, so the bounds check makes every
    // field of it read as 0.
    unsigned length = 0;
    const char* data = hb_blob_get_data(table, &length);
    return offset + size <= length ? BigEndian(data + offset, size) : 0;
}

// Fills four hex digits from the right and keeps only the low 16 bits: 0x41 gives "0041".
std::string Hex4(std::uint32_t value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kHex[value & 0xF];
    return out;
}

// Outline of one glyph as PDF path operators.
struct OutlineTarget {
    // scale converts font units to points and (x, y) is the glyph's origin on the page. Point
    // writes the origin plus the unit scaled, followed by a space so that an operator letter can
    // come next.
    std::string* out;
    double x, y, scale;
    void Point(float px, float py) {
        AppendPdfNumber(*out, x + px * scale);
        out->push_back(' ');
        AppendPdfNumber(*out, y + py * scale);
        out->push_back(' ');
    }
};

hb_draw_funcs_t* OutlineFunctions() {
    // Built once through a static local and made immutable, then shared by every font and every
    // glyph drawn.
    static hb_draw_funcs_t* functions = [] {
        hb_draw_funcs_t* f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                auto* t = static_cast<OutlineTarget*>(data);
                t->Point(x, y);
                *t->out += "m\n";
            }, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                auto* t = static_cast<OutlineTarget*>(data);
                t->Point(x, y);
                *t->out += "l\n";
            }, nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t* st, float cx, float cy, float x, float y, void*) {
                auto* t = static_cast<OutlineTarget*>(data);
                // The same curve as a cubic one.
                t->Point(st->current_x + 2.0f / 3 * (cx - st->current_x), st->current_y + 2.0f / 3 * (cy - st->current_y));
                // Each cubic control point lies two thirds of the way from an end point toward the
                // quadratic control point. For example, from (0,0) with control (3,0) to (3,3),
                // the controls are (2,0) and (3,1).
                t->Point(x + 2.0f / 3 * (cx - x), y + 2.0f / 3 * (cy - y));
                t->Point(x, y);
                *t->out += "c\n";
            }, nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y, float x,
                  float y, void*) {
                auto* t = static_cast<OutlineTarget*>(data);
                t->Point(c1x, c1y);
                t->Point(c2x, c2y);
                t->Point(x, y);
                *t->out += "c\n";
            }, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) {
                *static_cast<OutlineTarget*>(data)->out += "h\n";
            }, nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return functions;
}

}  // namespace

// m_objectId's initialiser reads m_trueType, which works only because m_trueType is declared
// earlier; changing the field order would break this. A face that is not embedded gets 0 and
// reserves nothing. The face reference taken here is released in the destructor.
PdfFont::PdfFont(hb_face_t* face, int number, PdfFileWriter& file)
    : m_face(hb_face_reference(face)),
      m_font(hb_font_create(face)),
      m_name("F" + std::to_string(number)),
      m_number(number),
      m_trueType(hb_blob_get_length(Table(face, HB_TAG('g', 'l', 'y', 'f')).get()) > 0),
      m_objectId(m_trueType ? file.Reserve() : 0) {}

PdfFont::~PdfFont() {
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
}

bool PdfFont::Use(std::uint32_t glyph, const std::u32string& text) {
    // emplace leaves an existing entry unchanged, so the first text a glyph was used for stays.
    // For example, glyph 7 used for "fi" and then for "f" returns false on the second call.
    return m_glyphs.emplace(glyph, text).first->second == text;
}

void PdfFont::AppendOutline(std::string& out, std::uint32_t glyph, double x, double y, double size) const {
    // m_font works in font units, so the scale is size / upem: 12 points in a 2048-unit face gives
    // 12/2048 points per unit.
    OutlineTarget target{&out, x, y, size / hb_face_get_upem(m_face)};
    hb_font_get_glyph_shape(m_font, glyph, OutlineFunctions(), &target);
    // A single "f" fills all the contours of the glyph together with the nonzero winding rule.
    out += "f\n";
}

std::string PdfFont::BaseFontName() const {
    // Six capital letters and "+" mark a subset; the letters tell this file's subsets apart.
    std::string tag(6, 'A');
    // m_number is written in base 26 into the rightmost letters and the rest stay 'A': 1 gives
    // "AAAAAB" and 27 gives "AAAABB".
    for (int i = 5, n = m_number; i >= 0 && n > 0; --i, n /= 26) tag[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
    char name[128] = {};
    unsigned size = sizeof name;
    // The buffer starts zeroed, so when the face has no PostScript name the text stays empty and
    // the name becomes "Font".
    hb_ot_name_get_utf8(m_face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
    std::string clean;
    for (const char* c = name; *c != 0; ++c) {
        // Only printable ASCII that is not a PDF delimiter or '#' is kept, so the name can follow
        // "/" without escaping.
        if (*c > ' ' && *c < 127 && std::strchr("()<>[]{}/%#", *c) == nullptr) clean.push_back(*c);
    }
    return tag + "+" + (clean.empty() ? "Font" : clean);
}

double PdfFont::Width(std::uint32_t glyph) const {
    // Turns the advance from font units into thousandths of the em: 1024 units in a 2048-unit face
    // gives 500.
    return hb_font_get_glyph_h_advance(m_font, glyph) * 1000.0 / hb_face_get_upem(m_face);
}

// Groups runs of consecutive glyph ids in the "first [w w ...]" form. Because m_glyphs is ordered,
// a new group starts at each gap: glyphs 3, 4 and 9 give "[3[w3 w4]9[w9]]". An empty map gives
// "[]".
std::string PdfFont::Widths() const {
    std::string out = "[";
    std::uint32_t next = 0;
    bool open = false;
    for (const auto& entry : m_glyphs) {
        if (!open || entry.first != next) {
            if (open) out += "]";
            out += std::to_string(entry.first) + "[";
            open = true;
        } else {
            out += " ";
        }
        AppendPdfNumber(out, Width(entry.first));
        next = entry.first + 1;
    }
    if (open) out += "]";
    return out + "]";
}

std::string PdfFont::Descriptor(int fontFile) const {
    const double scale = 1000.0 / hb_face_get_upem(m_face);
    const BlobPtr head = Table(m_face, HB_TAG('h', 'e', 'a', 'd'));
    const BlobPtr post = Table(m_face, HB_TAG('p', 'o', 's', 't'));
    hb_position_t ascent = 0, descent = 0, capHeight = 0;
    hb_ot_metrics_get_position(m_font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascent);
    hb_ot_metrics_get_position(m_font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descent);
    // When the face gives no cap height, the ascender is used in its place.
    if (!hb_ot_metrics_get_position(m_font, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)) capHeight = ascent;
    // Offset 12 of 'post' is isFixedPitch. Flags 5 sets FixedPitch and Symbolic; 4 sets Symbolic
    // alone.
    const bool fixedPitch = Field(post.get(), 12, 4) != 0;
    std::string out = "<</Type/FontDescriptor/FontName/" + BaseFontName() + "/Flags " + (fixedPitch ? "5" : "4") +
                      "/FontBBox[";
    // Reads xMin, yMin, xMax and yMax from 'head' at offsets 36 to 42, each scaled to glyph space,
    // with a space between values and "]" after the last.
    for (unsigned offset = 36; offset <= 42; offset += 2) {
        AppendPdfNumber(out, Field(head.get(), offset, 2) * scale);
        out += offset < 42 ? " " : "]";
    }
    out += "/ItalicAngle ";
    // italicAngle is a 16.16 fixed-point value, so dividing by 65536 gives degrees: -819200
    // becomes -12.5.
    AppendPdfNumber(out, Field(post.get(), 4, 4) / 65536.0);
    out += "/Ascent ";
    AppendPdfNumber(out, ascent * scale);
    out += "/Descent ";
    AppendPdfNumber(out, descent * scale);
    out += "/CapHeight ";
    AppendPdfNumber(out, capHeight * scale);
    return out + "/StemV 80/FontFile2 " + std::to_string(fontFile) + " 0 R>>";
}

// Maps each glyph id, used as a two-byte code, to its UTF-16BE text. Glyphs with empty text are
// left out.
std::string PdfFont::ToUnicodeMap() const {
    std::string entries;
    int count = 0;
    std::string out =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    const auto flush = [&] {
        if (count > 0) out += std::to_string(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (const auto& entry : m_glyphs) {
        if (entry.second.empty()) continue;
        std::string text;
        AppendPdfTextString(text, entry.second);
        // AppendPdfTextString starts with "<FEFF", so substr(5) keeps the units and the closing
        // ">". For example, glyph 3 for "A" gives "<0003><0041>".
        entries += "<" + Hex4(entry.first) + "><" + text.substr(5);  // without the byte-order mark
        entries += "\n";
        if (++count == 100) flush();  // a block holds at most 100 entries
    }
    // Writes the last, partial block and writes nothing when it is empty: 250 mapped glyphs give
    // blocks of 100, 100 and 50.
    flush();
    return out + "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
}

std::string PdfFont::FontProgram() const {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    BlobPtr blob;
    if (input != nullptr) {
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        // Glyph 0 is kept along with every used glyph.
        hb_set_add(glyphs, 0);
        for (const auto& entry : m_glyphs) hb_set_add(glyphs, entry.first);
        // Glyph ids stay as they are: the pages show them.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                                   HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H')}) {
            hb_set_add(drop, tag);
        }
        hb_face_t* subset = hb_subset_or_fail(m_face, input);
        // The input is destroyed whether or not the subset was made.
        hb_subset_input_destroy(input);
        if (subset != nullptr) {
            // The blob reference is taken before the subset face is destroyed, so the bytes stay
            // valid after it is gone.
            blob.reset(hb_face_reference_blob(subset));
            hb_face_destroy(subset);
        }
    }
    // This fallback also applies when the subset input could not be created at all.
    if (!blob || hb_blob_get_length(blob.get()) == 0) {
        blob.reset(hb_face_reference_blob(m_face));  // the whole font when it cannot be reduced
    }
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    return std::string(data, length);
}

void PdfFont::Write(PdfFileWriter& file) const {
    // Four numbers are reserved up front so that each dictionary can refer to objects written
    // after it. m_objectId must have been reserved by the constructor, which happens only for an
    // embedded face.
    const int descendant = file.Reserve();
    const int descriptor = file.Reserve();
    const int program = file.Reserve();
    const int toUnicode = file.Reserve();
    const std::string baseFont = BaseFontName();
    file.WriteObject(m_objectId, "<</Type/Font/Subtype/Type0/BaseFont/" + baseFont +
                                     "/Encoding/Identity-H/DescendantFonts[" + std::to_string(descendant) +
                                     " 0 R]/ToUnicode " + std::to_string(toUnicode) + " 0 R>>");
    // The Identity CIDToGIDMap matches RETAIN_GIDS in FontProgram: each character code equals its
    // glyph id in the subset program.
    file.WriteObject(descendant, "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + baseFont +
                                     "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                                     "/FontDescriptor " + std::to_string(descriptor) +
                                     " 0 R/CIDToGIDMap/Identity/W" + Widths() + ">>");
    file.WriteObject(descriptor, Descriptor(program));
    const std::string fontProgram = FontProgram();
    // Length1 is the size of the program before compression; WriteStream adds the compressed
    // Length.
    file.WriteStream(program, "/Length1 " + std::to_string(fontProgram.size()), fontProgram.data(), fontProgram.size());
    const std::string map = ToUnicodeMap();
    file.WriteStream(toUnicode, "", map.data(), map.size());
}
