// The stored-record-text reader on any text, as a damaged report cache would hold it: it returns
// 0 or 1010 and never crashes; a text it accepts is written back as JSON that reads back to the
// same JSON.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "medium/record.h"
#include "medium/result_code.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    documentRecord record;
    const int result = record.FromStoredText(text);
    if (result != ResultOk) {
        Check(result == ResultBadStoredText);
        return 0;
    }
    const wxString json = record.ToJsonText();
    documentRecord again;
    Check(again.FromStoredText(json) == ResultOk && again.ToJsonText() == json);
    return 0;
}
