#pragma once
// What can go wrong with a file of measured data, as the program's own errors: the message is what
// the user reads (in the import window's error box, or on the command line's standard error).

#include "vcl/core/Numbers.h"

class EMeasuredData : public Exception {
public:
    using Exception::Exception;
};

// Reading or fitting stopped because the user asked it to; not a fault of the file.
class EMeasuredCancelled : public Exception {
public:
    EMeasuredCancelled() : Exception("Cancelled") {}
};
