#pragma once
// ZDVStorage: the home of every storage operation (medium files and signatures, the register of
// media, the cache databases) and the owner of the add-medium worker. The operations are static:
// each opens what it needs and closes it before returning; no connection or file stays open.

#include <wx/string.h>

#include "medium/result_code.h"

class ZDVStorage {
public:
    ZDVStorage() = default;
    virtual ~ZDVStorage() = default;
    ZDVStorage(const ZDVStorage&) = delete;
    ZDVStorage& operator=(const ZDVStorage&) = delete;

    // --- Medium files and signatures (medium_files.cpp) ---

    // --- Register of media (storage_register.cpp) ---

    // --- Cache databases and queries (cache_queries.cpp) ---
};
