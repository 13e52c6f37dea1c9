// The outcome of reading or writing a file: success, or a kind and one line saying what went
// wrong. Exports, the sample table, document reads and saves, the settings file and printing to
// a file all report through it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

// Why a file could not be used: the request itself (a size, an extension, no name), a target
// that may not be replaced or read (a pipe, a device, a link loop), the system refusing a call on
// the way, or contents that the reader refused.
enum class FileFailure { None, Request, Target, System, Contents };

class FileResult {
public:
    static FileResult Success() { return FileResult(FileFailure::None, {}); }
    static FileResult Failure(std::string message, FileFailure kind = FileFailure::Request)
    {
        return FileResult(kind, std::move(message));
    }

    bool Succeeded() const { return m_kind == FileFailure::None; }
    explicit operator bool() const { return Succeeded(); }
    FileFailure Kind() const { return m_kind; }
    // Empty on success. The file's own calls give the reason alone ("No space left on device"),
    // naming neither the path nor the operation, which the caller's message adds.
    const std::string& Message() const { return m_message; }

    // The same outcome with "subject: " before its message, such as "cannot write 'a.png'";
    // success stays success.
    FileResult Concerning(std::string_view subject) const
    {
        if (Succeeded())
            return *this;
        return FileResult(m_kind, std::string(subject) + ": " + m_message);
    }

private:
    FileResult(FileFailure kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

    FileFailure m_kind;
    std::string m_message;
};
