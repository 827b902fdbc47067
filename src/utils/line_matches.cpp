// Regular-expression line matching with a process-wide cache of compiled expressions. Callers
// test many lines against a handful of expressions, so compiling each one only once matters.
// A compiled wxRegEx keeps its match state inside itself, so matching runs under the cache's lock.
#include "utils/line_matches.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include <wx/log.h>
#include <wx/regex.h>

namespace {

struct ExpressionCache {
    std::mutex mutex;
    // nullptr marks an expression that does not compile.
    std::unordered_map<std::wstring, std::unique_ptr<wxRegEx>> compiled;
};

ExpressionCache& Cache() {
    static ExpressionCache cache;
    return cache;
}

}  // namespace

bool LineMatches(const wxString& expression, const wxString& line) {
    ExpressionCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto found = cache.compiled.find(expression.ToStdWstring());
    if (found == cache.compiled.end()) {
        auto regex = std::make_unique<wxRegEx>();
        bool valid = false;
        {
            wxLogNull quiet;  // the failure is reported below in our own words
            valid = regex->Compile(expression, wxRE_ADVANCED | wxRE_ICASE);
        }
        if (!valid) {
            regex.reset();
        }
        found = cache.compiled.emplace(expression.ToStdWstring(), std::move(regex)).first;
    }
    if (!found->second) {
        const wxString message =
            wxString::FromUTF8("BLAD WEWNETRZNY: Błędny walidator rekordow: '") + expression + "'";
        wxLogger(wxLOG_Message, "src/utils/utils", __LINE__, "LineMatches", wxLOG_COMPONENT)
            .Log("%s", message);
        return false;
    }
    return found->second->Matches(line);
}
