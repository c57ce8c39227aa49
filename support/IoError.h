#pragma once
// The one error type for a failed read or write of an open file. Failures that the program
// expects (a file that cannot be opened) are results, not exceptions; this is for the rest.

#include <string>
#include <system_error>

namespace kelvar {

class TIoError : public std::system_error {
public:
    // errorNumber is an errno value; what() reads "<context>: <system message>".
    TIoError(int errorNumber, const std::string& context)
        : std::system_error(errorNumber, std::generic_category(), context) {}
};

} // namespace kelvar
