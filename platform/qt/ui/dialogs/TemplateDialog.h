// The window of a dialog built from a template (private to the framework).
#pragma once

#include <QDialog>

#include <functional>

// A dialog whose Esc, close box and buttons report to its owner instead of closing by themselves.
class TemplateDialog : public QDialog {
public:
    explicit TemplateDialog(QWidget* parent);

    // Called with the id of a clicked push button; Esc and the close box report IDCANCEL.
    std::function<void(int nID)> onCommand;

    void reject() override;

protected:
    // Centred over the owner and wholly on its screen, whatever the screen's size and scale factor.
    void showEvent(QShowEvent* event) override;
};
