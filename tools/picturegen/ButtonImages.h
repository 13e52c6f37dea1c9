// The nine tool-bar button images, 16 x 15 each, on the grey button face.
#pragma once

class IndexedImage;

// The 144 x 15 strip: New, Open, Save, Cut, Copy, Paste, Print, W, question mark.
IndexedImage MakeToolbarStrip();
