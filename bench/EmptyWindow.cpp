// The floor of the window start-up benchmark: the least a Qt 6 program does to show a window of
// the main window's default size. Its background is the probe colour, so the stopwatch sees its
// first paint the way it sees the plot's curve.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
