// The parts of a PDF file every writer needs: numbered objects, compressed streams, the cross-
// reference table with each object's offset, and the trailer. Objects are written as they come;
// a number may be reserved first and its object written later.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class PdfFile {
public:
    // Writes the header into rOut, which must outlive the file.
    explicit PdfFile(std::string& rOut);

    // A new object number, for an object written later.
    int Reserve();
    // Writes object number's value, a dictionary or any other PDF value.
    void Object(int number, std::string_view value);
    // Writes a stream of data, Flate-compressed, with the dictionary's other entries (without the
    // brackets) in front of its length. Throws std::bad_alloc when zlib has no memory.
    void Stream(int number, std::string_view entries, std::string_view data);
    // Writes the cross-reference table and the trailer naming the catalog and the information
    // dictionary; every reserved object must have been written.
    void Finish(int catalog, int info);

private:
    std::string& m_rOut;
    std::vector<std::size_t> m_offsets;  // by object number less one
};

// Appends a number as a PDF content stream or object holds it: at most six decimals, enough for
// any number of 64ths exactly, and no exponent.
void AppendPdfNumber(std::string& out, double value);
void AppendPdfInt(std::string& out, long long value);
// A text string for the information dictionary: UTF-16BE with its byte order mark, in hex, so
// that any title survives; bytes that are not UTF-8 become U+FFFD.
std::string PdfTextString(std::string_view utf8);
// Decodes UTF-8 into code points, each malformed byte as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
