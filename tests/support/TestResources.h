// Ids of the tests' own resource module, which the framework tests link in place of the program's.
#pragma once

#include "AfxTypes.h"

namespace testres {

// 2 x 2, 24-bit: red, green / blue, white.
inline constexpr UINT IDB_QUAD = 501;
// 3 x 2, 4-bit palette: black, red, green / blue, white, red.
inline constexpr UINT IDB_PALETTE = 502;
// A BMP cut short in its pixel rows.
inline constexpr UINT IDB_TRUNCATED = 503;
// Not a BMP at all.
inline constexpr UINT IDB_GARBAGE = 504;
inline constexpr UINT IDB_MISSING = 599;

// The test frame: its menu, accelerators, document string, tool bar with its image strip and its
// icon (16 x 16 and 32 x 32) all carry this id.
inline constexpr UINT IDR_TESTFRAME = 300;
// A dialog of six edit boxes in group boxes, two rows, with a picture above them.
inline constexpr UINT IDD_FIELDS = 310;
// A dialog with the frame's icon, two texts and an OK button.
inline constexpr UINT IDD_TESTABOUT = 311;
// The fields dialog's picture: 40 x 12, dark blue.
inline constexpr UINT IDB_FIELDS_PICTURE = 312;

// The fields dialog's edit boxes; the lower row is listed right to left, so the ids rise in
// template order: A, B, C over D, E, F with F first in the lower row.
inline constexpr int IDC_FIELD_A = 1001;
inline constexpr int IDC_FIELD_B = 1002;
inline constexpr int IDC_FIELD_C = 1003;
inline constexpr int IDC_FIELD_F = 1004;
inline constexpr int IDC_FIELD_E = 1005;
inline constexpr int IDC_FIELD_D = 1006;

// A command straight on the menu bar ("&Go"), on the tool bar too; its prompt has no tool tip.
inline constexpr UINT ID_TEST_GO = 32800;

// The image of the tool bar's button for ID_TEST_GO: a black 8 x 8 square on the grey face.
inline constexpr int kGoButtonImage = 5;
inline constexpr int kGoSquareSide = 8;

}  // namespace testres
