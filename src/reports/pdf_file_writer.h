#pragma once
// The object layer of a PDF file written front to back: numbered objects, streams compressed with
// Flate, and at the end the cross-reference table and trailer. Object numbers may be handed out
// before their objects are written (a page refers to its page tree, which is written last). Bytes go
// to a temporary file that replaces the target only at Finish.

#include <cstddef>
#include <string>
#include <vector>

#include <zlib.h>

#include "reports/replace_file.h"

// Appends a number as a PDF writes it: at most three decimals, no trailing zeros, no exponent.
void AppendPdfNumber(std::string& out, double value);
// Appends text as a PDF text string in hexadecimal: UTF-16BE with its byte-order mark.
void AppendPdfTextString(std::string& out, const std::u32string& text);

class PdfFileWriter {
public:
    // Creates the temporary file and writes the file header; IsOpen tells whether that worked.
    explicit PdfFileWriter(const wxString& target);
    ~PdfFileWriter();
    PdfFileWriter(const PdfFileWriter&) = delete;
    PdfFileWriter& operator=(const PdfFileWriter&) = delete;

    bool IsOpen() const { return m_file.IsOpen(); }

    // A number for an object written later.
    int Reserve();
    // Writes object number id (from Reserve) with its dictionary, array or other value.
    void WriteObject(int id, const std::string& value);
    // Writes object number id as a stream: dictionary entries (without the brackets) and the data,
    // compressed.
    void WriteStream(int id, const std::string& dictionaryEntries, const char* data, std::size_t size);

    // Writes the cross-reference table and the trailer (root and info are object numbers) and makes the
    // file replace its target. False when any write failed or an object reserved was never written.
    bool Finish(int root, int info);

private:
    void Put(const char* data, std::size_t size);
    void Put(const std::string& text) { Put(text.data(), text.size()); }
    const std::string& Compress(const char* data, std::size_t size);

    ReplacementFile m_file;
    bool m_failed = false;
    std::size_t m_offset = 0;
    std::vector<std::size_t> m_offsets;  // by object number - 1; 0 while not written
    z_stream m_zlib{};
    bool m_zlibReady = false;
    std::string m_compressed;  // reused for every stream
};
