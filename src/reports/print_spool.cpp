// The print spool's file format: a sequence of records, each a one-byte tag and its fields
// (32-bit numbers in the machine's order, texts as a length and UTF-8 bytes):
//   'T' text line: raw text                 'B' break line
//   'I' picture: width, height, flags (1 alpha, 2 mask), mask colour, RGB bytes, alpha bytes
//   'P' picture line: flag, key first, key second, key text, text, offset of its 'I' record
#include "reports/print_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/image.h>

#include "reports/print_model.h"
#include "utils/utf8_append.h"

namespace {

constexpr std::size_t kWriteBuffer = 1 << 20;
constexpr std::size_t kReadBuffer = 1 << 20;
// A picture is read through a buffer of its own: the preview reads a page's pictures from
// anywhere in the spool, one page at a time.
constexpr std::size_t kPictureReadBuffer = 64 << 10;
// Pictures kept decoded while reading: a day's logo is shown on every receipt of the day.
constexpr std::size_t kRecentPictures = 8;
// Lines of a block without pictures at which it ends before its break: a listing has no breaks
// at all, and a page is laid out from the block it starts in.
constexpr std::size_t kBlockLines = 4096;

int CreateAnonymousFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/varnex-spool-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) unlink(path.c_str());  // gone with the last descriptor, whatever ends the program
    return fd;
}

}  // namespace

// Reads the spool from a given offset through its own buffer, with pread: the writer's file
// position is never moved.
class ROPrintSpool::Reader {
public:
    Reader(int fd, std::int64_t size, std::int64_t from, std::size_t bufferSize)
        : m_fd(fd), m_size(size), m_offset(from), m_capacity(bufferSize), m_buffer(new char[bufferSize]) {}

    std::int64_t Offset() const { return m_offset; }
    bool AtEnd() const { return m_offset >= m_size; }

    bool Bytes(void* out, std::size_t length) {
        auto* to = static_cast<char*>(out);
        while (length > 0) {
            if (m_offset < m_bufferStart || m_offset >= m_bufferStart + static_cast<std::int64_t>(m_length)) {
                if (!Fill()) return false;
            }
            const std::size_t at = static_cast<std::size_t>(m_offset - m_bufferStart);
            const std::size_t n = std::min(length, m_length - at);
            std::memcpy(to, m_buffer.get() + at, n);
            to += n;
            length -= n;
            m_offset += static_cast<std::int64_t>(n);
        }
        return true;
    }
    template <typename T>
    bool Number(T& value) {
        return Bytes(&value, sizeof value);
    }
    bool Text(wxString& text) {
        std::uint32_t length = 0;
        if (!Number(length) || length > m_size - m_offset) return false;
        m_scratch.resize(length);
        if (!Bytes(m_scratch.data(), length)) return false;
        DecodeUtf8(text);
        return true;
    }
    bool Picture(wxImage& image) {
        std::int32_t width = 0, height = 0;
        std::uint8_t flags = 0, mask[3] = {};
        if (!Number(width) || !Number(height) || !Number(flags) || !Bytes(mask, 3) || width <= 0 || height <= 0) {
            return false;
        }
        const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
        if (pixels * 3 > m_size - m_offset) return false;
        image.Create(width, height, false);
        if (!Bytes(image.GetData(), static_cast<std::size_t>(pixels) * 3)) return false;
        if (flags & 1) {
            image.InitAlpha();
            if (!Bytes(image.GetAlpha(), static_cast<std::size_t>(pixels))) return false;
        }
        if (flags & 2) image.SetMaskColour(mask[0], mask[1], mask[2]);
        return true;
    }

private:
    // The scratch bytes as text. Report lines are ASCII with a few two-byte letters: those are
    // decoded here, faster than the general conversion, which takes any other text.
    void DecodeUtf8(wxString& text) {
        m_wide.clear();
        const auto* bytes = reinterpret_cast<const unsigned char*>(m_scratch.data());
        const std::size_t length = m_scratch.size();
        for (std::size_t i = 0; i < length; ++i) {
            if (bytes[i] < 0x80) {
                m_wide.push_back(static_cast<wchar_t>(bytes[i]));
            } else if (bytes[i] >= 0xC2 && bytes[i] <= 0xDF && i + 1 < length && (bytes[i + 1] & 0xC0) == 0x80) {
                m_wide.push_back(static_cast<wchar_t>((bytes[i] & 0x1F) << 6 | (bytes[i + 1] & 0x3F)));
                ++i;
            } else {
                text = wxString::FromUTF8(m_scratch.data(), length);
                return;
            }
        }
        text.assign(m_wide.data(), m_wide.size());
    }

    bool Fill() {
        ssize_t got = -1;
        do {
            got = pread(m_fd, m_buffer.get(), m_capacity, m_offset);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            m_length = 0;
            return false;
        }
        m_length = static_cast<std::size_t>(got);
        m_bufferStart = m_offset;
        return true;
    }

    int m_fd;
    std::int64_t m_size;
    std::int64_t m_offset;
    std::int64_t m_bufferStart = 0;
    const std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;  // m_length bytes from m_bufferStart
    std::size_t m_length = 0;
    std::vector<char> m_scratch;
    std::wstring m_wide;  // decoded text
};

ROPrintSpool::ROPrintSpool() : m_fd(CreateAnonymousFile()) { m_buffer.reserve(kWriteBuffer); }

ROPrintSpool::~ROPrintSpool() {
    if (m_fd >= 0) close(m_fd);
}

void ROPrintSpool::Append(const void* data, std::size_t length) {
    m_buffer.append(static_cast<const char*>(data), length);
    m_size += static_cast<std::int64_t>(length);
    if (m_buffer.size() >= kWriteBuffer) Flush();
}

void ROPrintSpool::AppendText(const wxString& text) {
    // Encoded here, faster than the general conversion, up to the surrogates: from there on
    // (never in a report line) the general conversion decides.
    m_utf8.clear();
    for (const wxUniChar c : text) {
        if (c.GetValue() >= 0xD800) {
            const wxScopedCharBuffer utf8 = text.utf8_str();
            m_utf8.assign(utf8.data(), utf8.length());
            break;
        }
        AppendUtf8(m_utf8, static_cast<char32_t>(c.GetValue()));
    }
    const auto length = static_cast<std::uint32_t>(m_utf8.size());
    Append(&length, sizeof length);
    Append(m_utf8.data(), length);
}

void ROPrintSpool::Flush() const {
    const char* data = m_buffer.data();
    std::size_t left = m_buffer.size();
    while (left > 0 && !m_failed) {
        const ssize_t written = m_fd >= 0 ? write(m_fd, data, left) : -1;
        if (written < 0) {
            if (errno != EINTR) m_failed = true;
            continue;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    m_buffer.clear();
}

void ROPrintSpool::AddText(const wxString& line) {
    if (!m_wide) {
        bool bold = false;
        m_wide = PrintLineAsksForWideLayout(line, PrintLineDisplayText(line, bold));
    }
    Append("T", 1);
    AppendText(line);
}

void ROPrintSpool::AddBreak() {
    Append("B", 1);
}

void ROPrintSpool::AddImage(const wxImage& image, const wxString& keyText, int keyFirst, int keySecond,
                            const wxString& text, int flag) {
    const std::int64_t at = m_size;
    if (image.IsOk()) {
        const std::int32_t width = image.GetWidth(), height = image.GetHeight();
        const std::uint8_t flags = (image.HasAlpha() ? 1 : 0) | (image.HasMask() ? 2 : 0);
        const std::uint8_t mask[3] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
        Append("I", 1);
        Append(&width, sizeof width);
        Append(&height, sizeof height);
        Append(&flags, 1);
        Append(mask, 3);
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        Append(image.GetData(), pixels * 3);
        if (image.HasAlpha()) Append(image.GetAlpha(), pixels);
    }
    // An empty picture is stored as none: its line prints its text, as in a model.
    const std::int64_t picture = image.IsOk() ? at : -1;
    m_pictures[keyText][{keyFirst, keySecond}] = picture;
    AddPictureLine(picture, keyText, keyFirst, keySecond, text, flag);
}

void ROPrintSpool::AddImageRef(const wxString& keyText, int keyFirst, int keySecond, const wxString& text, int flag) {
    std::int64_t picture = -1;
    const auto file = m_pictures.find(keyText);
    if (file != m_pictures.end()) {
        const auto stored = file->second.find({keyFirst, keySecond});
        if (stored != file->second.end()) picture = stored->second;
    }
    AddPictureLine(picture, keyText, keyFirst, keySecond, text, flag);
}

bool ROPrintSpool::HasImage(const wxString& keyText, int keyFirst, int keySecond) const {
    const auto file = m_pictures.find(keyText);
    return file != m_pictures.end() && file->second.count({keyFirst, keySecond}) != 0;
}

void ROPrintSpool::AddPictureLine(std::int64_t picture, const wxString& keyText, int keyFirst, int keySecond,
                                  const wxString& text, int flag) {
    const std::uint8_t lowestBit = flag & 1;
    const std::int32_t first = keyFirst, second = keySecond;
    Append("P", 1);
    Append(&lowestBit, 1);
    Append(&first, sizeof first);
    Append(&second, sizeof second);
    AppendText(keyText);
    AppendText(text);
    Append(&picture, sizeof picture);
}

bool ROPrintSpool::ReadBlocks(std::int64_t from,
                              const std::function<bool(const ROPrintModel& block, std::int64_t position)>& take) const {
    Flush();
    if (!IsOk() || from < 0 || from > m_size) return false;
    Reader reader(m_fd, m_size, from, kReadBuffer);
    std::int64_t position = from;
    std::vector<std::pair<std::int64_t, wxImage>> recent;  // oldest first
    const auto pictureAt = [&](std::int64_t offset, wxImage& image) {
        for (const auto& kept : recent) {
            if (kept.first == offset) {
                image = kept.second;
                return true;
            }
        }
        char tag = 0;
        Reader at(m_fd, m_size, offset, kPictureReadBuffer);
        if (!at.Bytes(&tag, 1) || tag != 'I' || !at.Picture(image)) return false;
        if (recent.size() == kRecentPictures) recent.erase(recent.begin());
        recent.emplace_back(offset, image);
        return true;
    };

    ROPrintModel block;  // emptied for each next block: its lines keep their room
    bool any = false;
    bool pictures = false;  // a picture's size depends on its whole block: such a block is not cut
    wxString text, keyText;
    while (!reader.AtEnd()) {
        char tag = 0;
        if (!reader.Bytes(&tag, 1)) return false;
        if (tag == 'T') {
            if (!reader.Text(text)) return false;
            block.AddText(text);
            any = true;
            if (!pictures && block.Lines().size() >= kBlockLines) {
                if (!take(block, position)) return false;
                position = reader.Offset();
                block.Clear();
                any = false;
            }
        } else if (tag == 'B') {
            block.AddBreak();
            if (!take(block, position)) return false;
            position = reader.Offset();
            block.Clear();
            any = false;
            pictures = false;
        } else if (tag == 'I') {
            // Its picture line comes next: keep it at hand.
            const std::int64_t offset = reader.Offset() - 1;
            wxImage image;
            if (!reader.Picture(image)) return false;
            if (recent.size() == kRecentPictures) recent.erase(recent.begin());
            recent.emplace_back(offset, std::move(image));
        } else if (tag == 'P') {
            std::uint8_t flag = 0;
            std::int32_t first = 0, second = 0;
            std::int64_t picture = -1;
            if (!reader.Number(flag) || !reader.Number(first) || !reader.Number(second) || !reader.Text(keyText) ||
                !reader.Text(text) || !reader.Number(picture)) {
                return false;
            }
            wxImage image;
            if (picture >= 0 && !pictureAt(picture, image)) return false;
            if (block.HasImage(keyText, first, second) || !image.IsOk()) {
                block.AddImageRef(keyText, first, second, text, flag);
            } else {
                block.AddImage(image, keyText, first, second, text, flag);
            }
            any = true;
            pictures = true;
        } else {
            return false;
        }
    }
    return !any || take(block, position);
}
