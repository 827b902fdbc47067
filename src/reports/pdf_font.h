#pragma once
// One font face as a PDF file uses it. A TrueType face is embedded once per file as a composite
// font (glyph ids as character codes, Identity-H), reduced to the glyphs the file shows with every
// glyph keeping its id, with their widths and a map from glyph to text so that the file's text can be
// searched and copied. A face without TrueType outlines (CFF) is not embedded: its glyphs are drawn
// as filled outlines.

#include <cstdint>
#include <map>
#include <string>

#include <hb.h>

class PdfFileWriter;

class PdfFont {
public:
    // Takes a reference to face. number (from 1) names it in the pages ("F1") and tells its subset
    // apart; an embedded font reserves the number of its font dictionary in file.
    PdfFont(hb_face_t* face, int number, PdfFileWriter& file);
    ~PdfFont();
    PdfFont(const PdfFont&) = delete;
    PdfFont& operator=(const PdfFont&) = delete;

    bool Embedded() const { return m_trueType; }
    const std::string& Name() const { return m_name; }
    int ObjectId() const { return m_objectId; }

    // Marks glyph as shown standing for text. The first text a glyph is used for becomes its entry in
    // the map; true when that entry is text (the file then reads the glyph back as text without
    // being told).
    bool Use(std::uint32_t glyph, const std::u32string& text);

    // Advance of glyph in thousandths of the font size.
    double Width(std::uint32_t glyph) const;

    // Appends the path operators that fill glyph's outline at size (points), its origin at x, y
    // (PDF page coordinates).
    void AppendOutline(std::string& out, std::uint32_t glyph, double x, double y, double size) const;

    // Writes the font's objects (the dictionary reserved, the descendant font, its descriptor, the
    // font program and the text map). Only for an embedded font.
    void Write(PdfFileWriter& file) const;

private:
    std::string BaseFontName() const;
    std::string Widths() const;
    std::string Descriptor(int fontFile) const;
    std::string ToUnicodeMap() const;
    std::string FontProgram() const;

    hb_face_t* m_face;
    hb_font_t* m_font;  // scaled to font units
    std::string m_name;
    int m_number;
    bool m_trueType;
    int m_objectId;
    std::map<std::uint32_t, std::u32string> m_glyphs;  // shown, with the text each stands for
};
