#pragma once
// ROPrintSpool: the print lines of a report of any size, kept in an anonymous temporary file
// instead of memory, for the report files. A year of a busy shop gives some fifteen million lines
// and a few hundred megabytes of spool; memory holds only a write buffer, the keys of the stored
// pictures (one text per day file) and, while reading, one block and a few recent pictures.
// Written once by the report builder, then read block by block as often as the writers need (a
// PDF reads it twice: to count its pages, then to draw them). One thread at a time.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "reports/print_source.h"

class ROPrintSpool : public ROPrintSink, public ROPrintSource {
public:
    // Creates the temporary file in the system's temporary folder; IsOk tells whether that worked.
    ROPrintSpool();
    ~ROPrintSpool() override;
    ROPrintSpool(const ROPrintSpool&) = delete;
    ROPrintSpool& operator=(const ROPrintSpool&) = delete;

    // False when the temporary file could not be created or a write to it failed; the lines added
    // since are lost, and reading fails.
    bool IsOk() const { return m_fd >= 0 && !m_failed; }

    void AddText(const wxString& line) override;
    void AddBreak() override;
    // The picture is written to the spool once per call; lines of AddImageRef read it back from
    // there.
    void AddImage(const wxImage& image, const wxString& keyText, int keyFirst, int keySecond, const wxString& text,
                  int flag) override;
    void AddImageRef(const wxString& keyText, int keyFirst, int keySecond, const wxString& text, int flag) override;
    bool HasImage(const wxString& keyText, int keyFirst, int keySecond) const override;
    bool IsWide() const override { return m_wide; }

    // The blocks rebuilt as print models: the same lines, displayed texts and pictures as a model
    // filled with the same calls.
    // A block's position is the offset of its first record.
    bool ReadBlocks(std::int64_t from,
                    const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const override;

private:
    class Reader;

    void Append(const void* data, std::size_t length);
    void AppendText(const wxString& text);
    void Flush() const;
    void AddPictureLine(std::int64_t picture, const wxString& keyText, int keyFirst, int keySecond,
                        const wxString& text, int flag);

    int m_fd = -1;
    mutable std::string m_buffer;  // bytes not yet written to the file
    std::string m_utf8;            // the text being appended, as UTF-8
    mutable bool m_failed = false;
    std::int64_t m_size = 0;       // bytes of the spool, the buffer included
    bool m_wide = false;
    // Where each stored picture starts in the spool, by key text, then (first, second) number.
    std::map<wxString, std::map<std::pair<int, int>, std::int64_t>> m_pictures;
};
