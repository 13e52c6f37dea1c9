#include "PixelMemory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugePaged = kHugePage / 2;

}  // namespace

PixelMemory::~PixelMemory()
{
    std::free(m_pixels);
}

std::uint32_t* PixelMemory::Fill(std::size_t count, std::uint32_t value)
{
    if (count > m_capacity) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t) - kHugePage) {
            throw std::bad_alloc();
        }
        std::free(std::exchange(m_pixels, nullptr));
        m_capacity = 0;
        const std::size_t bytes = count * sizeof(std::uint32_t);
        void* memory = nullptr;
        if (bytes < kHugePaged) {
            memory = std::malloc(bytes);
        } else {
            const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
            memory = std::aligned_alloc(kHugePage, rounded);
            // Only advice: where it is not taken, the pixels live in ordinary pages.
            if (memory) {
                ::madvise(memory, rounded, MADV_HUGEPAGE);
            }
        }
        if (!memory) {
            throw std::bad_alloc();
        }
        m_pixels = static_cast<std::uint32_t*>(memory);
        m_capacity = count;
    }
    std::fill_n(m_pixels, count, value);
    return m_pixels;
}
