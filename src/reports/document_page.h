#pragma once
// The HTML page of one stored document as the cash register printed it, for the document view: each
// printed line a paragraph of a centred monospaced column (printer escape pairs turned into bold,
// italic, underline and larger type), barcodes and logos as PNG pictures inside the page as data:
// URIs, so the page needs no file system and no URL scheme. Window-free: the document view loads the
// text with wxWebView::SetPage, tests read it directly. A document is a few hundred lines and a few
// pictures; building its page takes about a millisecond.

#include <cstdint>

#include <wx/string.h>

#include "medium/record.h"

struct ZDVStorageDocDesc;

// The font size of larger type in a printout of `width` characters: (int)(width / 80.0 * 100 * 1.05),
// 52 for 40 and 73 for 56.
int HtmlFontPercent(int width);

// The text with every blank written as "&nbsp;".
wxString HtmlNonBreakingSpaces(const wxString& text);

// The text with "&", "<", ">", '"' and "'" written as character references, safe inside an element
// and inside a quoted attribute.
wxString HtmlEscape(const wxString& text);

// The page of `document`. Logo records are resolved by decoding the picture they point at from
// `dayFilePath` with `deviceKind`; with an empty path or an unreadable picture the logo adds nothing.
// A barcode that cannot be drawn is replaced by its text. Never fails.
wxString DocumentPageHtml(const decodedDocument& document, const wxString& dayFilePath, int deviceKind);

// The page of the first document decoded from `dayFilePath` between `offset` and `offset + length`.
// An empty path, a file that cannot be read or a part that holds no document gives the page
// template alone (no paragraphs).
wxString DocumentPageHtml(const wxString& dayFilePath, std::int32_t offset, std::int32_t length, int deviceKind);

// The page of a cached document row of the medium in `mediumFolder` whose cash register is
// `uniqueNumber`. The day file is found with DayFilePath and verified (VerifiedDayFile); a stored
// name that would leave the medium, a file that is no longer there or fails its signature, and a
// row whose range holds no document of its type and number give a page of the error's message
// alone.
wxString DocumentPageHtml(const ZDVStorageDocDesc& row, const wxString& mediumFolder,
                          const wxString& uniqueNumber, int deviceKind);
