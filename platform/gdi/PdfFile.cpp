/*
 * Builds a PDF in a caller's string: header, numbered objects, cross-reference table and trailer.
 * Reserve gives out a number, Object or Stream later writes its body and records where it begins,
 * and Finish lists those offsets. Objects can therefore name each other before they are written,
 * but each reserved number needs its body before Finish. Offsets count from the string's start, so
 * it must be empty at construction.
 */
#include "PdfFile.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>

#include "Utf8Sequence.h"

PdfFile::PdfFile(std::string& rOut) : m_rOut(rOut)
{
    // The second line's high bytes tell transfer programs that the file is binary.
    m_rOut += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

int PdfFile::Reserve()
{
    // Zero holds the place until Object runs. Numbers start at 1, as entry 0 of the table is
    // reserved.
    m_offsets.push_back(0);
    return static_cast<int>(m_offsets.size());
}

void PdfFile::Object(int number, std::string_view value)
{
    // Recorded before the object's first byte is appended; at() throws for a number never
    // reserved.
    m_offsets.at(static_cast<std::size_t>(number) - 1) = m_rOut.size();
    AppendPdfInt(m_rOut, number);
    m_rOut += " 0 obj\n";
    m_rOut += value;
    m_rOut += "\nendobj\n";
}

void PdfFile::Stream(int number, std::string_view entries, std::string_view data)
{
    // The worst-case size, which compress2 then replaces with the real one.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string packed(size, '\0');
    const int status =
        compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    if (status != Z_OK) {
        // WriteFaceFileExport catches this and reports no result.
        throw std::bad_alloc();
    }
    packed.resize(size);
    std::string head = "<<";
    head += entries;
    head += "/Filter/FlateDecode/Length ";
    // Length counts the compressed bytes, so packing comes first.
    AppendPdfInt(head, static_cast<long long>(packed.size()));
    head += ">>\nstream\n";
    head += packed;
    head += "\nendstream";
    Object(number, head);
}

void PdfFile::Finish(int catalog, int info)
{
    const std::size_t xref = m_rOut.size();
    m_rOut += "xref\n0 ";
    AppendPdfInt(m_rOut, static_cast<long long>(m_offsets.size()) + 1);
    // Each entry is exactly 20 bytes, its end of line two of them.
    m_rOut += "\n0000000000 65535 f \n";
    for (const std::size_t offset : m_offsets) {
        char entry[24];
        // Offset 15 becomes "0000000015 00000 n " and a newline.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        m_rOut += entry;
    }
    m_rOut += "trailer\n<</Size ";
    AppendPdfInt(m_rOut, static_cast<long long>(m_offsets.size()) + 1);
    m_rOut += "/Root ";
    AppendPdfInt(m_rOut, catalog);
    m_rOut += " 0 R/Info ";
    AppendPdfInt(m_rOut, info);
    m_rOut += " 0 R>>\nstartxref\n";
    AppendPdfInt(m_rOut, static_cast<long long>(xref));
    m_rOut += "\n%%EOF\n";
}

void AppendPdfInt(std::string& out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendPdfNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += '0';
        return;
    }
    char digits[48];
    // PDF numbers have no exponent form, hence fixed notation; 0.75 comes out as 0.750000 and is
    // trimmed back.
    auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
    // Trailing zeros and a bare point say nothing.
    while (end > digits && end[-1] == '0') {
        --end;
    }
    if (end > digits && end[-1] == '.') {
        --end;
    }
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    // -0.0000001 rounds to -0.000000 and is trimmed to "-0", written as 0.
    out += number == "-0" || number.empty() ? "0" : number;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = AfxUtf8At(text, i);
        codes += sequence.length > 0 ? sequence.code : U'\uFFFD';
        // A malformed byte is skipped singly, so the loop still advances.
        i += sequence.length > 0 ? sequence.length : 1;
    }
    return codes;
}

std::string PdfTextString(std::string_view utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    // The byte order mark announces big-endian UTF-16; hex digits need no escaping.
    std::string out = "<FEFF";
    const auto unit = [&out](unsigned value) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += hex[(value >> shift) & 15u];
        }
    };
    for (const char32_t code : DecodeUtf8(utf8)) {
        // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, giving D83D and DE00.
        if (code >= 0x10000) {
            const char32_t rest = code - 0x10000;
            unit(0xD800u + static_cast<unsigned>(rest >> 10));
            unit(0xDC00u + static_cast<unsigned>(rest & 0x3FFu));
        } else {
            unit(static_cast<unsigned>(code));
        }
    }
    out += '>';
    return out;
}
