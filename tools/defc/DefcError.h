#pragma once
// Errors of the definition-file compiler: a problem in a source or compiled file, named by file
// and line.

#include <stdexcept>
#include <string>

namespace jqv::defc {

class DefcError : public std::runtime_error {
public:
    // line 0: the problem belongs to the file as a whole.
    DefcError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(Located(file, line, message)), file_(file), line_(line) {}
    const std::string& File() const { return file_; }
    int Line() const { return line_; }

private:
    // "file:line: message", or "file: message" for line 0.
    static std::string Located(const std::string& file, int line, const std::string& message) {
        std::string text = file;
        if (line > 0) {
            text += ':';
            text += std::to_string(line);
        }
        text += ": ";
        text += message;
        return text;
    }

    std::string file_;
    int line_;
};

// A problem with one line or one value, before the caller knows the file and line; the readers
// turn it into a DefcError.
class SourceProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace jqv::defc
