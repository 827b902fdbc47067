// The report PDF writer: layout calls are recorded per page as text, line and picture operations in
// millimetres; a Renderer writes them as the PDF's own page descriptions (points). Text widths come
// from pango, unhinted and with unrounded glyph positions, and the file's fonts are the faces pango
// resolves, so the layout made while recording matches the drawn text. Character advances are
// cached per font.
//
// Report lines are plain runs of a monospaced font: each character is shaped alone once per font
// and size, and a line made only of characters that shape to one glyph of the font itself is shown
// as one string of glyph ids from its measured start, the font's widths placing the rest. Any other
// line (a character the font lacks, one that combines) is shaped whole by pango and placed glyph by
// glyph.

#include "reports/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <unordered_map>
#include <variant>

#include <pango/pangocairo.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "reports/pdf_file_writer.h"
#include "reports/pdf_font.h"
#include "utils/utf8_append.h"

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;
constexpr double kDefaultMarginPt = 28.35;
constexpr double kLineWidthMm = 0.567 / kPointsPerMm;
constexpr double kReferenceSizePt = 100.0;  // advances are measured at this size and scaled

double MmToPt(double mm) { return mm * kPointsPerMm; }

struct PangoFontDescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoFontDescriptionDeleter>;

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

// Unhinted metrics and unrounded positions: widths scale linearly with the size and equal the
// advances that the PDF shows.
void SetExactMetrics(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

FontDescriptionPtr DescribeFace(const wxString& face, double sizePt) {
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), face.utf8_str());
    pango_font_description_set_absolute_size(description.get(), sizePt * PANGO_SCALE);
    return description;
}

// The face named by a font description file; empty when the file cannot be read or names none.
wxString ReadFaceName(const wxString& descriptionFile) {
    if (!wxFileName::FileExists(descriptionFile)) {
        return wxString();
    }
    wxXmlDocument document;
    if (!document.Load(descriptionFile) || document.GetRoot() == nullptr ||
        document.GetRoot()->GetName() != "pdf-font") {
        return wxString();
    }
    for (const wxXmlNode* child = document.GetRoot()->GetChildren(); child != nullptr;
         child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "face") {
            return child->GetNodeContent().Strip(wxString::both);
        }
    }
    return wxString();
}

// A glyph id as a page shows it in a literal string: two bytes, escaped where a string needs it.
struct GlyphCode {
    char bytes[4] = {};
    unsigned char size = 0;

    explicit GlyphCode(std::uint32_t glyph = 0) {
        for (const unsigned char byte : {static_cast<unsigned char>(glyph >> 8), static_cast<unsigned char>(glyph)}) {
            if (byte == '(' || byte == ')' || byte == '\\') {
                bytes[size++] = '\\';
                bytes[size++] = static_cast<char>(byte);
            } else if (byte == '\r' || byte == '\n') {  // a reader would take line ends for one another
                bytes[size++] = '\\';
                bytes[size++] = byte == '\r' ? 'r' : 'n';
            } else {
                bytes[size++] = static_cast<char>(byte);
            }
        }
    }
};

// The faces of a file by the faces pango resolves: each embedded once, named F1, F2, ...
class FontFaces {
public:
    explicit FontFaces(PdfFileWriter& file) : m_file(file) {}

    // Null for a font without a face.
    PdfFont* Find(PangoFont* font) {
        hb_font_t* hbFont = font != nullptr ? pango_font_get_hb_font(font) : nullptr;
        if (hbFont == nullptr) {
            return nullptr;
        }
        hb_face_t* face = hb_font_get_face(hbFont);
        std::unique_ptr<PdfFont>& found = m_faces[face];
        if (!found) {
            found = std::make_unique<PdfFont>(face, static_cast<int>(m_faces.size()), m_file);
            m_order.push_back(found.get());
        }
        return found.get();
    }

    // In the order they were first used.
    const std::vector<PdfFont*>& All() const { return m_order; }

private:
    PdfFileWriter& m_file;
    std::unordered_map<hb_face_t*, std::unique_ptr<PdfFont>> m_faces;
    std::vector<PdfFont*> m_order;
};

// The glyphs of one font at one size as pango shapes each character alone, found once per
// character with the drawing context's layout.
class FontGlyphs {
public:
    struct Glyph {
        GlyphCode code;
        bool inRun = false;    // one glyph of the embedded font itself: shown as part of its line's run
        // The file's map names this character for the glyph, so its text reads back without help.
        bool readsBack = false;
        char32_t character = 0;
    };

    FontGlyphs(PangoLayout* layout, FontDescriptionPtr description, double sizePt, FontFaces& faces)
        : m_layout(layout), m_description(std::move(description)), m_sizePt(sizePt) {
        PangoFont* font = nullptr;
        Shape(U'0', font);
        m_pdfFont = faces.Find(font);
        if (font != nullptr) {
            m_font.reset(PANGO_FONT(g_object_ref(font)));
        }
    }

    const PangoFontDescription* Description() const { return m_description.get(); }
    double SizePt() const { return m_sizePt; }
    // The font of the runs; null when the font could not be loaded (no character is then in a run).
    PdfFont* Font() const { return m_pdfFont; }

    const Glyph& Find(char32_t c) {
        if (c < kDirect) {
            if (!m_direct[c]) {
                m_direct[c] = Make(c);
            }
            return *m_direct[c];
        }
        auto found = m_glyphs.find(c);
        if (found == m_glyphs.end()) {
            found = m_glyphs.emplace(c, Make(c)).first;
        }
        return found->second;
    }

private:
    static constexpr char32_t kDirect = 0x250;  // Latin letters, Polish ones included

    // The glyphs pango gives c alone and, through font, the font of the only run (else null).
    const PangoGlyphString* Shape(char32_t c, PangoFont*& font) const {
        std::string utf8;
        AppendUtf8(utf8, c);
        pango_layout_set_font_description(m_layout, m_description.get());
        pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
        font = nullptr;
        PangoLayoutLine* line = pango_layout_get_line_readonly(m_layout, 0);
        if (line == nullptr || line->runs == nullptr || line->runs->next != nullptr) {
            return nullptr;
        }
        const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
        font = run->item->analysis.font;
        return run->glyphs;
    }

    Glyph Make(char32_t c) const {
        PangoFont* font = nullptr;
        const PangoGlyphString* glyphs = Shape(c, font);
        Glyph glyph;
        glyph.character = c;
        if (glyphs == nullptr || glyphs->num_glyphs != 1 || m_pdfFont == nullptr || !m_pdfFont->Embedded() ||
            font != m_font.get()) {
            return glyph;
        }
        const PangoGlyphInfo& info = glyphs->glyphs[0];
        glyph.inRun = info.glyph != PANGO_GLYPH_EMPTY && (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0 &&
                      info.glyph <= 0xFFFF && info.geometry.x_offset == 0 && info.geometry.y_offset == 0;
        if (glyph.inRun) {
            glyph.code = GlyphCode(info.glyph);
            glyph.readsBack = m_pdfFont->Use(info.glyph, std::u32string(1, c));
        }
        return glyph;
    }

    PangoLayout* m_layout;
    FontDescriptionPtr m_description;
    double m_sizePt;
    GObjectPtr<PangoFont> m_font;
    PdfFont* m_pdfFont = nullptr;
    std::optional<Glyph> m_direct[kDirect];
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace

// The pango font map and a context for measuring; the same map serves drawing at save time.
class PdfDocument::TextMetrics {
public:
    TextMetrics()
        : m_fontMap(pango_cairo_font_map_new()),
          m_context(pango_font_map_create_context(m_fontMap.get())),
          m_layout(nullptr) {
        SetExactMetrics(m_context.get());
        m_layout.reset(pango_layout_new(m_context.get()));
    }

    PangoFontMap* FontMap() const { return m_fontMap.get(); }

    // True when the font map resolves face to a font of exactly that family (no substitute).
    bool HasFace(const wxString& face) const {
        FontDescriptionPtr wanted = DescribeFace(face, kReferenceSizePt);
        GObjectPtr<PangoFont> font(pango_font_map_load_font(m_fontMap.get(), m_context.get(), wanted.get()));
        if (!font) {
            return false;
        }
        FontDescriptionPtr found(pango_font_describe(font.get()));
        const char* family = pango_font_description_get_family(found.get());
        return family != nullptr && face.IsSameAs(wxString::FromUTF8(family), false);
    }

    // Advance of c in points for a 1 pt font.
    double Advance(const PangoFontDescription* description, wchar_t c) const {
        pango_layout_set_font_description(m_layout.get(), description);
        const wxString character(c);
        const wxScopedCharBuffer utf8 = character.utf8_str();  // may point into character
        pango_layout_set_text(m_layout.get(), utf8.data(), static_cast<int>(utf8.length()));
        PangoRectangle logical;
        pango_layout_get_extents(m_layout.get(), nullptr, &logical);
        return logical.width / static_cast<double>(PANGO_SCALE) / kReferenceSizePt;
    }

private:
    GObjectPtr<PangoFontMap> m_fontMap;
    GObjectPtr<PangoContext> m_context;
    GObjectPtr<PangoLayout> m_layout;
};

struct PdfDocument::Font {
    wxString key;  // family in lower case + style in upper case
    wxString face;
    FontDescriptionPtr description;                       // at the reference size
    mutable std::unordered_map<wchar_t, double> advances;  // points per point of size
};

struct PdfDocument::Picture {
    wxString name;
    wxImage image;
};

// One recorded drawing call; coordinates in millimetres from the top-left page corner.
struct PdfDocument::Operation {
    struct Text {
        double x;         // start of the text
        double baseline;
        wxString text;
        int font;         // index into m_fonts
        double sizePt;
    };
    struct Line {
        double x1, y1, x2, y2;
    };
    struct Image {
        std::shared_ptr<const Picture> picture;
        double x, y, w, h;
    };
    std::variant<Text, Line, Image> what;
};

struct PdfDocument::Page {
    std::vector<Operation> operations;
};

// Writes pages into a PDF file beside its target, in order; the file replaces its target at Finish.
// Each page is a content stream of its own; fonts, the page tree and the document's information are
// written at the end, when the glyphs used are known. Text is shown in the font the layout measured
// with, each line from its measured start; a line with a character that has no glyph of its own in
// that font is placed glyph by glyph as pango shapes it, in the fallback fonts pango chooses.
class PdfDocument::Renderer {
public:
    Renderer(const PdfDocument& document, const wxString& name, int pageCount)
        : m_document(document),
          m_file(name),
          m_pageCount(wxString::Format("%d", pageCount)),
          m_faces(m_file),
          m_pageTree(m_file.Reserve()),
          m_fontResources(m_file.Reserve()),
          m_pageHeightPt(MmToPt(document.m_pageHeight)),
          m_context(pango_font_map_create_context(document.m_metrics->FontMap())) {
        SetExactMetrics(m_context.get());
        m_layout.reset(pango_layout_new(m_context.get()));
    }

    bool IsOpen() const { return m_file.IsOpen(); }

    void Draw(const Page& page) {
        m_content.assign("0 g\n");
        AppendPdfNumber(m_content, MmToPt(kLineWidthMm));
        m_content += " w\n";
        m_inText = false;
        m_textFont = nullptr;
        m_pageImages.clear();
        for (const Operation& operation : page.operations) {
            if (const auto* text = std::get_if<Operation::Text>(&operation.what)) {
                DrawText(*text);
            } else if (const auto* line = std::get_if<Operation::Line>(&operation.what)) {
                EndText();
                Point(line->x1, line->y1);
                m_content += "m ";
                Point(line->x2, line->y2);
                m_content += "l S\n";
            } else if (const auto* image = std::get_if<Operation::Image>(&operation.what)) {
                EndText();
                DrawImage(*image);
            }
        }
        EndText();
        const int contents = m_file.Reserve();
        m_file.WriteStream(contents, "", m_content.data(), m_content.size());
        std::string dictionary = "<</Type/Page/Parent " + Reference(m_pageTree) + "/MediaBox[0 0 ";
        AppendPdfNumber(dictionary, MmToPt(m_document.m_pageWidth));
        dictionary += ' ';
        AppendPdfNumber(dictionary, m_pageHeightPt);
        dictionary += "]/Resources<</Font " + Reference(m_fontResources);
        if (!m_pageImages.empty()) {
            dictionary += "/XObject<<";
            for (const int image : m_pageImages) {
                dictionary += "/I" + std::to_string(image) + " " + Reference(image);
            }
            dictionary += ">>";
        }
        dictionary += ">>/Contents " + Reference(contents) + ">>";
        const int pageObject = m_file.Reserve();
        m_file.WriteObject(pageObject, dictionary);
        m_pages.push_back(pageObject);
    }

    bool Finish() {
        std::string fonts = "<<";
        for (const PdfFont* font : m_faces.All()) {
            if (font->Embedded()) {
                font->Write(m_file);
                fonts += "/" + font->Name() + " " + Reference(font->ObjectId());
            }
        }
        m_file.WriteObject(m_fontResources, fonts + ">>");
        std::string kids;
        for (const int page : m_pages) {
            kids += Reference(page) + (kids.size() % 128 > 110 ? "\n" : " ");
        }
        m_file.WriteObject(m_pageTree, "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(m_pages.size()) + ">>");
        const int catalog = m_file.Reserve();
        m_file.WriteObject(catalog, "<</Type/Catalog/Pages " + Reference(m_pageTree) + ">>");
        const int info = m_file.Reserve();
        std::string information = "<<";
        if (!m_document.m_title.empty()) {
            information += "/Title ";
            AppendPdfTextString(information, ToCodePoints(m_document.m_title));
        }
        information += wxDateTime::Now().Format("/CreationDate (D:%Y%m%d%H%M%SZ)", wxDateTime::UTC).utf8_str().data();
        m_file.WriteObject(info, information + ">>");
        return m_file.Finish(catalog, info);
    }

private:
    static std::string Reference(int id) { return std::to_string(id) + " 0 R"; }

    static std::u32string ToCodePoints(const wxString& text) {
        std::u32string out;
        for (const wxUniChar c : text) out.push_back(static_cast<char32_t>(c.GetValue()));
        return out;
    }

    // Appends a point given in millimetres from the top-left corner in page coordinates.
    void Point(double xMm, double yMm) {
        AppendPdfNumber(m_content, MmToPt(xMm));
        m_content += ' ';
        AppendPdfNumber(m_content, m_pageHeightPt - MmToPt(yMm));
        m_content += ' ';
    }

    void BeginText() {
        if (!m_inText) {
            m_content += "BT\n";
            m_inText = true;
            // A text object starts at the origin.
            m_lineStartKnown = true;
            m_lineX = 0;
            m_lineY = 0;
        }
    }

    void EndText() {
        if (m_inText) {
            m_content += "ET\n";
            m_inText = false;
        }
    }

    void SelectFont(const PdfFont& font, double sizePt) {
        if (&font != m_textFont || sizePt != m_textSizePt) {
            m_content += '/';
            m_content += font.Name();
            m_content += ' ';
            AppendPdfNumber(m_content, sizePt);
            m_content += " Tf\n";
            m_textFont = &font;
            m_textSizePt = sizePt;
        }
    }

    // Moves the text position to x, y (points, from the top-left corner); glyphs are stretched
    // across by widthScale. Unstretched, the move is told from the last line start, which repeats
    // from line to line; the positions are rounded first, so the moves add up to them exactly.
    void TextAt(double x, double y, double widthScale = 1) {
        const long long lineX = std::llround(x * 1000);
        const long long lineY = std::llround((m_pageHeightPt - y) * 1000);
        if (m_lineStartKnown && widthScale == 1) {
            AppendPdfNumber(m_content, (lineX - m_lineX) / 1000.0);
            m_content += ' ';
            AppendPdfNumber(m_content, (lineY - m_lineY) / 1000.0);
            m_content += " Td\n";
        } else {
            AppendPdfNumber(m_content, widthScale);
            m_content += " 0 0 1 ";
            AppendPdfNumber(m_content, lineX / 1000.0);
            m_content += ' ';
            AppendPdfNumber(m_content, lineY / 1000.0);
            m_content += " Tm\n";
        }
        m_lineStartKnown = widthScale == 1;
        m_lineX = lineX;
        m_lineY = lineY;
    }

    void AppendString(const GlyphCode& code) {
        m_content += '(';
        m_content.append(code.bytes, code.size);
        m_content += ")Tj\n";
    }

    // Shows one glyph inside a span that tells its text, for a glyph whose map entry is another text.
    void ShowGlyphWithText(const GlyphCode& code, const std::u32string& text) {
        m_content += "/Span<</ActualText";
        AppendPdfTextString(m_content, text);
        m_content += ">>BDC ";
        AppendString(code);
        m_content += "EMC\n";
    }

    void DrawText(const Operation::Text& text) {
        const wxString& alias = m_document.m_nbAlias;
        const wxString* shown = &text.text;
        wxString replaced;
        if (!alias.empty() && text.text.find(alias) != wxString::npos) {
            replaced = text.text;
            replaced.Replace(alias, m_pageCount);
            shown = &replaced;
        }
        FontGlyphs& font = Glyphs(text.font, text.sizePt);
        m_line.clear();
        for (const wxUniChar c : *shown) {
            const FontGlyphs::Glyph& glyph = font.Find(static_cast<char32_t>(c.GetValue()));
            if (!glyph.inRun) {
                ShowShaped(font, MmToPt(text.x), MmToPt(text.baseline), *shown);
                return;
            }
            m_line.push_back(&glyph);
        }
        BeginText();
        SelectFont(*font.Font(), font.SizePt());
        TextAt(MmToPt(text.x), MmToPt(text.baseline));
        bool open = false;  // inside a string of glyphs
        for (const FontGlyphs::Glyph* glyph : m_line) {
            if (glyph->readsBack) {
                m_content += open ? "" : "(";
                m_content.append(glyph->code.bytes, glyph->code.size);
                open = true;
                continue;
            }
            if (open) {
                m_content += ")Tj\n";
                open = false;
            }
            ShowGlyphWithText(glyph->code, std::u32string(1, glyph->character));
        }
        if (open) {
            m_content += ")Tj\n";
        }
    }

    // Places the glyphs pango gives the whole line, each where pango puts it, in the font of its run
    // (a character no font has: the embedded font's missing-glyph box, standing for the character).
    void ShowShaped(const FontGlyphs& font, double x, double y, const wxString& text) {
        pango_layout_set_font_description(m_layout.get(), font.Description());
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(m_layout.get(), utf8.data(), static_cast<int>(utf8.length()));
        PangoLayoutLine* line = pango_layout_get_line_readonly(m_layout.get(), 0);
        int runX = 0;  // pango units
        for (GSList* item = line != nullptr ? line->runs : nullptr; item != nullptr; item = item->next) {
            const auto* run = static_cast<const PangoGlyphItem*>(item->data);
            PdfFont* runFont = m_faces.Find(run->item->analysis.font);
            const PangoGlyphString* glyphs = run->glyphs;
            for (int i = 0; i < glyphs->num_glyphs; ++i) {
                const PangoGlyphInfo& info = glyphs->glyphs[i];
                const double glyphX = x + (runX + info.geometry.x_offset) / static_cast<double>(PANGO_SCALE);
                const double glyphY = y + info.geometry.y_offset / static_cast<double>(PANGO_SCALE);
                runX += info.geometry.width;
                if (info.glyph == PANGO_GLYPH_EMPTY) {
                    continue;
                }
                const std::u32string characters = ClusterText(utf8.data(), run, i);
                const double sizePt = font.SizePt();
                if ((info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
                    // No font has it: a box fills the room pango left for it, and the font's missing
                    // glyph, unseen and stretched across that room, stands for its text.
                    const double width = info.geometry.width / static_cast<double>(PANGO_SCALE);
                    const PdfFont* own = font.Font();
                    if (own != nullptr && own->Embedded() && own->Width(0) > 0) {
                        ShowGlyph(*font.Font(), sizePt, 0, glyphX, glyphY, width / (own->Width(0) * sizePt / 1000),
                                  characters, true);
                    }
                    EndText();
                    m_content += "q 0.1 w ";
                    AppendPdfNumber(m_content, glyphX + 0.1 * width);
                    m_content += ' ';
                    AppendPdfNumber(m_content, m_pageHeightPt - glyphY);
                    m_content += ' ';
                    AppendPdfNumber(m_content, 0.8 * width);
                    m_content += ' ';
                    AppendPdfNumber(m_content, 0.75 * sizePt);
                    m_content += " re S Q\n";
                } else if (runFont != nullptr && info.glyph <= 0xFFFF) {
                    if (runFont->Embedded()) {
                        ShowGlyph(*runFont, sizePt, info.glyph, glyphX, glyphY, 1, characters, false);
                    } else {
                        EndText();
                        runFont->AppendOutline(m_content, info.glyph, glyphX, m_pageHeightPt - glyphY, sizePt);
                    }
                }
            }
        }
    }

    // Shows one glyph at x, y (points, from the top-left corner), stretched across by widthScale,
    // standing for characters; unseen when hidden.
    void ShowGlyph(PdfFont& font, double sizePt, std::uint32_t glyph, double x, double y, double widthScale,
                   const std::u32string& characters, bool hidden) {
        BeginText();
        SelectFont(font, sizePt);
        TextAt(x, y, widthScale);
        m_content += hidden ? "3 Tr " : "";
        if (font.Use(glyph, characters)) {
            AppendString(GlyphCode(glyph));
        } else {
            ShowGlyphWithText(GlyphCode(glyph), characters);
        }
        m_content += hidden ? "0 Tr\n" : "";
    }

    // The characters glyph i of run stands for: its cluster's for the cluster's first glyph, none for
    // the others.
    static std::u32string ClusterText(const char* text, const PangoGlyphItem* run, int i) {
        const PangoGlyphString* glyphs = run->glyphs;
        const int cluster = glyphs->log_clusters[i];
        if (i > 0 && glyphs->log_clusters[i - 1] == cluster) {
            return std::u32string();
        }
        int end = run->item->length;
        for (int j = 0; j < glyphs->num_glyphs; ++j) {
            if (glyphs->log_clusters[j] > cluster && glyphs->log_clusters[j] < end) {
                end = glyphs->log_clusters[j];
            }
        }
        const wxString characters = wxString::FromUTF8(text + run->item->offset + cluster, static_cast<std::size_t>(end - cluster));
        return ToCodePoints(characters);
    }

    void DrawImage(const Operation::Image& image) {
        // A year's report holds tens of thousands of pictures: their names are kept short.
        const wxScopedCharBuffer name = image.picture->name.utf8_str();
        auto found = m_images.find(std::string(name.data(), name.length()));
        if (found == m_images.end()) {
            found = m_images.emplace(std::string(name.data(), name.length()), WriteImage(image.picture->image)).first;
        }
        const int object = found->second;
        if (std::find(m_pageImages.begin(), m_pageImages.end(), object) == m_pageImages.end()) {
            m_pageImages.push_back(object);
        }
        m_content += "q ";
        AppendPdfNumber(m_content, MmToPt(image.w));
        m_content += " 0 0 ";
        AppendPdfNumber(m_content, MmToPt(image.h));
        m_content += ' ';
        Point(image.x, image.y + image.h);
        m_content += "cm /I" + std::to_string(object) + " Do Q\n";
    }

    // Writes the picture as an image object: grey when it holds only greys, one bit a pixel when
    // only black and white; its transparency (alpha or mask colour) as a soft mask.
    int WriteImage(const wxImage& image) {
        const std::size_t width = static_cast<std::size_t>(image.GetWidth());
        const std::size_t height = static_cast<std::size_t>(image.GetHeight());
        const std::size_t pixels = width * height;
        const unsigned char* rgb = image.GetData();
        std::string alpha;
        if (image.HasAlpha() || image.HasMask()) {
            alpha.assign(pixels, '\xFF');
            const unsigned char* source = image.GetAlpha();
            const bool hasMask = image.HasMask();
            const unsigned char mask[3] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
            for (std::size_t i = 0; i < pixels; ++i) {
                if (source != nullptr) alpha[i] = static_cast<char>(source[i]);
                if (hasMask && std::equal(mask, mask + 3, rgb + 3 * i)) alpha[i] = 0;
            }
            if (alpha.find_first_not_of('\xFF') == std::string::npos) alpha.clear();
        }
        bool grey = true;
        bool blackAndWhite = true;
        for (std::size_t i = 0; i < pixels && grey; ++i) {
            const unsigned char* p = rgb + 3 * i;
            grey = p[0] == p[1] && p[1] == p[2];
            blackAndWhite = blackAndWhite && (p[0] == 0 || p[0] == 255);
        }
        std::string data;
        int bits = 8;
        if (grey && blackAndWhite) {
            bits = 1;
            const std::size_t rowBytes = (width + 7) / 8;
            data.assign(rowBytes * height, '\0');
            for (std::size_t y = 0; y < height; ++y) {
                for (std::size_t x = 0; x < width; ++x) {
                    if (rgb[3 * (y * width + x)] != 0) data[y * rowBytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
                }
            }
        } else if (grey) {
            data.resize(pixels);
            for (std::size_t i = 0; i < pixels; ++i) data[i] = static_cast<char>(rgb[3 * i]);
        } else {
            data.assign(reinterpret_cast<const char*>(rgb), 3 * pixels);
        }
        const std::string size = "/Width " + std::to_string(width) + "/Height " + std::to_string(height);
        std::string dictionary = "/Type/XObject/Subtype/Image" + size + "/ColorSpace/" +
                                 (grey ? "DeviceGray" : "DeviceRGB") + "/BitsPerComponent " + std::to_string(bits);
        if (!alpha.empty()) {
            const int softMask = m_file.Reserve();
            m_file.WriteStream(softMask, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray/BitsPerComponent 8",
                               alpha.data(), alpha.size());
            dictionary += "/SMask " + Reference(softMask);
        }
        const int id = m_file.Reserve();
        m_file.WriteStream(id, dictionary, data.data(), data.size());
        return id;
    }

    FontGlyphs& Glyphs(int font, double sizePt) {
        std::unique_ptr<FontGlyphs>& glyphs = m_glyphs[{font, sizePt}];
        if (!glyphs) {
            glyphs = std::make_unique<FontGlyphs>(m_layout.get(), DescribeFace(m_document.m_fonts[font].face, sizePt),
                                                  sizePt, m_faces);
        }
        return *glyphs;
    }

    const PdfDocument& m_document;
    PdfFileWriter m_file;
    const wxString m_pageCount;
    FontFaces m_faces;
    const int m_pageTree;
    const int m_fontResources;
    const double m_pageHeightPt;
    GObjectPtr<PangoContext> m_context;
    GObjectPtr<PangoLayout> m_layout;
    std::map<std::pair<int, double>, std::unique_ptr<FontGlyphs>> m_glyphs;  // by font index and size
    std::unordered_map<std::string, int> m_images;  // image objects by picture name: each written once
    std::vector<int> m_pages;                  // page objects
    // The page being drawn.
    std::string m_content;
    bool m_inText = false;
    bool m_lineStartKnown = false;  // the last line start, in thousandths of a point, was unstretched
    long long m_lineX = 0;
    long long m_lineY = 0;
    const PdfFont* m_textFont = nullptr;
    double m_textSizePt = 0;
    std::vector<int> m_pageImages;  // the image objects used, named I<object number>
    std::vector<const FontGlyphs::Glyph*> m_line;
};


PdfDocument::PdfDocument()
    : m_pageWidth(kA4WidthMm),
      m_pageHeight(kA4HeightMm),
      m_leftMargin(kDefaultMarginPt / kPointsPerMm),
      m_topMargin(m_leftMargin),
      m_rightMargin(m_leftMargin),
      m_cellMargin(m_leftMargin / 10),
      m_pageBreakTrigger(m_pageHeight - 2 * m_leftMargin),
      m_x(m_leftMargin),
      m_y(m_topMargin),
      m_metrics(std::make_unique<TextMetrics>()) {}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::AcceptPageBreak() { return m_autoPageBreak; }

bool PdfDocument::AddFont(const wxString& family, const wxString& style, const wxString& descriptionFile) {
    const wxString face = ReadFaceName(descriptionFile);
    if (face.empty() || !m_metrics->HasFace(face)) {
        return false;
    }
    const wxString key = family.Lower() + style.Upper();
    for (Font& font : m_fonts) {
        if (font.key == key) {
            font.face = face;
            font.description = DescribeFace(face, kReferenceSizePt);
            font.advances.clear();
            return true;
        }
    }
    m_fonts.push_back(Font{key, face, DescribeFace(face, kReferenceSizePt), {}});
    return true;
}

bool PdfDocument::SetFont(const wxString& family, const wxString& style, double sizePt) {
    const wxString key = family.Lower() + style.Upper();
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].key == key) {
            m_currentFont = static_cast<int>(i);
            m_fontSizePt = sizePt;
            return true;
        }
    }
    return false;
}

void PdfDocument::SetAutoPageBreak(bool autoBreak, double margin) {
    m_autoPageBreak = autoBreak;
    m_pageBreakTrigger = m_pageHeight - margin;
}

void PdfDocument::AliasNbPages(const wxString& alias) { m_nbAlias = alias; }

void PdfDocument::SetTitle(const wxString& title) { m_title = title; }

void PdfDocument::AddPage() {
    if (m_closed) {
        return;
    }
    if (m_pageNo > 0) {
        EndPage();
    }
    OpenPage();
    m_x = m_leftMargin;
    m_y = m_topMargin;
    m_inHeaderOrFooter = true;
    Header();
    m_inHeaderOrFooter = false;
}

int PdfDocument::PageNo() const { return m_pageNo; }

void PdfDocument::OpenPage() {
    ++m_pageNo;
    if (m_countOnly) {
        return;
    }
    if (m_renderer && !m_pages.empty()) {
        m_renderer->Draw(m_pages.back());
        // Pictures drawn are embedded; a later use of a name takes its pixels again.
        m_pictures.clear();
        m_pages.back().operations.clear();  // the next page keeps the room
        return;
    }
    m_pages.emplace_back();
}

void PdfDocument::CountPagesOnly() { m_countOnly = true; }

void PdfDocument::EndPage() {
    m_inHeaderOrFooter = true;
    Footer();
    m_inHeaderOrFooter = false;
}

void PdfDocument::SetX(double x) { m_x = x >= 0 ? x : m_pageWidth + x; }

void PdfDocument::SetY(double y) {
    m_x = m_leftMargin;
    m_y = y >= 0 ? y : m_pageHeight + y;
}

double PdfDocument::CharWidth(wchar_t c) const {
    if (m_currentFont < 0) {
        return 0;
    }
    const Font& font = m_fonts[m_currentFont];
    auto found = font.advances.find(c);
    if (found == font.advances.end()) {
        found = font.advances.emplace(c, m_metrics->Advance(font.description.get(), c)).first;
    }
    return found->second * m_fontSizePt / kPointsPerMm;
}

double PdfDocument::GetStringWidth(const wxString& text) const {
    double width = 0;
    for (const wxUniChar c : text) {
        width += CharWidth(static_cast<wchar_t>(c.GetValue()));
    }
    return width;
}

void PdfDocument::DrawText(double x, double baseline, const wxString& text) {
    if (m_currentFont < 0 || m_pages.empty() || m_closed || text.empty()) {
        return;
    }
    m_pages.back().operations.push_back(
        Operation{Operation::Text{x, baseline, text, m_currentFont, m_fontSizePt}});
}

void PdfDocument::Cell(double w, double h, const wxString& text, PdfLineBreak lineBreak, PdfAlign align) {
    if (m_y + h > m_pageBreakTrigger && !m_inHeaderOrFooter && AcceptPageBreak()) {
        const double x = m_x;
        AddPage();
        m_x = x;
    }
    if (w == 0) {
        w = m_pageWidth - m_rightMargin - m_x;
    }
    if (!text.empty()) {
        double dx = m_cellMargin;
        if (align == PdfAlign::Right) {
            dx = w - m_cellMargin - GetStringWidth(text);
        } else if (align == PdfAlign::Center) {
            dx = (w - GetStringWidth(text)) / 2;
        }
        const double fontSizeMm = m_fontSizePt / kPointsPerMm;
        DrawText(m_x + dx, m_y + 0.5 * h + 0.3 * fontSizeMm, text);
    }
    m_lastHeight = h;
    switch (lineBreak) {
    case PdfLineBreak::Right:
        m_x += w;
        break;
    case PdfLineBreak::NextLine:
        m_y += h;
        m_x = m_leftMargin;
        break;
    case PdfLineBreak::Below:
        m_y += h;
        break;
    }
}

void PdfDocument::Ln(double h) {
    m_x = m_leftMargin;
    m_y += h < 0 ? m_lastHeight : h;
}

void PdfDocument::Line(double x1, double y1, double x2, double y2) {
    if (m_pages.empty() || m_closed) {
        return;
    }
    m_pages.back().operations.push_back(Operation{Operation::Line{x1, y1, x2, y2}});
}

bool PdfDocument::Image(const wxString& name, const wxImage& image, double x, double y, double w, double h) {
    if (m_countOnly) {
        return w > 0 && h > 0;
    }
    if (m_pages.empty() || m_closed || !(w > 0) || !(h > 0)) {
        return false;
    }
    std::shared_ptr<Picture>& picture = m_pictures[name];
    if (!picture) {
        if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0) {
            m_pictures.erase(name);
            return false;
        }
        picture = std::make_shared<Picture>(Picture{name, image});
    }
    m_pages.back().operations.push_back(Operation{Operation::Image{picture, x, y, w, h}});
    return true;
}

std::unique_ptr<PdfDocument::Renderer> PdfDocument::StartRenderer(const wxString& name, int pageCount) const {
    auto renderer = std::make_unique<Renderer>(*this, name, pageCount);
    return renderer->IsOpen() ? std::move(renderer) : nullptr;
}

bool PdfDocument::SaveAsFile(const wxString& name, const KeepGoingCheck& keepGoing) {
    if (!m_closed) {
        if (m_pageNo == 0) {
            AddPage();
        }
        EndPage();
        m_closed = true;
    }
    std::unique_ptr<Renderer> renderer = StartRenderer(name, PageNo());
    if (!renderer) {
        return false;
    }
    for (const Page& page : m_pages) {
        if (!ShouldGoOn(keepGoing)) {
            return false;
        }
        renderer->Draw(page);
    }
    return renderer->Finish();
}

bool PdfDocument::StartFile(const wxString& name, int pageCount) {
    m_renderer = StartRenderer(name, pageCount);
    m_expectedPages = pageCount;
    return m_renderer != nullptr;
}

bool PdfDocument::FinishFile() {
    if (!m_renderer || m_closed) {
        return false;
    }
    if (m_pageNo == 0) {
        AddPage();
    }
    EndPage();
    m_closed = true;
    std::unique_ptr<Renderer> renderer = std::move(m_renderer);
    renderer->Draw(m_pages.back());
    m_pages.clear();
    // The alias already drawn says m_expectedPages: a different count would be a wrong file.
    return m_pageNo == m_expectedPages && renderer->Finish();
}
