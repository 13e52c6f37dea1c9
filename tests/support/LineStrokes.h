// Strokes one pen wide in all eight octants and along both axes each way, with the device
// pixels the classic line rule gives them: the start pixel drawn, the end pixel left out, the
// pixel nearest the exact line at each step, the one nearer the start on a tie.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "Geometry.h"

struct LineStroke {
    const char* what;
    POINT from;
    POINT to;
    std::vector<std::pair<int, int>> pixels;
};

inline const std::vector<LineStroke>& LineStrokes()
{
    static const std::vector<LineStroke> strokes = {
        {"right", {20, 20}, {24, 20}, {{20, 20}, {21, 20}, {22, 20}, {23, 20}}},
        {"left", {24, 20}, {20, 20}, {{24, 20}, {23, 20}, {22, 20}, {21, 20}}},
        {"down", {20, 20}, {20, 24}, {{20, 20}, {20, 21}, {20, 22}, {20, 23}}},
        {"up", {20, 24}, {20, 20}, {{20, 24}, {20, 23}, {20, 22}, {20, 21}}},
        // Two fifths across per step: no ties.
        {"right, a little down", {20, 20}, {25, 22}, {{20, 20}, {21, 20}, {22, 21}, {23, 21}, {24, 22}}},
        {"down, a little right", {20, 20}, {22, 25}, {{20, 20}, {20, 21}, {21, 22}, {21, 23}, {22, 24}}},
        {"down, a little left", {20, 20}, {18, 25}, {{20, 20}, {20, 21}, {19, 22}, {19, 23}, {18, 24}}},
        {"left, a little down", {20, 20}, {15, 22}, {{20, 20}, {19, 20}, {18, 21}, {17, 21}, {16, 22}}},
        {"left, a little up", {20, 20}, {15, 18}, {{20, 20}, {19, 20}, {18, 19}, {17, 19}, {16, 18}}},
        {"up, a little left", {20, 20}, {18, 15}, {{20, 20}, {20, 19}, {19, 18}, {19, 17}, {18, 16}}},
        {"up, a little right", {20, 20}, {22, 15}, {{20, 20}, {20, 19}, {21, 18}, {21, 17}, {22, 16}}},
        {"right, a little up", {20, 20}, {25, 18}, {{20, 20}, {21, 20}, {22, 19}, {23, 19}, {24, 18}}},
        // Half a pixel across per step: every other step is a tie, settled toward the start.
        {"right and down by halves", {20, 20}, {24, 22}, {{20, 20}, {21, 20}, {22, 21}, {23, 21}}},
        {"left and up by halves", {24, 22}, {20, 20}, {{24, 22}, {23, 22}, {22, 21}, {21, 21}}},
        {"diagonal down right", {20, 20}, {23, 23}, {{20, 20}, {21, 21}, {22, 22}}},
        {"diagonal up left", {23, 23}, {20, 20}, {{23, 23}, {22, 22}, {21, 21}}},
        {"diagonal up right", {20, 23}, {23, 20}, {{20, 23}, {21, 22}, {22, 21}}},
        {"diagonal down left", {23, 20}, {20, 23}, {{23, 20}, {22, 21}, {21, 22}}},
    };
    return strokes;
}

inline std::set<std::pair<int, int>> PixelSet(const std::vector<std::pair<int, int>>& pixels)
{
    return {pixels.begin(), pixels.end()};
}
