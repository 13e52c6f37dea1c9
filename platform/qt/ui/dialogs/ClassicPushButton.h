// A dialog template's push button with the classic dialog manager's focus mark: a dotted rectangle
// inside the button while it has the keyboard focus (private to the framework).
#pragma once

#include <QPushButton>

class ClassicPushButton : public QPushButton {
public:
    ClassicPushButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
