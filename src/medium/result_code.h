#pragma once
// Result codes shared by the decoder, the medium checks, the register, the caches and the
// add-medium worker. 0 is success; callers treat codes of 999 and above as errors.
// The decoder's field codes 2001..2108 (a short read or bad length at one field) and 2109 (a
// file or document larger than decoding may take) are listed with the decoder.

enum ResultCode : int {
    ResultOk = 0,
    ResultRegistered = 1,           // CheckExists: the medium is registered (a count, not an error)
    ResultNoCacheOrNoDayFiles = 2,  // cache import created no cache files or found no day files
    ResultSomeDayFilesFailed = 3,   // cache import failed to read or verify some day files
    ResultTableCreated = 200,       // CreateMainTables created table volumes
    ResultMediumFileError = 1001,   // a medium file is missing, cannot be opened or is short
    ResultDatabaseOpenError = 1002, // a database cannot be opened, or a table created or migrated
    ResultQueryError = 1004,        // a query failed
    ResultFileReadError = 1005,     // a file or its signature cannot be read, or a day file is missing
    ResultUnknownRecord = 1006,     // a day file holds an unrecognised record type
    ResultDecodeError = 1007,       // a day file's data failed to decode
    ResultCacheNotCleared = 1008,   // the cache rows of a medium were not all deleted
    ResultSeekError = 1009,         // a seek in a day file failed
    ResultBadStoredText = 1010,     // a stored record text is malformed
    ResultCancelled = 1011,         // the add or delete was stopped by the user (nothing changed), or a list query stopped
    ResultBadSignature = 1012,      // a signature was rejected
    ResultRegisterBusy = 1013,      // another add or delete of media held the register; nothing changed
    ResultNotRegistered = 1014,     // a delete named a medium or cash register the register does not hold
    ResultNoDatabaseObject = 1999,  // the database object cannot be created
};

// True for the codes that callers treat as failures.
inline bool IsError(int code) { return code >= 999; }
