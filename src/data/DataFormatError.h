#pragma once
// Raised when a stored record text does not read as the type asked for (a number that does not
// parse, text that is not Base64, a record stream of another type). The records leave it to the
// caller, which as a hook is reported by the runtime.
#include <stdexcept>

class DataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
