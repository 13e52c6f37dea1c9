// The application's style as Qt chose it, with the bar extension buttons' icons read straight
// from Qt's own pictures and Fusion's tool bar background drawn on the painting thread alone
// (private).
#pragma once

#include <QProxyStyle>

// Qt's common style reads those pictures by asking every installed image plug-in whether it can
// read them, which loads all the plug-ins and their libraries while the menu bar is being made.
// The same files are read here as PNG, which Qt reads itself, and only once an icon is drawn or
// measured; every other icon, and every style that draws its own extension buttons, is left to
// the style.
class BuiltInIconStyle : public QProxyStyle {
public:
    // Takes over pBase, as the application's style.
    explicit BuiltInIconStyle(QStyle* pBase);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption = nullptr,
                       const QWidget* pWidget = nullptr) const override;
    // Fusion's tool bar background, strip by strip along the bar (StripPainting.h): the same
    // pixels, without starting Qt's painting threads on the window's first paint.
    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget = nullptr) const override;

    // The icon Qt's common style gives an extension button, read from its pictures as PNG when
    // first needed; a null icon for any other, or where Qt has no such pictures.
    static QIcon CommonExtensionIcon(StandardPixmap standardIcon, Qt::LayoutDirection direction);

private:
    bool m_bCommonIcons;
    bool m_bFusion;
};
