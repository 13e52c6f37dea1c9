// Text between the framework's strings, which hold UTF-8, and Qt's (private to the framework).
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace utf8 {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text)
{
    return text.toStdString();
}

}  // namespace utf8
