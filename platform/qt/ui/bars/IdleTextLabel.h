// The idle text of a status bar's message pane, lined up with the prompts the bar draws over it
// so the text does not jump when a prompt comes or goes (private to the framework).
#pragma once

#include <QLabel>

class IdleTextLabel : public QLabel {
public:
    IdleTextLabel(const QString& text, QWidget* parent);

protected:
    void moveEvent(QMoveEvent* event) override;
};
