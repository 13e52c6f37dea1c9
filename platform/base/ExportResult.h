// The outcome of writing a file: success, or a kind and a one-line message naming the problem
// and the path.
#pragma once

#include <string>
#include <utility>

// Why a write failed: the request itself (a size, an extension), a target that may not be
// replaced (a pipe, a device, a link loop), or the system refusing a call on the way.
enum class FileFailure { None, Request, Target, System };

class ExportResult {
public:
    static ExportResult Success() { return ExportResult(FileFailure::None, {}); }
    static ExportResult Failure(std::string message, FileFailure kind = FileFailure::Request)
    {
        return ExportResult(kind, std::move(message));
    }

    bool Succeeded() const { return m_kind == FileFailure::None; }
    explicit operator bool() const { return Succeeded(); }
    FileFailure Kind() const { return m_kind; }
    // Empty on success.
    const std::string& Message() const { return m_message; }

private:
    ExportResult(FileFailure kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

    FileFailure m_kind;
    std::string m_message;
};
