// Runs the poppler utilities and qpdf through popen and parses their output.
#include "support/pdf_probe.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    return pclose(pipe) == 0 ? output : std::string();
}

std::string UnescapeHtml(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::char_traits<char>::length(entity), plain);
        }
    }
    return text;
}

}  // namespace

std::string PdfText(const std::string& pdfPath) { return Run("pdftotext -enc UTF-8 " + Quoted(pdfPath) + " -"); }

std::vector<PdfWord> PdfWords(const std::string& pdfPath) {
    const std::string html = Run("pdftotext -enc UTF-8 -bbox " + Quoted(pdfPath) + " -");
    std::vector<PdfWord> words;
    static const std::regex token(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), token); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++page;
            continue;
        }
        words.push_back(PdfWord{page, std::stod(m[1]) * kMmPerPoint, std::stod(m[2]) * kMmPerPoint,
                                std::stod(m[3]) * kMmPerPoint, std::stod(m[4]) * kMmPerPoint,
                                UnescapeHtml(m[5])});
    }
    return words;
}

const PdfWord* FindPdfWord(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& word : words) {
        if (word.text == text) {
            return &word;
        }
    }
    return nullptr;
}

std::string PdfFonts(const std::string& pdfPath) { return Run("pdffonts " + Quoted(pdfPath)); }

std::vector<PdfImageUse> PdfImages(const std::string& pdfPath) {
    std::istringstream lines(Run("pdfimages -list " + Quoted(pdfPath)));
    std::vector<PdfImageUse> images;
    std::string line;
    // Columns: page num type width height color comp bpc enc interp object ID ...
    for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
    }
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        PdfImageUse use{};
        std::string num, type, color, comp, bpc, enc, interp;
        if (fields >> use.page >> num >> type >> use.width >> use.height >> color >> comp >> bpc >> enc >> interp >>
            use.objectId) {
            images.push_back(use);
        }
    }
    return images;
}

bool PdfIsWellFormed(const std::string& pdfPath) { return !Run("qpdf --check " + Quoted(pdfPath)).empty(); }

PdfBox PdfDarkBox(const std::string& pdfPath, int page, const PdfBox& region) {
    constexpr int kPixelsPerMm = 10;
    // Only the region is rendered: x, y, W, H crop the page, in pixels.
    const int left = std::max(0, static_cast<int>(region.xMin * kPixelsPerMm));
    const int top = std::max(0, static_cast<int>(region.yMin * kPixelsPerMm));
    const int right = static_cast<int>(region.xMax * kPixelsPerMm);
    const int bottom = static_cast<int>(region.yMax * kPixelsPerMm);
    PdfBox box;
    if (right <= left || bottom <= top) {
        return box;
    }
    const std::string pgm = Run("pdftoppm -gray -r 254 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                " -x " + std::to_string(left) + " -y " + std::to_string(top) + " -W " +
                                std::to_string(right - left) + " -H " + std::to_string(bottom - top) + " " +
                                Quoted(pdfPath));
    // Binary PGM: "P5", width, height, maximum value, one white-space byte, then the pixels.
    std::istringstream header(pgm);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    if (!(header >> magic >> width >> height >> maxValue) || magic != "P5" || maxValue != 255) {
        return box;
    }
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    if (pgm.size() < start + static_cast<std::size_t>(width) * height) {
        return box;
    }
    int xMin = width, yMin = height, xMax = -1, yMax = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = reinterpret_cast<const unsigned char*>(pgm.data() + start) +
                                   static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (row[x] < 128) {
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
            }
        }
    }
    if (xMax >= 0) {
        box = PdfBox{static_cast<double>(left + xMin) / kPixelsPerMm, static_cast<double>(top + yMin) / kPixelsPerMm,
                     static_cast<double>(left + xMax + 1) / kPixelsPerMm,
                     static_cast<double>(top + yMax + 1) / kPixelsPerMm};
    }
    return box;
}

std::string PdfWithoutCreationDate(std::string pdf) {
    const std::size_t at = pdf.find("/CreationDate (");
    if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) + 1 - at);
    return pdf;
}
