// The device context over a QPainter (private to the framework). Device units are the paint
// device's pixels or, on a printer, its dots.
#pragma once

#include <functional>
#include <memory>

#include <QImage>

#include "PngBlocks.h"

class CDC;
class QPainter;

// The painter must stay active for the life of the returned context.
std::unique_ptr<CDC> CreatePainterDC(QPainter& painter);

// How large a render may be and how it is drawn: a window's picture is at most a screen's size,
// and is drawn straight onto its pixels with text from the fallback faces' files, as an export
// without the GUI layer draws it, unless a text needs the font engine; an export's may take most
// of the address space, so before it is painted the memory painting needs besides is asked for
// once, and it is painted, for an export comes here only when the direct drawing could not do.
// The pixels are the same either way.
enum class RenderSize { Screen, Any };

// Renders a drawing into a cx x cy RGB32 image on a white background; a null image if the size
// does not fit or it (with, for RenderSize::Any, the memory painting needs besides) cannot be
// allocated. An allocation that fails while drawing throws std::bad_alloc. The window's paint and
// the PNG export both go through here.
QImage RenderToImage(int cx, int cy, const std::function<void(CDC*)>& draw, RenderSize size = RenderSize::Any);

// Renders rows top to top + rows of the same drawing of a picture cx wide into a cx x rows image:
// its pixels are exactly those rows of what RenderToImage would give, and drawing that falls
// outside them costs little (the context's HORZRES and VERTRES are the rows' own). The same
// failures as RenderToImage.
QImage RenderRowsToImage(int cx, int top, int rows, const std::function<void(CDC*)>& draw);
