// The installation-data check after its signature: any bytes as "caps.jz" are inflated as gzip and
// read as JSON, and any text is read as the inflated JSON. Nothing may crash or exhaust memory or
// the stack; a text that is read holds both members.

#include <cstddef>
#include <cstdint>

#include <wx/zstream.h>

#include "fuzz_support.h"
#include "ui/installation_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitializeFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParseInstallationData(InflateToText(data, size, wxZLIB_GZIP));
    ByteVector text(data, data + size);
    text.push_back('\0');
    ParseInstallationData(text);
    return 0;
}
