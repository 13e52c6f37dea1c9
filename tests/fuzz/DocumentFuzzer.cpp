// The document reader on any bytes: it never faults, an empty input is the only empty kind,
// every refusal names its problem, and whatever it accepts is written back and read again to
// the same six values. Any six doubles taken from the input survive the same round trip.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "DocumentText.h"

namespace {

// NaNs keep only their sign through the text, so two NaNs of one sign count as the same.
bool SameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    std::uint64_t bitsA = 0;
    std::uint64_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

void CheckRoundTrip(const DocumentCoefficients& coefficients)
{
    const DocumentTextReading again = ParseDocumentText(FormatDocumentText(coefficients));
    if (again.kind != DocumentTextKind::Sinelog || !again.problem.empty())
        std::abort();
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        if (!SameValue(coefficients[i], again.coefficients[i]))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DocumentTextReading reading = ParseDocumentText(bytes);
    if ((reading.kind == DocumentTextKind::Empty) != (size == 0))
        std::abort();
    if (reading.kind != DocumentTextKind::Sinelog && !reading.problem.empty())
        std::abort();
    if (reading.kind == DocumentTextKind::Sinelog && reading.problem.empty())
        CheckRoundTrip(reading.coefficients);

    if (size >= sizeof(DocumentCoefficients)) {
        DocumentCoefficients raw{};
        std::memcpy(raw.data(), data, sizeof raw);
        CheckRoundTrip(raw);
    }
    return 0;
}
