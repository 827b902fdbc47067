// A list filter's range checked against the stored media, by dates and by daily-report numbers.
#include "reports/range_in_volumes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <wx/defs.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/report_host.h"

namespace {

// The texts of one kind of range.
struct RangeTexts {
    const char* none;        // no medium overlaps (error box)
    const char* partial;     // an overlapping medium has partial data (question)
    const char* earlyStart;  // the range starts before every medium (question)
    const char* lateEnd;     // the range ends after every medium (question)
};

const RangeTexts kDateTexts = {
    "Brak nośników danych zawierających podany zakres dat.",
    "Wskazany zakres dat zawiera conajmniej jeden niekompletny nośnik danych. Czy kontynuować?",
    "Zakres dat ma początek wcześniejszy niż dostępne nośniki danych. Czy zmodyfikować datę początku?",
    "Zakres dat ma koniec późniejszy niż dostępne nośniki danych. Czy zmodyfikować datę końcową?",
};

const RangeTexts kNumberTexts = {
    "Brak nośników danych zawierających podany zakres numerów raportów.",
    "Wskazany zakres numerów raportów zawiera conajmniej jeden niekompletny nośnik danych. Czy kontynuować?",
    "Zakres numerów raportów ma początek wcześniejszy niż dostępne nośniki danych. Czy zmodyfikować numer "
    "początkowy?",
    "Zakres numerów raportów ma koniec późniejszy niż dostępne nośniki danych. Czy zmodyfikować numer końcowy?",
};

// One medium's span in the kind of range being checked; none when it is unknown.
template <typename Value>
struct Span {
    Value first;
    Value last;
};

std::optional<Span<wxDateTime>> DateSpan(const ZDVStorageVolDesc& volume) {
    if (!volume.datefrom.IsValid() || !volume.dateto.IsValid()) return std::nullopt;
    return Span<wxDateTime>{volume.datefrom, volume.dateto};
}

std::optional<Span<int>> NumberSpan(const ZDVStorageVolDesc& volume) {
    return Span<int>{volume.numfrom, volume.numto};
}

// Works for any Value ordered by operator< alone; first and last are updated in place when the
// user agrees to move the range, and complete is only ever cleared here, never set.
template <typename Value, typename SpanOf>
bool CheckRange(const std::vector<ZDVStorageVolDesc>& volumes, Value& first, Value& last, SpanOf spanOf,
                const RangeTexts& texts, bool& complete, ReportHost& host) {
    bool overlaps = false, partial = false;
    // Both flags start true only for a non-empty list, so no media gives overlaps false and the
    // error box, never a question.
    bool allStartLater = !volumes.empty(), allEndEarlier = !volumes.empty();
    std::optional<Value> earliest, latest;
    for (const ZDVStorageVolDesc& volume : volumes) {
        const auto span = spanOf(volume);
        if (!span) {
            // A medium with an unknown span rules out saying the range starts before or ends after
            // every medium, so neither move is offered.
            allStartLater = allEndEarlier = false;
            continue;
        }
        // The overlap test is inclusive: range 5..10 and medium 10..20 overlap, since neither 10 <
        // 10 nor 20 < 5.
        if (!(last < span->first) && !(span->last < first)) {
            overlaps = true;
            partial = partial || volume.iscached != CacheLoaded;
        }
        // For example, range 3..8 with media 5..9 and 7..12 keeps allStartLater true, and the move
        // offered sets first to the earliest start, 5.
        allStartLater = allStartLater && first < span->first;
        allEndEarlier = allEndEarlier && span->last < last;
        if (!earliest || span->first < *earliest) earliest = span->first;
        if (!latest || *latest < span->last) latest = span->last;
    }
    if (!overlaps) {
        host.ShowMessage(wxString::FromUTF8(texts.none), wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
        return false;
    }
    if (partial) {
        // Declining ends the check before the start and end questions are asked.
        if (!host.AskYesNo(wxString::FromUTF8(texts.partial))) return false;
        complete = false;
    }
    if (allStartLater) {
        // earliest is set here: allStartLater can only stay true when every medium gave a span.
        if (host.AskYesNo(wxString::FromUTF8(texts.earlyStart))) first = *earliest;
        else complete = false;
    }
    if (allEndEarlier) {
        if (host.AskYesNo(wxString::FromUTF8(texts.lateEnd))) last = *latest;
        else complete = false;
    }
    return true;
}

}  // namespace

bool CheckRangeInVolumes(const wxString& uniqnum, wxDateTime& firstDate, wxDateTime& lastDate, int& firstNumber,
                         int& lastNumber, bool byDates, bool byNumbers, bool& complete, ReportHost& host) {
    std::vector<ZDVStorageVolDesc> volumes;
    // On failure complete is left as the caller passed it.
    if (const int result = ZDVStorage::EnumVolumes(uniqnum, volumes, -1); result != ResultOk) {
        host.ShowMessage(wxString::Format(wxString::FromUTF8("Błąd pamięci cache - kod: %d"), result),
                         wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
        return false;
    }
    // Set only once the media are listed; each check below can only clear it.
    complete = true;
    if (byDates) {
        // An invalid date gets the same message as a range no medium covers, without listing
        // overlaps.
        if (!firstDate.IsValid() || !lastDate.IsValid()) {
            host.ShowMessage(wxString::FromUTF8(kDateTexts.none), wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
            return false;
        }
        if (!CheckRange(volumes, firstDate, lastDate, DateSpan, kDateTexts, complete, host)) return false;
    }
    // Numbers are checked after dates, so a date range already moved or left incomplete stays so,
    // and a stop here discards nothing done to the dates.
    if (byNumbers && !CheckRange(volumes, firstNumber, lastNumber, NumberSpan, kNumberTexts, complete, host)) {
        return false;
    }
    return true;
}
