// The framework's tool-bar record: version, button image size and the items' command ids.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "AfxTypes.h"

struct ToolBarRecord {
    WORD version = 0;
    WORD imageWidth = 0;
    WORD imageHeight = 0;
    std::vector<UINT> items;  // command ids left to right; 0 marks a separator

    int ButtonCount() const;
};

// Reads the little-endian record; no value when it is truncated, not version 1,
// or has an empty image size.
std::optional<ToolBarRecord> ParseToolBarRecord(std::span<const std::uint8_t> bytes);
