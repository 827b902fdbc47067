#pragma once
// KeepGoingCheck: what long report work (building a report, writing its file) asks at regular
// points - per document, per page, per row - to learn whether it is to go on. Once a check has
// answered false it keeps answering false, and the work stops without output: no report, no file.
// An empty check always goes on. Checks are called up to a few hundred thousand times per report,
// so they must be cheap.

#include <functional>

using KeepGoingCheck = std::function<bool()>;

// True when the check is empty or answers true.
inline bool ShouldGoOn(const KeepGoingCheck& keepGoing) { return !keepGoing || keepGoing(); }
