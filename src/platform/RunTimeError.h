/*
 * Names the error numbers and defines the exception that carries one of them from the failing call
 * to whoever catches it. The constants are plain integers, so the constructor takes any number,
 * listed or not.
 */
#pragma once
// Run-time errors carry the classic error numbers that the error handlers and the ERRMSGS table
// use.

#include <stdexcept>
#include <string>

namespace jqv {

namespace err {
// The value itself goes into the exception and its message, so renumbering a constant changes what
// handlers receive.
constexpr int kReturnWithoutGosub = 3;
constexpr int kIllegalFunctionCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kDivisionByZero = 11;
constexpr int kTypeMismatch = 13;
constexpr int kBadFileNameOrNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIoError = 57;
constexpr int kFileAlreadyExists = 58;
constexpr int kDiskFull = 61;
constexpr int kInputPastEndOfFile = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;
constexpr int kRenameAcrossDrives = 74;
constexpr int kPathFileAccessError = 75;
constexpr int kPathNotFound = 76;
constexpr int kInvalidFileFormat = 321;
}  // namespace err

// The message holds the number alone, as in "run-time error 53"; the line has to be read through
// Line, and is 0 when the thrower gives none.
class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(int number, int line = 0)
        : std::runtime_error("run-time error " + std::to_string(number)),
          number_(number),
          line_(line) {}
    int Number() const { return number_; }
    int Line() const { return line_; }

private:
    int number_;
    int line_;
};

}  // namespace jqv
