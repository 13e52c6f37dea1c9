/*
 * Draws the tool bar's button images as character art and joins them into one strip. Each builder
 * hands fifteen rows of sixteen characters to Button, which turns them into an indexed image on
 * the silver face. MakeToolbarStrip then pastes the images from left to right, so the order of its
 * array alone decides which button gets which cell. Pasting carries over colours but not
 * transparency, so the strip is opaque, with silver wherever the art has a '.'.
 */
#include "ButtonImages.h"

#include "IndexedImage.h"

namespace {

// '.' is the button face; see IndexedImage::FromArt for the other characters.
IndexedImage Button(std::initializer_list<std::string_view> rows)
{
    // The fill is the index a '.' pixel keeps, and it must equal the strip's own fill for the
    // cells to join without visible edges. FromArt throws if a row differs in length from the
    // first or holds an unknown character.
    return IndexedImage::FromArt(rows, kSilver);
}

// The stepped black pixels at the upper right form the folded corner; the rest is a white sheet in
// a black outline.
IndexedImage NewSheet()
{
    return Button({
        "................",
        "...kkkkkkk......",
        "...kwwwwwkk.....",
        "...kwwwwwkwk....",
        "...kwwwwwkkkk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kkkkkkkkkk...",
        "................",
    });
}

// White and yellow alternate in the folder's back to look like a lighter yellow, which the palette
// does not have; the front flap is plain olive.
IndexedImage OpenFolder()
{
    return Button({
        "................",
        ".........kkk....",
        "........k...k.k.",
        ".............kk.",
        ".kkk........kkk.",
        "kwywkkkkkkk.....",
        "kywywywywyk.....",
        "kwywykkkkkkkkkk.",
        "kywykoooooooook.",
        "kwykoooooooook..",
        "kykoooooooook...",
        "kkoooooooook....",
        "kkkkkkkkkkk.....",
        "................",
        "................",
    });
}

// The 's' pixels of the shutter have the same index as the face, but unlike '.' they are drawn as
// opaque pixels. In the finished strip the two look alike.
IndexedImage Diskette()
{
    return Button({
        "................",
        ".kkkkkkkkkkkkkk.",
        ".knkwwwwwwwwknk.",
        ".knkwwwwwwwwknk.",
        ".knkwwwwwwwwknk.",
        ".knkwwwwwwwwknk.",
        ".knnkkkkkkkknnk.",
        ".knnnnnnnnnnnnk.",
        ".knnkkkkkkkknnk.",
        ".knnkssskkssnnk.",
        ".knnkssskkssnnk.",
        ".knnkssskkssnnk.",
        "..kkkkkkkkkkkkk.",
        "................",
        "................",
    });
}

// Mirror-symmetric about the line between the eighth and ninth columns, so a change on one side
// needs its twin on the other.
IndexedImage Scissors()
{
    return Button({
        "................",
        ".....k....k.....",
        ".....k....k.....",
        ".....kk..kk.....",
        "......k..k......",
        "......kkkk......",
        ".......kk.......",
        ".......kk.......",
        "......n..n......",
        "....nnn..nnn....",
        "...n..n..n..n...",
        "...n..n..n..n...",
        "...n..n..n..n...",
        "....nn....nn....",
        "................",
    });
}

// The front sheet starts five columns to the right of the rear one and three rows below it, and
// hides what lies behind it.
IndexedImage CopySheets()
{
    return Button({
        "................",
        "kkkkkkk.........",
        "kwwwwwk.........",
        "kwkkkwk.........",
        "kwwwwkkkkkkkk...",
        "kwkkkkwwwwwwk...",
        "kwwwwkwkkkkwk...",
        "kwkkkkwwwwwwk...",
        "kwwwwkwkkkkwk...",
        "kwkkkkwwwwwwk...",
        "kkkkkkwkkkkwk...",
        ".....kwwwwwwk...",
        ".....kwkkkkwk...",
        ".....kwwwwwwk...",
        ".....kkkkkkkk...",
    });
}

// The sheet covers the board's lower right part and reaches past its edge, so both outlines change
// together there.
IndexedImage Clipboard()
{
    return Button({
        "................",
        "....kkkkk.......",
        ".kkkkgggkkkkk...",
        ".kookkkkkoook...",
        ".kooooooooook...",
        ".kooookkkkkkkk..",
        ".kooookwwwwwkwk.",
        ".kooookwkkkwkkkk",
        ".kooookwwwwwwwwk",
        ".kooookwkkkkkkwk",
        ".kooookwwwwwwwwk",
        ".kooookwkkkkkkwk",
        ".kkkkkkwwwwwwwwk",
        ".......kkkkkkkkk",
        "................",
    });
}

// The two 'y' pixels on the white housing are the only yellow ones; paper shows above and below
// the body.
IndexedImage Printer()
{
    return Button({
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwkkkkwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwyywk.",
        ".kggggggggggggk.",
        ".kkkkkkkkkkkkkk.",
        ".kgkwwwwwwwwkgk.",
        "..kkwkkkkkkwkk..",
        "....kwwwwwwk....",
        "....kkkkkkkk....",
        "................",
    });
}

// Columns 2 to 15 and rows 3 to 12 of the cell, counted from 1: four strokes two pixels thick.
IndexedImage LetterW()
{
    return Button({
        "................",
        "................",
        ".kk....kk....kk.",
        ".kk....kk....kk.",
        "..kk..kkkk..kk..",
        "..kk..kkkk..kk..",
        "..kk..kkkk..kk..",
        "...kkkk..kkkk...",
        "...kkkk..kkkk...",
        "...kkkk..kkkk...",
        "....kk....kk....",
        "....kk....kk....",
        "................",
        "................",
        "................",
    });
}

// A yellow mark in a black outline; the outline closes between hook and dot, so both parts stand
// out from the face.
IndexedImage QuestionMark()
{
    return Button({
        "................",
        ".....kkkkkk.....",
        "....kyyyyyyk....",
        "...kyykkkkyyk...",
        "...kyyk..kyyk...",
        "....kk..kyyk....",
        ".......kyyk.....",
        "......kyyk......",
        "......kyyk......",
        ".......kk.......",
        "......kkkk......",
        "......kyyk......",
        "......kyyk......",
        ".......kk.......",
        "................",
    });
}

}  // namespace

// The image at position i fills columns 16 * i to 16 * i + 15; LetterW, at position 7, starts at
// column 112.
IndexedImage MakeToolbarStrip()
{
    const IndexedImage buttons[] = {
        NewSheet(),  OpenFolder(), Diskette(), Scissors(),     CopySheets(),
        Clipboard(), Printer(),    LetterW(),  QuestionMark(),
    };
    // The 9 must match the number of images above: a further image would fall outside the strip
    // and be dropped without an error, and a missing one would leave a blank silver cell.
    IndexedImage strip(16 * 9, 15, kSilver);
    int x = 0;
    for (const IndexedImage& button : buttons) {
        strip.Paste(button, x, 0);
        x += 16;
    }
    return strip;
}
