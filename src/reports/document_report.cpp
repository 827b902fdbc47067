// The document report: header, then each selected document's records decoded from its day file.
#include "reports/document_report.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include "medium/day_file_path.h"
#include "medium/filedecoder.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/stored_document.h"
#include "reports/barcode_render.h"
#include "reports/list_states.h"
#include "reports/print_spool.h"
#include "reports/report_header.h"
#include "reports/report_host.h"
#include "reports/report_output.h"
#include "utils/medium_identity.h"
#include "utils/report_lines.h"

namespace {

// Characters per line of a narrow and a wide printout. They size the row of stars between
// documents and the centring of barcode and logo texts.
constexpr int kNarrowWidth = 40;
constexpr int kWideWidth = 56;

// A medium of the report once it was located: where it is and the device kind the register gives.
struct LocatedMedium {
    wxString folder;
    std::optional<int> deviceKind;  // none when the register does not list the medium
};

void ShowError(const wxString& message, ReportHost& host) {
    host.ShowMessage(message, wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
}

// The human-readable line below Code 128 bars: the data bytes up to the first zero byte, never
// beyond the stored length (the data is not terminated).
wxString BarcodeDataText(const std::vector<std::uint8_t>& data) {
    std::size_t length = 0;
    while (length < data.size() && data[length] != 0) ++length;
    return wxString::From8BitData(reinterpret_cast<const char*>(data.data()), length);
}

// One builder serves one report. It caches located media by number and only the latest day file,
// so each medium is asked for once and consecutive rows of one file share a single load. Build
// moves m_report out, so it is meant to be called once.
class DocumentReportBuilder {
public:
    DocumentReportBuilder(const DocumentListState& state, bool printGraphics, ReportHost& host, ROPrintSink& sink)
        : m_state(state), m_graphics(printGraphics), m_host(host), m_sink(sink) {}

    std::optional<DocumentReportHeading> Build(const wxArrayInt& selected) {
        m_report.headerLines = std::make_unique<wxArrayString>();
        AddMediaHeader(m_state.uniqnum, *m_report.headerLines, m_host);
        AddIncompleteDataWarning(m_state.complete, *m_report.headerLines);
        for (const wxString& line : *m_report.headerLines) m_sink.AddText(line);
        m_sink.AddBreak();

        // Out-of-range indexes are dropped before counting, so progress totals only real rows.
        // Example: selected {2, 7, -1} with 5 rows gives one row and progress "1 of 1".
        std::vector<const ZDVStorageDocDesc*> rows;
        for (const int index : selected) {
            if (index >= 0 && static_cast<std::size_t>(index) < m_state.rows.size()) rows.push_back(&m_state.rows[index]);
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            m_host.ShowProgress(ReportProgress{ReportProgress::Step::Documents, static_cast<std::int64_t>(i) + 1,
                                               static_cast<std::int64_t>(rows.size())});
            // KeepGoing is asked after the progress and before the document is read. On a stop the
            // sink keeps everything added so far.
            if (!m_host.KeepGoing() || !AddDocument(*rows[i])) return std::nullopt;
            // The star row (56 on a wide sink, 40 otherwise) goes only between documents, never
            // after the last.
            if (i + 1 < rows.size()) {
                m_sink.AddBreak();
                m_sink.AddText(wxString('*', m_sink.IsWide() ? kWideWidth : kNarrowWidth));
                m_sink.AddBreak();
            }
        }
        // The title is made after the loop because m_deviceKind comes from the latest medium the
        // register lists; with no valid rows it stays 0.
        m_report.title = wxString::FromUTF8("Raport dokumentów. Nr.Unik. ") +
                         FormatUniqueNumber(m_state.uniqnum, m_deviceKind);
        return std::move(m_report);
    }

private:
    // Adds the row's document; false when the report has to end.
    bool AddDocument(const ZDVStorageDocDesc& row) {
        // Locate must come first: DayFile reads the folder with m_media.at(), which needs this
        // medium already stored.
        const LocatedMedium* medium = Locate(row.volumeid);
        if (!medium) return false;
        // When the register does not list the medium, the previous document's device kind stays in
        // use.
        if (medium->deviceKind) m_deviceKind = *medium->deviceKind;

        const VerifiedDayFile* file = DayFile(row);
        if (!file) return false;
        documentFileDecoder decoder;
        const int result = file->DecodeRow(row, m_deviceKind, decoder);
        if (result != ResultOk) {
            ShowError(file->ErrorMessage(result), m_host);
            return false;
        }
        // This relies on a ResultOk decode having produced at least one document.
        AddRecords(decoder.documents.front(), *file);
        return true;
    }

    // The medium located once per report: the host may ask the user for its folder.
    const LocatedMedium* Locate(int volumeid) {
        // Only located media are cached. A medium the host cannot locate is not stored, but that
        // ends the report anyway.
        const auto known = m_media.find(volumeid);
        if (known != m_media.end()) return &known->second;
        LocatedMedium medium;
        if (!m_host.LocateVolume(m_state.uniqnum, volumeid, medium.folder)) return nullptr;
        std::vector<ZDVStorageVolDesc> volumes;
        // The query's result code is not checked; the first returned volume's flags serve as the
        // device kind.
        ZDVStorage::EnumVolumes(m_state.uniqnum, volumes, volumeid);
        if (!volumes.empty()) medium.deviceKind = volumes.front().flags;
        // std::map nodes do not move on later inserts, so the returned pointer stays valid for the
        // builder's lifetime.
        return &m_media.emplace(volumeid, std::move(medium)).first->second;
    }

    // The row's day file, read and verified once while the rows stay in it; null (with the
    // message shown) when it cannot be read or its signature fails.
    const VerifiedDayFile* DayFile(const ZDVStorageDocDesc& row) {
        // The key is medium number plus stored name. Rows that alternate between two files
        // therefore reload the file each time.
        const auto key = std::make_pair(row.volumeid, wxString(row.filename));
        if (m_dayFile && m_dayFileKey == key) return &*m_dayFile;
        // emplace destroys the previous file before loading. After a failed load the file is
        // reset, so a retry with the same key loads again instead of matching the key.
        m_dayFile.emplace();
        m_dayFileKey = key;
        const wxString path = DayFilePath(m_media.at(row.volumeid).folder, m_state.uniqnum, row.filename);
        if (const int result = m_dayFile->Load(path, m_state.uniqnum); result != ResultOk) {
            ShowError(m_dayFile->ErrorMessage(result), m_host);
            m_dayFile.reset();
            return nullptr;
        }
        return &*m_dayFile;
    }

    void AddRecords(const decodedDocument& document, const VerifiedDayFile& file) {
        // The width comes from the document, not from the sink, and is used only to centre graphic
        // texts.
        const int width = document.IsWidePrintout() ? kWideWidth : kNarrowWidth;
        for (const documentRecord& record : document.records) {
            switch (record.RT) {
                case RecordText:
                    AddPrintedLines(record.text);
                    break;
                case RecordBarcode:
                    AddBarcode(record, file.Path(), width);
                    break;
                case RecordLogo:
                    AddLogo(record, file, width);
                    break;
                default:
                    break;
            }
        }
    }

    void AddPrintedLines(const wxString& text) {
        // wxTOKEN_STRTOK returns no empty tokens, so blank printed lines from consecutive newlines
        // are not emitted.
        wxStringTokenizer pieces(text, "\n", wxTOKEN_STRTOK);
        while (pieces.HasMoreTokens()) m_sink.AddText(pieces.GetNextToken());
    }

    void AddBarcode(const documentRecord& record, const wxString& path, int width) {
        const wxString text = CentreText(record.graphicText, width);
        wxImage image;
        if (m_graphics && RenderBarcode(record, image)) {
            // The 64-bit position goes to AddImage as its low and high 32 bits. Example:
            // 4294967312 gives 16 and 1.
            const auto position = static_cast<std::uint64_t>(record.position);
            m_sink.AddImage(image, path, static_cast<int>(static_cast<std::uint32_t>(position)),
                                    static_cast<int>(static_cast<std::uint32_t>(position >> 32)), text, 1);
        } else {
            // A failure is logged only when graphics were asked for; with graphics off the text is
            // the intended output.
            if (m_graphics) LogBarcodeFailure(record, path);
            m_sink.AddText(text);
        }
        const bool code128 = record.barcodeKind == BarcodeCode128 || record.barcodeKind == BarcodeCode128Alt;
        // The data line is added only with graphics on; with them off the barcode is just its
        // centred graphicText.
        if (code128 && m_graphics && !record.barcodeData.empty()) {
            m_sink.AddText(CentreText(BarcodeDataText(record.barcodeData), width));
        }
    }

    // A report of a year may hold hundreds of thousands of barcodes: only the first that cannot be
    // drawn is logged.
    void LogBarcodeFailure(const documentRecord& record, const wxString& path) {
        // The flag lives in the builder, so at most one warning is logged per report.
        if (m_barcodeFailureLogged) return;
        m_barcodeFailureLogged = true;
        wxLogWarning("%s", wxString::FromUTF8("Nie można narysować kodu kreskowego \"") + record.graphicText +
                               wxString::FromUTF8("\" z pliku ") + path +
                               wxString::FromUTF8("; raport pokazuje tekst tego i każdego takiego kodu"));
    }

    void AddLogo(const documentRecord& record, const VerifiedDayFile& file, int width) {
        const wxString& path = file.Path();
        const wxString text = CentreText(record.graphicText, width);
        if (!m_graphics) {
            m_sink.AddText(text);
            return;
        }
        // The offset, truncated to int, together with logoReserved and the file path names the
        // picture. A logo already in the sink is referenced rather than decoded again.
        const int imageOffset = static_cast<int>(record.logoImageOffset);
        if (m_sink.HasImage(path, imageOffset, record.logoReserved)) {
            m_sink.AddImageRef(path, imageOffset, record.logoReserved, text, 0);
            return;
        }
        documentFileDecoder pictureDecoder;
        // The picture is decoded from the verified bytes of the day file, not from the file as it
        // is on disk now.
        file.Decode(static_cast<std::int32_t>(record.logoImageOffset), -1, m_deviceKind, 1, pictureDecoder);
        // A logo whose picture cannot be decoded adds nothing, not even its text.
        if (pictureDecoder.documents.empty() || pictureDecoder.documents.front().records.empty()) return;
        const documentRecord& picture = pictureDecoder.documents.front().records.front();
        if (picture.RT != RecordImage || picture.imageData.empty()) return;
        wxImage image;
        picture.RenderImage(image, 1.0);
        // The image is stored under the same path, offset and reserved value that HasImage is
        // asked with above. An image that is not OK adds nothing.
        if (image.IsOk()) m_sink.AddImage(image, path, imageOffset, record.logoReserved, text, 0);
    }

    // This is a reference, so the state must outlive the builder.
    const DocumentListState& m_state;
    const bool m_graphics;
    bool m_barcodeFailureLogged = false;
    ReportHost& m_host;
    ROPrintSink& m_sink;
    DocumentReportHeading m_report;
    int m_deviceKind = 0;  // of the medium of the latest document
    std::map<int, LocatedMedium> m_media;                       // by medium number
    std::optional<VerifiedDayFile> m_dayFile;                  // the day file of the latest row
    std::pair<int, wxString> m_dayFileKey;                      // its medium number and stored name
};

}  // namespace

bool CheckDocumentSelection(const wxArrayInt& selected, ReportHost& host) {
    if (!selected.empty()) return true;
    host.ShowMessage("Wybierz pozycje do wydrukowania", wxString::FromUTF8("Ostrzeżenie"),
                     wxOK | wxICON_EXCLAMATION);
    return false;
}

std::optional<DocumentReportHeading> BuildDocumentReport(const wxArrayInt& selected, const DocumentListState& state,
                                                         bool printGraphics, ReportHost& host, ROPrintSink& sink) {
    // A temporary builder: its media and day-file caches last for this one report only.
    return DocumentReportBuilder(state, printGraphics, host, sink).Build(selected);
}

std::optional<DocumentReport> BuildDocumentReport(const wxArrayInt& selected, const DocumentListState& state,
                                                  bool printGraphics, ReportHost& host) {
    DocumentReport report;
    // The sink is the report's own model, so lines go straight into it; on failure the partial
    // model is dropped with the report.
    std::optional<DocumentReportHeading> heading = BuildDocumentReport(selected, state, printGraphics, host, report.model);
    if (!heading) return std::nullopt;
    // Assigning through the base reference fills only the header lines and title, and leaves the
    // filled model as it is.
    static_cast<DocumentReportHeading&>(report) = std::move(*heading);
    return report;
}

bool SaveDocumentReportFile(const wxArrayInt& selected, const DocumentListState& state, bool printGraphics,
                            const wxString& fileName, ReportHost& host, const wxString& fontDescription) {
    // This is checked before anything is written and is passed on to ReportFileStopped.
    const bool existed = wxFileName::Exists(fileName);
    ROPrintSpool spool;
    const std::optional<DocumentReportHeading> heading = BuildDocumentReport(selected, state, printGraphics, host, spool);
    if (!heading) {
        // ReportFileStopped handles only a stop by the host. A missing or undecodable day file has
        // already shown its error, and an unlocated medium ends silently.
        if (!host.KeepGoing()) ReportFileStopped(fileName, existed, host);
        return false;
    }
    // The title of the report serves as the title of the saved file.
    return SaveReportFile(spool, fileName, heading->title, host, fontDescription);
}
