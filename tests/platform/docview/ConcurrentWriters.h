// The texts the concurrent writers write: each one tells who wrote it and how long it is, so
// that a file cut short or put together from two writes is told from a complete one.
#pragma once

#include <cstdio>
#include <string>

// Larger than one piece of the writer, and of a length that differs between writers.
inline std::string WriterText(int nThread, int nRound)
{
    const std::size_t nLength =
        20000 + static_cast<std::size_t>(nThread % 7) * 3001 + static_cast<std::size_t>(nRound % 5);
    char header[64];
    std::snprintf(header, sizeof header, "writer %d round %d length %zu\n", nThread, nRound, nLength);
    std::string text = header;
    text.append(nLength - text.size() - 4, static_cast<char>('a' + nThread % 26));
    return text + "end\n";
}

// Whether text is one whole text that WriterText gave.
inline bool IsCompleteWriterText(const std::string& text)
{
    int nThread = -1;
    int nRound = -1;
    std::size_t nLength = 0;
    return std::sscanf(text.c_str(), "writer %d round %d length %zu", &nThread, &nRound, &nLength) == 3 &&
           nThread >= 0 && nRound >= 0 && text == WriterText(nThread, nRound);
}
