// The queries on records and documents (printed lines, record presence, wide printouts) and the
// drawing of a 1-bit picture record. The stored record text is in stored_record_text.cpp.
#include "medium/record.h"

#include <algorithm>

#include <wx/image.h>
#include <wx/tokenzr.h>

void documentRecord::AllocTotals() {
    BI.emplace();
    FV.emplace();
    PX.emplace();
}

void documentRecord::RenderImage(wxImage& image, double scale) const {
    if (RT != RecordImage) {
        return;
    }
    if (imageWidth <= 0 || imageHeight <= 0) {
        image = wxImage();
        return;
    }
    wxImage picture(imageWidth, imageHeight, false);
    unsigned char* rgb = picture.GetData();
    const std::size_t bytesPerRow = (static_cast<std::size_t>(imageWidth) + 7) / 8;
    for (int y = 0; y < imageHeight; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * bytesPerRow;
        for (int x = 0; x < imageWidth; ++x) {
            const std::size_t byteIndex = rowStart + static_cast<std::size_t>(x) / 8;
            const bool black =
                byteIndex < imageData.size() && (imageData[byteIndex] & (0x80 >> (x % 8))) != 0;
            std::fill_n(rgb, 3, black ? 0 : 255);
            rgb += 3;
        }
    }
    const int scaledWidth = static_cast<int>(imageWidth * scale);
    const int scaledHeight = static_cast<int>(imageHeight * scale);
    if (scaledWidth <= 0 || scaledHeight <= 0) {
        image = wxImage();
        return;
    }
    image = picture.Scale(scaledWidth, scaledHeight, wxIMAGE_QUALITY_NEAREST);
}

void decodedDocument::GetPrintoutLines(wxArrayString& lines) const {
    for (const documentRecord& record : records) {
        if (record.RT != RecordText) {
            continue;
        }
        wxStringTokenizer pieces(record.text, "\n");
        while (pieces.HasMoreTokens()) {
            lines.Add(pieces.GetNextToken());
        }
    }
}

bool decodedDocument::HasRecord(int recordType) const {
    return std::any_of(records.begin(), records.end(), [recordType](const documentRecord& record) {
        return record.RT == recordType;
    });
}

bool decodedDocument::IsWidePrintout() const {
    const wxString widePair = wxString(wxUniChar(0x1B)) + "!";
    return std::any_of(records.begin(), records.end(), [&widePair](const documentRecord& record) {
        return record.RT == RecordText && record.text.find(widePair) != wxString::npos;
    });
}
