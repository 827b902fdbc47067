#pragma once
// Reading PDF files back in tests with the poppler utilities: the text (pdftotext), the position of
// every word (pdftotext -bbox), the fonts (pdffonts), the image uses (pdfimages -list) and where
// the ink of a page lies (pdftoppm); and checking their structure with qpdf. Each call
// runs the program on the file; an empty result means the program failed or found nothing.

#include <string>
#include <vector>

// Bounding box, in millimetres from the top-left corner, of the dark pixels (below half grey) of
// one page rendered at 10 pixels per millimetre, looking only inside region; all zero when the
// region holds no dark pixel.
struct PdfBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
PdfBox PdfDarkBox(const std::string& pdfPath, int page, const PdfBox& region);

// The text of the file in reading order; pages end with a form feed.
std::string PdfText(const std::string& pdfPath);

struct PdfWord {
    int page;          // 1-based
    double xMin, yMin;  // millimetres from the top-left page corner
    double xMax, yMax;
    std::string text;  // UTF-8
};
std::vector<PdfWord> PdfWords(const std::string& pdfPath);
// The first word of that text; null when there is none.
const PdfWord* FindPdfWord(const std::vector<PdfWord>& words, const std::string& text);

// The pdffonts table (two heading lines, then one line per font).
std::string PdfFonts(const std::string& pdfPath);

struct PdfImageUse {
    int page;
    int width;     // pixels
    int height;    // pixels
    int objectId;  // the embedded image object; equal ids share one copy of the data
};
std::vector<PdfImageUse> PdfImages(const std::string& pdfPath);

// Whether qpdf finds the file's structure sound (cross-reference table, objects, streams) with no
// warning. Readers such as poppler mend a broken table silently, so the other probes do not tell.
bool PdfIsWellFormed(const std::string& pdfPath);

// The bytes of a PDF file without its creation date, the one thing two writes of the same pages
// may differ in.
std::string PdfWithoutCreationDate(std::string pdf);
