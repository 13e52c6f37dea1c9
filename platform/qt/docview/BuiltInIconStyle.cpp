#include "BuiltInIconStyle.h"

#include <QGuiApplication>
#include <QIcon>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QString>
#include <QStyleOption>
#include <QWidget>

#include <array>

#include "DeferredIconEngine.h"
#include "StripPainting.h"

namespace {

bool IsNamed(const QStyle* pStyle, QLatin1String name)
{
    return pStyle != nullptr && pStyle->name().compare(name, Qt::CaseInsensitive) == 0;
}

// Qt's own styles take these buttons' icons from the common style's pictures.
bool UsesCommonIcons(const QStyle* pStyle)
{
    return IsNamed(pStyle, QLatin1String("fusion")) || IsNamed(pStyle, QLatin1String("windows"));
}

}  // namespace

QIcon BuiltInIconStyle::CommonExtensionIcon(StandardPixmap standardIcon, Qt::LayoutDirection direction)
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QIcon();
    const bool bHorizontal = standardIcon == SP_ToolBarHorizontalExtensionButton;
    const bool bRightToLeft = direction == Qt::RightToLeft;
    // The names the common style uses, each picture named by its width; the vertical button has
    // no mirrored picture.
    const QString kind =
        bHorizontal ? (bRightToLeft ? QStringLiteral("h-rtl") : QStringLiteral("h")) : QStringLiteral("v");
    constexpr std::array<int, 3> kHorizontalWidths{8, 16, 32};
    constexpr std::array<int, 3> kVerticalWidths{5, 10, 20};
    QStringList files;
    for (const int size : bHorizontal ? kHorizontalWidths : kVerticalWidths) {
        const QString file =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-%1-%2.png").arg(kind).arg(size);
        // A Qt without the pictures leaves the icon to the base style.
        if (QFile::exists(file))
            files.append(file);
    }
    // The bars ask for these icons while they are built, and seldom show them.
    return files.isEmpty() ? QIcon() : QIcon(new DeferredIconEngine(files));
}

BuiltInIconStyle::BuiltInIconStyle(QStyle* pBase)
    : QProxyStyle(pBase),
      m_bCommonIcons(UsesCommonIcons(pBase)),
      m_bFusion(IsNamed(pBase, QLatin1String("fusion")))
{}

QIcon BuiltInIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption,
                                     const QWidget* pWidget) const
{
    if (m_bCommonIcons &&
        (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton)) {
        // Chosen as the common style chooses it: by the option, or else by the application.
        const bool bRightToLeft =
            pOption != nullptr ? pOption->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QIcon icon = CommonExtensionIcon(standardIcon, bRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        if (!icon.isNull())
            return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, pOption, pWidget);
}

void BuiltInIconStyle::drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                                   const QWidget* pWidget) const
{
    // Fusion fills the bar with a gradient across it and draws its edge lines along it, so every
    // pixel comes out the same strip by strip; other styles and engines are left as they are.
    const QPaintEngine* pEngine = pPainter != nullptr ? pPainter->paintEngine() : nullptr;
    if (element != CE_ToolBar || !m_bFusion || pOption == nullptr || pEngine == nullptr ||
        pEngine->type() != QPaintEngine::Raster) {
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
        return;
    }
    // The widget's whole area, in case the style paints beyond the option's rectangle.
    const QRect area = pWidget != nullptr ? pOption->rect.united(pWidget->rect()) : pOption->rect;
    const Qt::Orientation direction = (pOption->state & State_Horizontal) ? Qt::Horizontal : Qt::Vertical;
    strips::DrawAlong(*pPainter, area, direction,
                      [&] { QProxyStyle::drawControl(element, pOption, pPainter, pWidget); });
}
