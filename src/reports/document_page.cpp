// The document view's HTML page: printed lines as styled paragraphs, barcodes and logos as data: URIs.
#include "reports/document_page.h"

#include <algorithm>
#include <functional>
#include <limits>

#include <wx/base64.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>

#include "medium/cache_rows.h"
#include "medium/day_file_path.h"
#include "medium/filedecoder.h"
#include "medium/result_code.h"
#include "medium/stored_document.h"
#include "reports/barcode_render.h"
#include "utils/escape_pairs.h"
#include "utils/report_lines.h"

namespace {

const char kPageStart[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//en\"\"http://www.w3.org/TR/REC-html40/loose.dtd\">"
    "<html><head><title>Document Preview</title><meta charset='UTF-8'> "
    "<meta name='viewport' content='width=device-width, initial-scale=1.0'> "
    "<style media='screen' type='text/css'> p { margin: 0px;  padding: 0px; } </style></head>"
    "<body><table border='0' align='center' "
    "style='font-size: small;font-family: Courier New,monospace;line-height: 130%;'> <tr><td>";
const char kPageEnd[] = "</td></tr></table></body></html>";

constexpr int kNarrowWidth = 40;
constexpr int kWideWidth = 56;
constexpr int kDoubleSizeWidth = 14;   // characters of a double-size line
constexpr int kDoubleSizePercent = 400;
constexpr double kLogoFullWidth = 640;  // pixels of a logo as wide as the paper

// The escape-pair position of a style code: the first ESC + code gives the number of visible
// characters before it plus 1; every occurrence of the pair is then removed. 0 when absent.
int TakeStyleCode(wxString& line, wxChar code) {
    wxString pair(kEscape);
    pair += code;
    const size_t at = line.find(pair);
    if (at == wxString::npos) return 0;
    const int position = VisibleLength(line, static_cast<int>(at)) + 1;
    line.Replace(pair, wxEmptyString);
    return position;
}

// Medium text as page text: escaped, blanks kept.
wxString PageText(const wxString& text) { return HtmlNonBreakingSpaces(HtmlEscape(text)); }

// One printed line as a paragraph of a printout `width` characters wide.
wxString Paragraph(wxString line, int width) {
    const int bold1 = TakeStyleCode(line, 'W');
    const int italic = TakeStyleCode(line, '4');
    const int underline = TakeStyleCode(line, '_');
    const int bold2 = TakeStyleCode(line, 'E');
    const int larger = TakeStyleCode(line, 'e');
    const int doubleSize = TakeStyleCode(line, 'd');
    const int bold3 = TakeStyleCode(line, 'B');
    line = StripEscapes(line, true);

    const int spacingFrom = bold3 ? bold3 : bold2 ? bold2 : bold1;
    const bool bold = spacingFrom != 0;
    if (bold) line = SpaceOut(line, spacingFrom - 1);

    wxString style;
    if (bold || italic || underline || larger || doubleSize) {
        style = " style='";
        if (bold) style += "font-weight:bold;";
        if (italic) style += "font-style:italic;";
        if (larger) style += wxString::Format("font-size:%d%%;", HtmlFontPercent(width));
        if (doubleSize)
            style += wxString::Format("margin-top: 10pt; margin-bottom: 10pt;font-size:%d%%;", kDoubleSizePercent);
        style += "'";
    }

    const int lineWidth = doubleSize ? kDoubleSizeWidth : width;
    wxString text;
    if (underline) {
        // The underline runs from its pair's position to the last non-blank character; a position
        // beyond the line gives an empty span at its end. The filling blanks follow the span.
        line.Trim(true);
        const size_t end = line.length();
        const size_t begin = std::min<size_t>(static_cast<size_t>(underline - 1), end);
        const wxString filled = JustifyPair(line, wxEmptyString, lineWidth);
        text = PageText(filled.substr(0, begin)) + "<span style='text-decoration:underline;'>" +
               PageText(filled.substr(begin, end - begin)) + "</span>" + PageText(filled.substr(end));
    } else {
        text = PageText(JustifyPair(line, wxEmptyString, lineWidth));
    }
    return "<p" + style + " >" + text + "</p>";
}

// A PNG picture as a data: URI; empty when it cannot be encoded.
wxString PngDataUri(const wxImage& image) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryOutputStream png;
    if (!image.IsOk() || !image.SaveFile(png, wxBITMAP_TYPE_PNG)) return wxString();
    const wxStreamBuffer& buffer = *png.GetOutputStreamBuffer();
    return "data:image/png;base64," + wxBase64Encode(buffer.GetBufferStart(), buffer.GetBufferSize());
}

void AppendBarcode(wxString& page, const documentRecord& record) {
    wxImage image;
    const wxString picture = RenderBarcode(record, image) ? PngDataUri(image) : wxString();
    if (!picture.empty())
        page << "<p align='center'><img align='center' src='" << picture << "' /></p>";
    else
        page << "<p align='center'>" << PageText(record.graphicText) << "</p>";
    // Code 128 carries its data as the human-readable line under the bars, up to its first NUL.
    if ((record.barcodeKind == BarcodeCode128 || record.barcodeKind == BarcodeCode128Alt) &&
        !record.barcodeData.empty()) {
        const char* data = reinterpret_cast<const char*>(record.barcodeData.data());
        size_t length = 0;
        while (length < record.barcodeData.size() && data[length] != '\0') ++length;
        page << "<p align='center'>" << PageText(wxString::From8BitData(data, length)) << "</p>";
    }
}

// Decodes the picture record at an offset of the document's day file into a decoder.
using PictureLookUp = std::function<void(std::int32_t offset, documentFileDecoder& decoder)>;

void AppendLogo(wxString& page, const documentRecord& logo, const PictureLookUp& lookUp) {
    // An offset beyond the signed range would read as "from the start of the file".
    if (!lookUp || logo.logoImageOffset > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return;
    documentFileDecoder decoder;
    lookUp(static_cast<std::int32_t>(logo.logoImageOffset), decoder);
    if (decoder.documents.empty() || decoder.documents.front().records.empty()) return;
    const documentRecord& picture = decoder.documents.front().records.front();
    if (picture.RT != RecordImage || picture.imageData.empty()) return;
    wxImage image;
    picture.RenderImage(image, 1.0);
    const wxString uri = PngDataUri(image);
    if (uri.empty()) return;
    wxString percentage = wxString::Format("%.1lf%%", image.GetWidth() * 100.0 / kLogoFullWidth);
    percentage.Replace(",", ".");
    page << "<p align='center'><img align='center' src='" << uri << "' style=' width:" << percentage
         << "; max-width: 100%; height:auto;'/></p>";
}

}  // namespace

int HtmlFontPercent(int width) { return static_cast<int>(width / 80.0 * 100 * 1.05); }

wxString HtmlNonBreakingSpaces(const wxString& text) {
    wxString result(text);
    result.Replace(" ", "&nbsp;");
    return result;
}

wxString HtmlEscape(const wxString& text) {
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar ch : text) {
        switch (ch.GetValue()) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += ch;
        }
    }
    return escaped;
}

namespace {

// The page of document, its logos' pictures found with lookUp (none when it is empty).
wxString PageOf(const decodedDocument& document, const PictureLookUp& lookUp) {
    wxString page(kPageStart);
    const int width = document.IsWidePrintout() ? kWideWidth : kNarrowWidth;
    for (const documentRecord& record : document.records) {
        switch (record.RT) {
            case RecordText: {
                wxStringTokenizer lines(record.text, "\n");
                while (lines.HasMoreTokens()) page << Paragraph(lines.GetNextToken(), width);
                break;
            }
            case RecordBarcode: AppendBarcode(page, record); break;
            case RecordLogo: AppendLogo(page, record, lookUp); break;
            default: break;
        }
    }
    page << kPageEnd;
    return page;
}

}  // namespace

wxString DocumentPageHtml(const decodedDocument& document, const wxString& dayFilePath, int deviceKind) {
    if (dayFilePath.empty()) return PageOf(document, nullptr);
    return PageOf(document, [&](std::int32_t offset, documentFileDecoder& decoder) {
        decoder.DecodeFile(dayFilePath, offset, -1, deviceKind, 1);
    });
}

wxString DocumentPageHtml(const wxString& dayFilePath, std::int32_t offset, std::int32_t length, int deviceKind) {
    if (dayFilePath.empty()) return wxString(kPageStart) + kPageEnd;
    documentFileDecoder decoder;
    decoder.keepLines = true;
    decoder.DecodeFile(dayFilePath, offset, length, deviceKind, 0);
    if (decoder.documents.empty()) return wxString(kPageStart) + kPageEnd;
    return DocumentPageHtml(decoder.documents.front(), dayFilePath, deviceKind);
}

wxString DocumentPageHtml(const ZDVStorageDocDesc& row, const wxString& mediumFolder,
                          const wxString& uniqueNumber, int deviceKind) {
    VerifiedDayFile file;
    documentFileDecoder decoder;
    int result = file.Load(DayFilePath(mediumFolder, uniqueNumber, row.filename), uniqueNumber);
    if (result == ResultOk) result = file.DecodeRow(row, deviceKind, decoder);
    if (result != ResultOk) {
        return wxString(kPageStart) + "<p align='center'>" + HtmlEscape(file.ErrorMessage(result)) + "</p>" +
               kPageEnd;
    }
    // Logos come from the verified bytes too, not from the file as it may be by now.
    return PageOf(decoder.documents.front(), [&](std::int32_t offset, documentFileDecoder& pictures) {
        file.Decode(offset, -1, deviceKind, 1, pictures);
    });
}
