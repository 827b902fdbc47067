// The document view's page of hostile day-file bytes: the input is decoded as a day file (for a
// device kind chosen by its length), and the page of each of its first documents is built with its
// logos looked up in the input itself, then again with every barcode of the document drawn as each
// barcode kind in turn, so that hostile data and symbol parameters reach every encoder. Nothing may
// crash, leak or hang, and every page is the template around its paragraphs.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_support.h"
#include "medium/filedecoder.h"
#include "reports/barcode_render.h"
#include "reports/document_page.h"

namespace {

const int kKinds[] = {12, 0, 14};
const int kBarcodeKinds[] = {BarcodeCode128, BarcodeAztec, BarcodeQr, BarcodePdf417, BarcodeDataMatrix,
                             BarcodeCode128Alt, 9};
std::string dayFilePath;  // the input written as a file, for the logo look-up

void CheckPage(const wxString& page) {
    Check(page.StartsWith("<!DOCTYPE HTML") && page.EndsWith("</td></tr></table></body></html>"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeFuzzing();
    static char folder[] = "/tmp/varnex-page-fuzz-XXXXXX";
    Check(mkdtemp(folder) != nullptr);
    dayFilePath = std::string(folder) + "/0001.day";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int kind = kKinds[size % std::size(kKinds)];
    std::ofstream(dayFilePath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          static_cast<std::streamsize>(size));
    documentFileDecoder decoder;
    decoder.keepLines = true;
    decoder.DecodeBytes(data, size, -1, -1, kind, 0);
    std::size_t pages = 0;
    for (decodedDocument& document : decoder.documents) {
        if (++pages > 4) break;
        CheckPage(DocumentPageHtml(document, wxString(dayFilePath), kind));
        bool hasBarcode = false;
        for (const documentRecord& record : document.records) hasBarcode = hasBarcode || record.RT == RecordBarcode;
        if (!hasBarcode) continue;
        for (const int barcodeKind : kBarcodeKinds) {
            for (documentRecord& record : document.records) {
                if (record.RT == RecordBarcode) record.barcodeKind = barcodeKind;
            }
            CheckPage(DocumentPageHtml(document, wxString(), kind));
        }
    }
    return 0;
}
