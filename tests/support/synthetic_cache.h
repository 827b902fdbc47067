#pragma once
// A year of synthetic cache rows written straight into a cash register's cache files, for the
// benchmarks and the tests that need more rows than an imported medium gives in reasonable time:
// documents spread evenly over 2013, four media of a quarter each. Errors throw std::runtime_error.

#include <wx/datetime.h>
#include <wx/string.h>

// 2013-01-01 00:00, the start of the synthetic year.
wxDateTime SyntheticYearStart();

// The cache date text of row `index` of `count` rows spread evenly over the year.
wxString SyntheticDateText(long long index, long long count);

// Appends `count` documents to "cache/<uniqnum>.sq1" (created beforehand): types 0 to 3 in turn,
// numbers from 1, every 50th cancelled, media 1 to 4 by quarter.
void FillSyntheticDocuments(const wxString& uniqnum, long long count);

// Appends one daily report a day of 2013 to "cache/<uniqnum>.sq3": a printout of 40 lines and its
// totals record's text, numbers 1 to 365, media 1 to 4 by quarter.
void FillSyntheticReports(const wxString& uniqnum);

// Creates the cache files of `uniqnum` and registers its four media, closed and loaded, each a
// quarter of 2013 with its daily-report numbers.
void RegisterSyntheticYear(const wxString& uniqnum);
