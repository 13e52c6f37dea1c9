/*
 * Keeps one block of 32-bit pixels and reuses it from fill to fill, replacing it only when a
 * larger count is asked for.
 */
#include "PixelMemory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* AllocatePixelBytes(std::size_t bytes)
{
    if (bytes < kHugePagedPixelBytes)
        return std::malloc(bytes);
    // Rounding up below would wrap around for sizes this close to the limit.
    if (bytes > std::numeric_limits<std::size_t>::max() - kHugePage)
        return nullptr;
    // aligned_alloc wants a multiple of the alignment: 3 MiB becomes 4 MiB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    // Only advice: where it is not taken, the pixels live in ordinary pages.
    if (memory)
        ::madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

PixelMemory::~PixelMemory()
{
    // Takes back both malloc and aligned_alloc memory.
    std::free(m_pixels);
}

std::uint32_t* PixelMemory::Fill(std::size_t count, std::uint32_t value)
{
    if (count > m_capacity) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t)) {
            throw std::bad_alloc();
        }
        // Freed before allocating, so old and new blocks never coexist; nothing is copied, as the
        // fill overwrites every pixel. Null and zero capacity keep the object valid if allocation
        // throws.
        std::free(std::exchange(m_pixels, nullptr));
        m_capacity = 0;
        void* memory = AllocatePixelBytes(count * sizeof(std::uint32_t));
        if (!memory) {
            throw std::bad_alloc();
        }
        m_pixels = static_cast<std::uint32_t*>(memory);
        m_capacity = count;
    }
    std::fill_n(m_pixels, count, value);
    // Valid until a larger Fill or destruction.
    return m_pixels;
}
