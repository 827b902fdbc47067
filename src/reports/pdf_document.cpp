// The report PDF writer: layout calls are recorded per page as text, line and picture operations in
// millimetres; a Renderer draws them with cairo's PDF surface (points) and pango. Text widths come
// from the same pango font map that draws, unhinted and with unrounded glyph positions, so the
// layout made while recording matches the drawn text. Character advances are cached per font.
//
// Shaping every line anew with pango cost most of a report's time, while report lines are plain
// runs of a monospaced font: each character is shaped alone once per font and size, and a line
// made only of characters that shape to one glyph of the font itself is drawn as that glyph run,
// the consecutive lines of a column in one cairo call. Any other line (a character the font lacks,
// one that combines) is shaped whole by pango as before. Runs go to cairo without their text, which
// spares cairo's text work per character: the file's text layer then takes each glyph's character
// from the font's map, so a line with a character the map does not name first for its glyph (or
// one beyond the Latin letters, not checked) is drawn alone with its text.

#include "reports/pdf_document.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <unordered_map>
#include <variant>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "reports/replace_file.h"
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

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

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

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<ReplacementFile*>(closure)->Write(reinterpret_cast<const char*>(data), length)
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// Copies a picture into a cairo surface: opaque pictures as RGB24, pictures with alpha or a mask
// colour as premultiplied ARGB32. Null when cairo cannot hold the picture.
CairoSurfacePtr SurfaceFromImage(const wxImage& image) {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool hasMask = image.HasMask();
    const bool transparent = image.HasAlpha() || hasMask;
    CairoSurfacePtr surface(
        cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    const unsigned char maskR = hasMask ? image.GetMaskRed() : 0;
    const unsigned char maskG = hasMask ? image.GetMaskGreen() : 0;
    const unsigned char maskB = hasMask ? image.GetMaskBlue() : 0;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            std::uint32_t r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
            std::uint32_t a = 255;
            if (alpha != nullptr) {
                a = alpha[i];
            }
            if (hasMask && r == maskR && g == maskG && b == maskB) {
                a = 0;
            }
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The glyphs of one font at one size as pango shapes each character alone, found once per
// character with the drawing context's layout.
class FontGlyphs {
public:
    struct Glyph {
        unsigned long index = 0;
        int advance = 0;        // pango units
        bool inRun = false;     // one glyph of the font itself: drawn in a glyph run
        // The font's character map names this character first for the glyph, so the file's text
        // layer reads it back without being told.
        bool readsBack = false;
    };

    FontGlyphs(PangoLayout* layout, FontDescriptionPtr description)
        : m_layout(layout), m_description(std::move(description)) {
        PangoFont* font = nullptr;
        Shape(U'0', font);
        if (font != nullptr) {
            m_font.reset(PANGO_FONT(g_object_ref(font)));
            FindFirstCharacters();
        }
    }

    const PangoFontDescription* Description() const { return m_description.get(); }
    // Null when the font could not be loaded: then no character is drawn in a run.
    cairo_scaled_font_t* ScaledFont() const {
        return m_font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(m_font.get())) : nullptr;
    }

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
        if (glyphs == nullptr || glyphs->num_glyphs != 1 || !m_font || font != m_font.get()) {
            return glyph;
        }
        const PangoGlyphInfo& info = glyphs->glyphs[0];
        glyph.index = info.glyph;
        glyph.advance = info.geometry.width;
        glyph.inRun = info.glyph != PANGO_GLYPH_EMPTY && (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0 &&
                      info.geometry.x_offset == 0 && info.geometry.y_offset == 0;
        const auto first = m_firstCharacters.find(info.glyph);
        glyph.readsBack = first != m_firstCharacters.end() && first->second == c;
        return glyph;
    }

    // The lowest character of the font's map for each glyph that a character below kDirect
    // gives: the one the file's text layer takes for the glyph when no text comes with it.
    void FindFirstCharacters() {
        hb_font_t* font = pango_font_get_hb_font(m_font.get());
        for (char32_t c = 0; c < kDirect; ++c) {
            hb_codepoint_t glyph = 0;
            if (font != nullptr && hb_font_get_nominal_glyph(font, c, &glyph)) {
                m_firstCharacters.emplace(glyph, c);
            }
        }
    }

    PangoLayout* m_layout;
    FontDescriptionPtr m_description;
    GObjectPtr<PangoFont> m_font;
    std::optional<Glyph> m_direct[kDirect];
    std::unordered_map<unsigned long, char32_t> m_firstCharacters;  // by glyph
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
    CairoSurfacePtr surface;
    int width;   // pixels
    int height;  // pixels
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

// Draws pages into a PDF file beside its target through cairo's PDF surface, in order; the file
// replaces its target at Finish. The surface is made when the first page is drawn, so that the
// document's title and page-count alias may still be set after StartFile.
class PdfDocument::Renderer {
public:
    Renderer(const PdfDocument& document, const wxString& name, int pageCount)
        : m_document(document), m_file(name), m_pageCount(wxString::Format("%d", pageCount)) {}
    ~Renderer() {
        // Destroyed without Finish: the surface writes what it holds into the temporary file,
        // which the file then removes.
        m_glyphs.clear();
        m_layout.reset();
        m_context.reset();
        m_cr.reset();
        m_surface.reset();
    }

    bool IsOpen() const { return m_file.IsOpen(); }

    void Draw(const Page& page) {
        if (!m_surface) {
            Open();
        }
        cairo_t* cr = m_cr.get();
        for (const Operation& operation : page.operations) {
            if (const auto* text = std::get_if<Operation::Text>(&operation.what)) {
                DrawText(*text);
                continue;
            }
            ShowRun();
            if (const auto* line = std::get_if<Operation::Line>(&operation.what)) {
                cairo_move_to(cr, MmToPt(line->x1), MmToPt(line->y1));
                cairo_line_to(cr, MmToPt(line->x2), MmToPt(line->y2));
                cairo_stroke(cr);
            } else if (const auto* image = std::get_if<Operation::Image>(&operation.what)) {
                const Picture* picture = image->picture.get();
                cairo_save(cr);
                cairo_translate(cr, MmToPt(image->x), MmToPt(image->y));
                cairo_scale(cr, MmToPt(image->w) / picture->width, MmToPt(image->h) / picture->height);
                cairo_set_source_surface(cr, picture->surface.get(), 0, 0);
                // Barcode modules stay sharp: no smoothing between pixels.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        }
        ShowRun();
        cairo_show_page(cr);
    }

    bool Finish() {
        if (!m_surface) {
            Open();
        }
        const bool drawn = cairo_status(m_cr.get()) == CAIRO_STATUS_SUCCESS;
        m_glyphs.clear();
        m_layout.reset();
        m_context.reset();
        m_cr.reset();
        cairo_surface_finish(m_surface.get());
        const bool written = cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS;
        m_surface.reset();
        return drawn && written && m_file.Commit();
    }

private:
    // Adds the text to the glyph run, or draws it shaped when a character cannot join a run.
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
        if (&font != m_runFont) {
            ShowRun();
            m_runFont = &font;
        }
        const std::size_t lineStart = m_runGlyphs.size();
        const double x = MmToPt(text.x);
        const double y = MmToPt(text.baseline);
        int advance = 0;  // pango units, summed as pango sums them
        bool needsText = false;
        for (const wxUniChar c : *shown) {
            const FontGlyphs::Glyph& glyph = font.Find(static_cast<char32_t>(c.GetValue()));
            if (!glyph.inRun) {
                m_runGlyphs.resize(lineStart);
                ShowRun();
                ShowShaped(font, x, y, *shown);
                return;
            }
            m_runGlyphs.push_back(cairo_glyph_t{glyph.index, x + advance / static_cast<double>(PANGO_SCALE), y});
            needsText = needsText || !glyph.readsBack;
            advance += glyph.advance;
        }
        if (needsText) {
            ShowLineWithText(lineStart, *shown);
        }
    }

    // Draws the glyphs gathered so far. The file's text layer takes their characters from the
    // font: every glyph in a run reads back as its character.
    void ShowRun() {
        if (m_runGlyphs.empty()) {
            return;
        }
        cairo_set_scaled_font(m_cr.get(), m_runFont->ScaledFont());
        cairo_show_glyphs(m_cr.get(), m_runGlyphs.data(), static_cast<int>(m_runGlyphs.size()));
        m_runGlyphs.clear();
    }

    // Draws the run's glyphs from lineStart on - a line with a glyph that would not read back as
    // its character - alone, with its text and one cluster per character.
    void ShowLineWithText(std::size_t lineStart, const wxString& text) {
        std::vector<cairo_glyph_t> line(m_runGlyphs.begin() + static_cast<std::ptrdiff_t>(lineStart),
                                        m_runGlyphs.end());
        m_runGlyphs.resize(lineStart);
        ShowRun();
        std::string utf8;
        std::vector<cairo_text_cluster_t> clusters;
        for (const wxUniChar c : text) {
            clusters.push_back(cairo_text_cluster_t{AppendUtf8(utf8, static_cast<char32_t>(c.GetValue())), 1});
        }
        cairo_set_scaled_font(m_cr.get(), m_runFont->ScaledFont());
        cairo_show_text_glyphs(m_cr.get(), utf8.data(), static_cast<int>(utf8.size()), line.data(),
                               static_cast<int>(line.size()), clusters.data(), static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
    }

    void ShowShaped(const FontGlyphs& font, double x, double y, const wxString& text) {
        pango_layout_set_font_description(m_layout.get(), font.Description());
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(m_layout.get(), utf8.data(), static_cast<int>(utf8.length()));
        cairo_move_to(m_cr.get(), x, y);
        pango_cairo_show_layout_line(m_cr.get(), pango_layout_get_line_readonly(m_layout.get(), 0));
    }

    FontGlyphs& Glyphs(int font, double sizePt) {
        std::unique_ptr<FontGlyphs>& glyphs = m_glyphs[{font, sizePt}];
        if (!glyphs) {
            glyphs = std::make_unique<FontGlyphs>(m_layout.get(),
                                                  DescribeFace(m_document.m_fonts[font].face, sizePt));
        }
        return *glyphs;
    }

    void Open() {
        m_surface.reset(cairo_pdf_surface_create_for_stream(WriteToFile, &m_file, MmToPt(m_document.m_pageWidth),
                                                           MmToPt(m_document.m_pageHeight)));
        if (!m_document.m_title.empty()) {
            cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_TITLE, m_document.m_title.utf8_str());
        }
        m_cr.reset(cairo_create(m_surface.get()));
        m_context.reset(pango_font_map_create_context(m_document.m_metrics->FontMap()));
        pango_cairo_update_context(m_cr.get(), m_context.get());
        SetExactMetrics(m_context.get());
        m_layout.reset(pango_layout_new(m_context.get()));
        cairo_set_source_rgb(m_cr.get(), 0, 0, 0);
        cairo_set_line_width(m_cr.get(), MmToPt(kLineWidthMm));
    }

    const PdfDocument& m_document;
    ReplacementFile m_file;
    const wxString m_pageCount;
    CairoSurfacePtr m_surface;
    std::unique_ptr<cairo_t, CairoDeleter> m_cr;
    GObjectPtr<PangoContext> m_context;
    GObjectPtr<PangoLayout> m_layout;
    std::map<std::pair<int, double>, std::unique_ptr<FontGlyphs>> m_glyphs;  // by font index and size
    // The glyph run not yet drawn and its font.
    FontGlyphs* m_runFont = nullptr;
    std::vector<cairo_glyph_t> m_runGlyphs;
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
        CairoSurfacePtr surface = SurfaceFromImage(image);
        if (!surface) {
            m_pictures.erase(name);
            return false;
        }
        // The name identifies the picture to cairo, which embeds it once: a surface made again for
        // the name after its first page was drawn (and its surface let go) refers to the same copy.
        const wxScopedCharBuffer utf8 = name.utf8_str();
        char* id = static_cast<char*>(std::malloc(utf8.length()));
        if (id != nullptr) {
            std::memcpy(id, utf8.data(), utf8.length());
            cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID,
                                        reinterpret_cast<const unsigned char*>(id), utf8.length(), std::free, id);
        }
        picture = std::make_shared<Picture>(Picture{std::move(surface), image.GetWidth(), image.GetHeight()});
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
