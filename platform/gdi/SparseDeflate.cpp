#include "SparseDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kHashedMatch = 4;  // the hash finds strings of four bytes or more
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;
constexpr int kHashBits = 14;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kStoredMax = 65535;

constexpr int kLiteralSymbols = 286;  // 256 bytes, the end of the block, 29 lengths
constexpr int kDistanceSymbols = 30;
constexpr int kLengthSymbols = 19;  // of the code lengths' own code
constexpr int kEndOfBlock = 256;
constexpr int kMaxBits = 15;
constexpr int kMaxLengthBits = 7;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The order in which a block's header gives the code lengths' code.
constexpr std::array<std::uint8_t, kLengthSymbols> kLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};

// A token is a literal byte; a match with the top bit set, its length in bits 16 to 24 and its
// distance below; or, with the next bit set, a run of zeros after a zero, its length below.
constexpr std::uint32_t kMatch = 0x80000000u;
constexpr std::uint32_t kZeros = 0x40000000u;
constexpr std::size_t kMaxZerosToken = kZeros - 1;

constexpr std::uint32_t MatchToken(std::size_t length, std::size_t distance)
{
    return kMatch | static_cast<std::uint32_t>(length << 16) | static_cast<std::uint32_t>(distance);
}

// The index of a length's code among the 29 (its symbol less 257).
int LengthIndex(std::size_t length)
{
    if (length == kMaxMatch) {
        return 28;
    }
    const std::size_t v = length - kMinMatch;
    if (v < 8) {
        return static_cast<int>(v);
    }
    // Past the first eight, each power of two holds four codes.
    const int k = std::bit_width(v) - 1;
    return 4 * (k - 1) + static_cast<int>((v >> (k - 2)) & 3);
}

int DistanceIndex(std::size_t distance)
{
    const std::size_t v = distance - 1;
    if (v < 4) {
        return static_cast<int>(v);
    }
    // From 5 on, each power of two holds two codes.
    const int k = std::bit_width(v) - 1;
    return 2 * k + static_cast<int>((v >> (k - 1)) & 1);
}

int DistanceExtra(int index)
{
    return index < 4 ? 0 : index / 2 - 1;
}

std::uint32_t Load32(const unsigned char* p)
{
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint64_t Load64(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The number of the first bytes two words have in common, in memory order.
std::size_t SameBytes(std::uint64_t difference)
{
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(difference)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(difference)) / 8;
    }
}

// How many of the first limit bytes of a and b are the same.
std::size_t Common(const unsigned char* a, const unsigned char* b, std::size_t limit)
{
    std::size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        if (const std::uint64_t difference = Load64(a + n) ^ Load64(b + n); difference != 0) {
            return n + SameBytes(difference);
        }
    }
    while (n < limit && a[n] == b[n]) {
        ++n;
    }
    return n;
}

// How many zero bytes the size bytes at p start with, looked at 32 bytes at a time while they are
// all zero.
std::size_t ZeroRun(const unsigned char* p, std::size_t size)
{
    std::size_t n = 0;
    for (; n + 32 <= size; n += 32) {
        if ((Load64(p + n) | Load64(p + n + 8) | Load64(p + n + 16) | Load64(p + n + 24)) != 0) {
            break;
        }
    }
    for (; n + 8 <= size; n += 8) {
        if (const std::uint64_t word = Load64(p + n); word != 0) {
            return n + SameBytes(word);
        }
    }
    while (n < size && p[n] == 0) {
        ++n;
    }
    return n;
}

constexpr std::uint32_t kAdlerBase = 65521;

// The Adler-32 continued over the bytes, which come a few at a time between zero runs here.
std::uint32_t AdlerOf(std::uint32_t adler, const unsigned char* data, std::size_t size)
{
    // 5552 bytes is the most whose sums cannot overflow 32 bits before they are reduced.
    constexpr std::size_t kMostUnreduced = 5552;
    std::uint32_t sum = adler & 0xffff;
    std::uint32_t total = adler >> 16;
    for (std::size_t at = 0; at < size;) {
        const std::size_t end = at + std::min(size - at, kMostUnreduced);
        for (; at < end; ++at) {
            sum += data[at];
            total += sum;
        }
        sum %= kAdlerBase;
        total %= kAdlerBase;
    }
    return (total << 16) | sum;
}

// The Adler-32 continued over count zero bytes: a zero leaves the byte sum as it is and adds it
// to the running total, so count of them add count times it.
std::uint32_t AdlerOfZeros(std::uint32_t adler, std::size_t count)
{
    const std::uint64_t sum = adler & 0xffff;
    const std::uint64_t total = ((adler >> 16) + count % kAdlerBase * sum) % kAdlerBase;
    return static_cast<std::uint32_t>((total << 16) | sum);
}

std::uint32_t Hash(std::uint32_t word)
{
    return (word * 2654435761u) >> (32 - kHashBits);
}

// Huffman code lengths of at most maxBits bits for the counts, zero for symbols never used. At
// least two symbols get a code, so that every code is complete: zlib's decoder refuses an
// incomplete code for the code lengths.
void CodeLengths(const std::uint32_t* counts, int symbols, int maxBits, std::uint8_t* lengths)
{
    // The used symbols by count, rarest first, each as its count above its symbol.
    constexpr int kSymbolBits = 9;
    std::array<std::uint64_t, kLiteralSymbols> leaves{};
    std::size_t n = 0;
    for (int s = 0; s < symbols; ++s) {
        lengths[s] = 0;
        if (counts[s] > 0) {
            leaves[n++] = std::uint64_t{counts[s]} << kSymbolBits | static_cast<std::uint64_t>(s);
        }
    }
    for (int s = 0; n < 2; ++s) {
        if (counts[s] == 0) {
            leaves[n++] = std::uint64_t{1} << kSymbolBits | static_cast<std::uint64_t>(s);
        }
    }
    std::sort(leaves.begin(), leaves.begin() + static_cast<std::ptrdiff_t>(n));
    // The tree from two queues, the sorted leaves (nodes 0 to n - 1) and the joined pairs (n on),
    // which come out as light or heavier than the pair before; a node's parent comes after it.
    std::array<std::uint64_t, kLiteralSymbols> joined{};
    std::array<std::size_t, 2 * kLiteralSymbols> parent{};
    std::size_t nextLeaf = 0;
    std::size_t nextJoined = 0;
    for (std::size_t made = 0; made + 1 < n; ++made) {
        std::uint64_t weight = 0;
        for (int pick = 0; pick < 2; ++pick) {
            // The lighter front of the two queues; the joined one is empty once all made are taken.
            std::size_t node;
            if (nextLeaf < n && (nextJoined == made || (leaves[nextLeaf] >> kSymbolBits) <= joined[nextJoined])) {
                weight += leaves[nextLeaf] >> kSymbolBits;
                node = nextLeaf++;
            } else {
                weight += joined[nextJoined];
                node = n + nextJoined++;
            }
            parent[node] = n + made;
        }
        joined[made] = weight;
    }
    std::array<int, 2 * kLiteralSymbols> depth{};
    std::array<int, kMaxBits + 1> perDepth{};
    const std::size_t root = 2 * n - 2;
    for (std::size_t i = root; i-- > 0;) {
        depth[i] = depth[parent[i]] + 1;
        if (i < n) {
            ++perDepth[static_cast<std::size_t>(std::min(depth[i], maxBits))];
        }
    }
    // Codes deeper than allowed were moved up to maxBits, which overfills the code; each step
    // takes one code off the longest and splits a shorter one into two, until it fits.
    const auto units = [maxBits](int bits) { return std::uint64_t{1} << (maxBits - bits); };
    std::uint64_t filled = 0;
    for (int bits = 1; bits <= maxBits; ++bits) {
        filled += static_cast<std::uint64_t>(perDepth[static_cast<std::size_t>(bits)]) * units(bits);
    }
    while (filled > units(0)) {
        --perDepth[static_cast<std::size_t>(maxBits)];
        for (int bits = maxBits - 1; bits > 0; --bits) {
            if (perDepth[static_cast<std::size_t>(bits)] > 0) {
                --perDepth[static_cast<std::size_t>(bits)];
                perDepth[static_cast<std::size_t>(bits) + 1] += 2;
                break;
            }
        }
        --filled;
    }
    // The rarest symbols get the longest codes.
    std::size_t at = 0;
    for (int bits = maxBits; bits > 0; --bits) {
        for (int k = 0; k < perDepth[static_cast<std::size_t>(bits)]; ++k) {
            lengths[leaves[at++] & ((1u << kSymbolBits) - 1)] = static_cast<std::uint8_t>(bits);
        }
    }
}

// The canonical codes for the lengths, bit-reversed, as deflate sends a code's first bit first.
void Codes(const std::uint8_t* lengths, int symbols, std::uint16_t* codes)
{
    std::array<int, kMaxBits + 1> perLength{};
    for (int s = 0; s < symbols; ++s) {
        ++perLength[lengths[s]];
    }
    perLength[0] = 0;
    std::array<unsigned, kMaxBits + 2> next{};
    unsigned code = 0;
    for (int bits = 1; bits <= kMaxBits; ++bits) {
        code = (code + static_cast<unsigned>(perLength[static_cast<std::size_t>(bits) - 1])) << 1;
        next[static_cast<std::size_t>(bits)] = code;
    }
    for (int s = 0; s < symbols; ++s) {
        const int bits = lengths[s];
        codes[s] = 0;
        if (bits == 0) {
            continue;
        }
        unsigned value = next[static_cast<std::size_t>(bits)]++;
        unsigned reversed = 0;
        for (int i = 0; i < bits; ++i) {
            reversed = (reversed << 1) | (value & 1);
            value >>= 1;
        }
        codes[s] = static_cast<std::uint16_t>(reversed);
    }
}

// Bits appended to a vector of bytes, first bit in the lowest place, as deflate packs them. Room
// is made before a block is written, so that each bit or byte is one store.
class BitWriter {
public:
    explicit BitWriter(std::vector<unsigned char>& out) : m_out(out), m_used(out.size()) {}
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;
    ~BitWriter() { m_out.resize(m_used); }

    // Room for at least this many more bytes, as bits or bytes.
    void Room(std::size_t bytes)
    {
        if (m_out.size() < m_used + bytes + 8) {
            m_out.resize(m_used + bytes + 8);
        }
    }

    // At most 32 bits at a time.
    void Put(std::uint32_t value, unsigned count)
    {
        m_bits |= std::uint64_t{value} << m_count;
        m_count += count;
        if (m_count >= 32) {
            unsigned char* out = m_out.data() + m_used;
            for (int i = 0; i < 4; ++i) {
                out[i] = static_cast<unsigned char>(m_bits >> (8 * i));
            }
            m_used += 4;
            m_bits >>= 32;
            m_count -= 32;
        }
    }

    // Fills the last byte with zero bits.
    void Align()
    {
        for (; m_count > 0; m_count = m_count > 8 ? m_count - 8 : 0) {
            m_out[m_used++] = static_cast<unsigned char>(m_bits);
            m_bits >>= 8;
        }
        m_bits = 0;
    }

    // Bytes as they are; the writer must be aligned.
    void Bytes(const unsigned char* data, std::size_t size)
    {
        std::memcpy(m_out.data() + m_used, data, size);
        m_used += size;
    }

private:
    std::vector<unsigned char>& m_out;
    std::size_t m_used;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;
};

// Stored blocks of the data as it is, none of them the last.
void WriteStored(BitWriter& bits, const unsigned char* data, std::size_t size)
{
    for (std::size_t at = 0; at < size;) {
        const std::size_t part = std::min(size - at, kStoredMax);
        bits.Put(0, 3);  // not the last, stored
        bits.Align();
        const auto length = static_cast<std::uint16_t>(part);
        const auto inverse = static_cast<std::uint16_t>(~length);
        const unsigned char head[] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                      static_cast<unsigned char>(inverse), static_cast<unsigned char>(inverse >> 8)};
        bits.Bytes(head, sizeof head);
        bits.Bytes(data + at, part);
        at += part;
    }
}

// A code length symbol (0 to 18) with the value of its extra bits.
struct LengthSymbol {
    std::uint8_t symbol;
    std::uint8_t extra;
};

constexpr std::array<std::uint8_t, kLengthSymbols> kLengthSymbolExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                         0, 0, 0, 0, 0, 0, 2, 3, 7};

// The code lengths as the header sends them: runs of zeros and repeats of the length before
// shortened to one symbol.
std::vector<LengthSymbol> RunLengths(const std::vector<std::uint8_t>& lengths)
{
    std::vector<LengthSymbol> out;
    for (std::size_t at = 0; at < lengths.size();) {
        const std::uint8_t value = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == value) {
            ++run;
        }
        at += run;
        if (value == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138)) {
                out.push_back({18, static_cast<std::uint8_t>(std::min<std::size_t>(run, 138) - 11)});
            }
            if (run >= 3) {
                out.push_back({17, static_cast<std::uint8_t>(run - 3)});
                run = 0;
            }
        } else {
            out.push_back({value, 0});
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6)) {
                out.push_back({16, static_cast<std::uint8_t>(std::min<std::size_t>(run, 6) - 3)});
            }
        }
        for (; run > 0; --run) {
            out.push_back({value, 0});
        }
    }
    return out;
}

// The tokens as one block with codes of their own, or the data as stored blocks where that is
// smaller (data that does not compress); neither is the last block.
void WriteBlock(BitWriter& bits, const std::vector<std::uint32_t>& tokens, const unsigned char* data, std::size_t size)
{
    std::array<std::uint32_t, kLiteralSymbols> literalCounts{};
    std::array<std::uint32_t, kDistanceSymbols> distanceCounts{};
    std::uint64_t extraBits = 0;
    for (const std::uint32_t token : tokens) {
        if ((token & kZeros) != 0) {
            // Matches of the longest length one back, then what is left as one more or as zeros.
            const std::size_t zeros = token & kMaxZerosToken;
            const std::size_t rest = zeros % kMaxMatch;
            const std::size_t matches = zeros / kMaxMatch + (rest >= kMinMatch ? 1 : 0);
            literalCounts[257 + 28] += static_cast<std::uint32_t>(zeros / kMaxMatch);
            distanceCounts[0] += static_cast<std::uint32_t>(matches);
            if (rest >= kMinMatch) {
                const auto index = static_cast<std::size_t>(LengthIndex(rest));
                ++literalCounts[257 + index];
                extraBits += kLengthExtra[index];
            } else {
                literalCounts[0] += static_cast<std::uint32_t>(rest);
            }
            continue;
        }
        if ((token & kMatch) == 0) {
            ++literalCounts[token];
            continue;
        }
        const int length = LengthIndex((token >> 16) & 0x1ff);
        const int distance = DistanceIndex(token & 0xffff);
        ++literalCounts[static_cast<std::size_t>(257 + length)];
        ++distanceCounts[static_cast<std::size_t>(distance)];
        extraBits += kLengthExtra[static_cast<std::size_t>(length)] + static_cast<unsigned>(DistanceExtra(distance));
    }
    literalCounts[kEndOfBlock] = 1;

    std::array<std::uint8_t, kLiteralSymbols> literalLengths{};
    std::array<std::uint8_t, kDistanceSymbols> distanceLengths{};
    CodeLengths(literalCounts.data(), kLiteralSymbols, kMaxBits, literalLengths.data());
    CodeLengths(distanceCounts.data(), kDistanceSymbols, kMaxBits, distanceLengths.data());
    int literalsSent = kLiteralSymbols;
    while (literalLengths[static_cast<std::size_t>(literalsSent) - 1] == 0) {
        --literalsSent;
    }
    int distancesSent = kDistanceSymbols;
    while (distanceLengths[static_cast<std::size_t>(distancesSent) - 1] == 0) {
        --distancesSent;
    }
    std::vector<std::uint8_t> sent(literalLengths.begin(), literalLengths.begin() + literalsSent);
    sent.insert(sent.end(), distanceLengths.begin(), distanceLengths.begin() + distancesSent);
    const std::vector<LengthSymbol> runs = RunLengths(sent);
    std::array<std::uint32_t, kLengthSymbols> lengthCounts{};
    for (const LengthSymbol& run : runs) {
        ++lengthCounts[run.symbol];
    }
    std::array<std::uint8_t, kLengthSymbols> lengthLengths{};
    CodeLengths(lengthCounts.data(), kLengthSymbols, kMaxLengthBits, lengthLengths.data());
    int lengthsSent = kLengthSymbols;
    while (lengthsSent > 4 && lengthLengths[kLengthOrder[static_cast<std::size_t>(lengthsSent) - 1]] == 0) {
        --lengthsSent;
    }

    // What the block costs in bits against the stored blocks.
    std::uint64_t blockBits = 3 + 14 + 3 * static_cast<std::uint64_t>(lengthsSent) + extraBits;
    for (const LengthSymbol& run : runs) {
        blockBits += lengthLengths[run.symbol] + kLengthSymbolExtra[run.symbol];
    }
    for (int s = 0; s < kLiteralSymbols; ++s) {
        blockBits +=
            std::uint64_t{literalCounts[static_cast<std::size_t>(s)]} * literalLengths[static_cast<std::size_t>(s)];
    }
    for (int s = 0; s < kDistanceSymbols; ++s) {
        blockBits +=
            std::uint64_t{distanceCounts[static_cast<std::size_t>(s)]} * distanceLengths[static_cast<std::size_t>(s)];
    }
    const std::uint64_t storedBlocks = size / kStoredMax + 1;
    if (blockBits > (size + 5 * storedBlocks) * 8) {
        bits.Room(size + 5 * storedBlocks);
        WriteStored(bits, data, size);
        return;
    }
    bits.Room(blockBits / 8 + 1);

    std::array<std::uint16_t, kLiteralSymbols> literalCodes{};
    std::array<std::uint16_t, kDistanceSymbols> distanceCodes{};
    std::array<std::uint16_t, kLengthSymbols> lengthCodes{};
    Codes(literalLengths.data(), kLiteralSymbols, literalCodes.data());
    Codes(distanceLengths.data(), kDistanceSymbols, distanceCodes.data());
    Codes(lengthLengths.data(), kLengthSymbols, lengthCodes.data());
    bits.Put(0b100, 3);  // not the last, codes of its own
    bits.Put(static_cast<std::uint32_t>(literalsSent - 257), 5);
    bits.Put(static_cast<std::uint32_t>(distancesSent - 1), 5);
    bits.Put(static_cast<std::uint32_t>(lengthsSent - 4), 4);
    for (int i = 0; i < lengthsSent; ++i) {
        bits.Put(lengthLengths[kLengthOrder[static_cast<std::size_t>(i)]], 3);
    }
    for (const LengthSymbol& run : runs) {
        bits.Put(lengthCodes[run.symbol], lengthLengths[run.symbol]);
        bits.Put(run.extra, kLengthSymbolExtra[run.symbol]);
    }
    // The longest match one back, as zero runs are mostly written.
    const std::uint32_t longestZeros = literalCodes[257 + 28] | std::uint32_t{distanceCodes[0]}
                                                                    << literalLengths[257 + 28];
    const unsigned longestZerosBits = literalLengths[257 + 28] + distanceLengths[0];
    for (const std::uint32_t token : tokens) {
        std::size_t length = 0;
        std::size_t distance = 1;
        if ((token & kZeros) != 0) {
            const std::size_t zeros = token & kMaxZerosToken;
            for (std::size_t n = zeros / kMaxMatch; n > 0; --n) {
                bits.Put(longestZeros, longestZerosBits);
            }
            length = zeros % kMaxMatch;
            if (length < kMinMatch) {
                for (; length > 0; --length) {
                    bits.Put(literalCodes[0], literalLengths[0]);
                }
                continue;
            }
        } else if ((token & kMatch) == 0) {
            bits.Put(literalCodes[token], literalLengths[token]);
            continue;
        } else {
            length = (token >> 16) & 0x1ff;
            distance = token & 0xffff;
        }
        // Each code goes with its extra bits, at most 15 and 13 of them.
        const auto lengthIndex = static_cast<std::size_t>(LengthIndex(length));
        const unsigned lengthBits = literalLengths[257 + lengthIndex];
        bits.Put(literalCodes[257 + lengthIndex] | static_cast<std::uint32_t>(length - kLengthBase[lengthIndex])
                                                       << lengthBits,
                 lengthBits + kLengthExtra[lengthIndex]);
        const int distanceIndex = DistanceIndex(distance);
        const auto d = static_cast<std::size_t>(distanceIndex);
        bits.Put(distanceCodes[d] | static_cast<std::uint32_t>(distance - kDistanceBase[d]) << distanceLengths[d],
                 distanceLengths[d] + static_cast<unsigned>(DistanceExtra(distanceIndex)));
    }
    bits.Put(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
}

}  // namespace

SparseDeflate::SparseDeflate() : m_recent(std::size_t{1} << kHashBits, kNone) {}

std::uint32_t SparseDeflate::Compress(const unsigned char* data, std::size_t size, bool final,
                                      std::vector<unsigned char>& out)
{
    std::fill(m_recent.begin(), m_recent.end(), kNone);
    m_tokens.clear();
    std::uint32_t adler = 1;
    std::size_t summed = 0;  // the data before this is in adler
    for (std::size_t at = 0; at < size;) {
        // A zero after a zero starts a run that repeats the byte one back, up to the next byte
        // that is not zero.
        if (at > 0 && data[at - 1] == 0 && data[at] == 0) {
            const std::size_t zeros = ZeroRun(data + at, size - at);
            adler = AdlerOfZeros(AdlerOf(adler, data + summed, at - summed), zeros);
            summed = at + zeros;
            for (std::size_t run = zeros; run > 0; run -= std::min(run, kMaxZerosToken)) {
                m_tokens.push_back(kZeros | static_cast<std::uint32_t>(std::min(run, kMaxZerosToken)));
            }
            at += zeros;
            continue;
        }
        if (size - at >= kHashedMatch) {
            const std::uint32_t word = Load32(data + at);
            std::size_t& recent = m_recent[Hash(word)];
            const std::size_t earlier = std::exchange(recent, at);
            if (earlier < at && at - earlier <= kMaxDistance && Load32(data + earlier) == word) {
                const std::size_t limit = std::min(size - at, kMaxMatch);
                const std::size_t length = kHashedMatch + Common(data + earlier + kHashedMatch,
                                                                 data + at + kHashedMatch, limit - kHashedMatch);
                m_tokens.push_back(MatchToken(length, at - earlier));
                at += length;
                continue;
            }
        }
        m_tokens.push_back(data[at]);
        ++at;
    }
    adler = AdlerOf(adler, data + summed, size - summed);

    BitWriter bits(out);
    if (size > 0) {
        WriteBlock(bits, m_tokens, data, size);
    }
    bits.Room(8);
    if (final) {
        // An empty last block with the fixed codes: its end-of-block code is seven zero bits.
        bits.Put(0b011, 3);
        bits.Put(0, 7);
        bits.Align();
    } else {
        bits.Put(0, 3);
        bits.Align();
        const unsigned char empty[] = {0x00, 0x00, 0xff, 0xff};
        bits.Bytes(empty, sizeof empty);
    }
    return adler;
}
