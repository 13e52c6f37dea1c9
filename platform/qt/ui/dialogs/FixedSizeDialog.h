// Marks our modal windows as fixed-size dialogs (private to the framework).
#pragma once

class QWidget;

namespace dialog_style {

// A dialog window with a caption, a close box when bCloseBox, and neither a minimise nor a
// maximise button; its size is fixed once it has one, so a window manager offers no resizing.
void MarkFixedSizeDialog(QWidget& dialog, bool bCaption, bool bCloseBox);

}  // namespace dialog_style
