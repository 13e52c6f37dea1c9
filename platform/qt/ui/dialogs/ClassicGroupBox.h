// A dialog template's group box drawn as the classic dialog manager draws it: an etched frame
// whose top line runs through the middle of the title (private to the framework).
#pragma once

#include <QGroupBox>

class ClassicGroupBox : public QGroupBox {
public:
    ClassicGroupBox(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
