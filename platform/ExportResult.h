// The outcome of writing a file: success, or a one-line message naming the problem and the path.
#pragma once

#include <string>
#include <utility>

class ExportResult {
public:
    static ExportResult Success() { return ExportResult(true, {}); }
    static ExportResult Failure(std::string message) { return ExportResult(false, std::move(message)); }

    bool Succeeded() const { return m_bOk; }
    explicit operator bool() const { return m_bOk; }
    // Empty on success.
    const std::string& Message() const { return m_message; }

private:
    ExportResult(bool bOk, std::string message) : m_bOk(bOk), m_message(std::move(message)) {}

    bool m_bOk;
    std::string m_message;
};
