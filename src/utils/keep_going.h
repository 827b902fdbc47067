#pragma once
// KeepGoingCheck: the one stop check of long work - an add's import, a delete, a report's building
// and its file - asked at regular points (per day file, document, page or row, and while waiting
// for a lock) to learn whether it is to go on. Once a check has answered false it keeps answering
// false, and the work stops: without output, or changing nothing. An empty check always goes on.
// Checks are called up to a few hundred thousand times per report, so they must be cheap.

#include <functional>

using KeepGoingCheck = std::function<bool()>;

// True when the check is empty or answers true.
inline bool ShouldGoOn(const KeepGoingCheck& keepGoing) { return !keepGoing || keepGoing(); }
