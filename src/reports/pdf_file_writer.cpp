/*
 * Writes a PDF front to back, with Put sending every byte and counting it in m_offset. Reserve
 * hands out object numbers from 1 by adding a 0 slot to m_offsets, and WriteObject or WriteStream
 * fills that slot with the offset where the object starts. Streams go through one deflate state
 * and one output buffer, both reused for every stream. Finish must be called last: it refuses when
 * any reserved slot is still 0, then appends the cross-reference table and trailer, and commits
 * the file only when no write failed.
 */
#include "reports/pdf_file_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdint>

// The value is first rounded to whole thousandths, then printed as integer part and fraction
// digits. For example, 12.3456 becomes 12346 thousandths and prints "12.346", and 0.5 becomes 500
// and prints "0.5". A tiny negative such as -0.0004 rounds to 0 and prints "0" with no sign.
void AppendPdfNumber(std::string& out, double value) {
    long long thousandths = std::llround(value * 1000);
    // The sign is written separately so that the division and modulo below work on a non-negative
    // value: -1.25 becomes "-", then 1250, then "1.25".
    if (thousandths < 0) {
        out.push_back('-');
        thousandths = -thousandths;
    }
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%lld", thousandths / 1000);
    out.append(digits, static_cast<std::size_t>(n));
    int fraction = static_cast<int>(thousandths % 1000);
    if (fraction != 0) {
        out.push_back('.');
        // The first divisor gives the tenths digit, and the loop stops once nothing is left, which
        // drops trailing zeros. For example, 250 gives '2' with 50 left and then '5', so ".25"; 5
        // gives '0', '0', '5', so ".005".
        for (int divisor = 100; fraction != 0; divisor /= 10) {
            out.push_back(static_cast<char>('0' + fraction / divisor));
            fraction %= divisor;
        }
    }
}

// Each code point becomes one or two 16-bit units, each written as four hex digits after the FEFF
// mark. A code point from 0x10000 up is split into a surrogate pair: U+1F600 minus 0x10000 is
// 0xF600, which gives high unit D83D and low unit DE00.
void AppendPdfTextString(std::string& out, const std::u32string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto unit = [&](std::uint32_t u) {
        // Writes exactly four hex digits, most significant first, so only the low 16 bits of u
        // appear.
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[u >> shift & 0xF]);
    };
    out += "<FEFF";
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    out.push_back('>');
}

// The header's bytes are counted in m_offset like any others, so the first object's recorded
// offset lands after them and is never 0.
PdfFileWriter::PdfFileWriter(const wxString& target) : m_file(target) {
    // The second line marks the file as binary for programs that guess.
    Put("%PDF-1.5\n%\xB5\xED\xAE\xFB\n");
}

PdfFileWriter::~PdfFileWriter() {
    // m_zlib is only initialised by the first successful Compress, so deflateEnd runs only in that
    // case.
    if (m_zlibReady) {
        deflateEnd(&m_zlib);
    }
}

// Object n uses slot n - 1, and 0 there means the object is not yet written. Finish rejects any
// slot still 0.
int PdfFileWriter::Reserve() {
    m_offsets.push_back(0);
    return static_cast<int>(m_offsets.size());
}

void PdfFileWriter::WriteObject(int id, const std::string& value) {
    // id must come from Reserve. The recorded offset is that of the "id 0 obj" line, which is
    // where the cross-reference entry must point.
    m_offsets[static_cast<std::size_t>(id) - 1] = m_offset;
    Put(std::to_string(id) + " 0 obj\n");
    Put(value);
    Put("\nendobj\n");
}

void PdfFileWriter::WriteStream(int id, const std::string& dictionaryEntries, const char* data, std::size_t size) {
    // Compression comes before anything is put because the dictionary needs the compressed Length.
    // The reference is to m_compressed, which the next Compress overwrites, so it is written out
    // before any other stream.
    const std::string& compressed = Compress(data, size);
    m_offsets[static_cast<std::size_t>(id) - 1] = m_offset;
    Put(std::to_string(id) + " 0 obj\n<<" + dictionaryEntries + "/Filter/FlateDecode/Length " +
        std::to_string(compressed.size()) + ">>\nstream\n");
    Put(compressed);
    Put("\nendstream\nendobj\n");
}

const std::string& PdfFileWriter::Compress(const char* data, std::size_t size) {
    // The first call initialises the deflate state and each later call resets it, so a single
    // state serves every stream. If initialisation fails, the writer is marked failed and an empty
    // buffer is returned; the stream is still written, but Finish will return false.
    if (!m_zlibReady) {
        // The fastest level: a report's pages compress to about what cairo's default level gave,
        // at a fraction of the time.
        if (deflateInit(&m_zlib, Z_BEST_SPEED) != Z_OK) {
            m_failed = true;
            m_compressed.clear();
            return m_compressed;
        }
        m_zlibReady = true;
    } else {
        deflateReset(&m_zlib);
    }
    // deflateBound gives the worst-case output for size input bytes, so a single Z_FINISH call has
    // room to complete.
    m_compressed.resize(deflateBound(&m_zlib, static_cast<uLong>(size)));
    m_zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    m_zlib.avail_in = static_cast<uInt>(size);
    m_zlib.next_out = reinterpret_cast<Bytef*>(&m_compressed[0]);
    m_zlib.avail_out = static_cast<uInt>(m_compressed.size());
    // Any result other than Z_STREAM_END means the stream did not complete in this one call, so
    // the file is marked failed.
    if (deflate(&m_zlib, Z_FINISH) != Z_STREAM_END) {
        m_failed = true;
    }
    // avail_out is the unused space left in the buffer, so this cuts the buffer down to the bytes
    // deflate actually produced.
    m_compressed.resize(m_compressed.size() - m_zlib.avail_out);
    return m_compressed;
}

void PdfFileWriter::Put(const char* data, std::size_t size) {
    // After the first failed write, later writes are skipped, but m_offset still advances so that
    // the recorded offsets and startxref stay consistent.
    if (!m_failed && !m_file.Write(data, size)) {
        m_failed = true;
    }
    m_offset += size;
}

bool PdfFileWriter::Finish(int root, int info) {
    const std::size_t xref = m_offset;
    // Object 0 heads the free list, so the count is one more than the number reserved: 3 reserved
    // objects give "0 4".
    std::string table = "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (const std::size_t offset : m_offsets) {
        // A 0 slot is a reserved object that was never written. The function returns before
        // anything more is written or committed.
        if (offset == 0) {
            return false;
        }
        // Each entry is a ten-digit zero-padded offset, generation 00000 and "n", 20 bytes in all
        // including the space and newline.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        table += entry;
    }
    table += "trailer\n<</Size " + std::to_string(m_offsets.size() + 1) + "/Root " + std::to_string(root) +
             " 0 R/Info " + std::to_string(info) + " 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    Put(table);
    // Because of short-circuit evaluation, the temporary file is committed only when no Put
    // failed.
    return !m_failed && m_file.Commit();
}
