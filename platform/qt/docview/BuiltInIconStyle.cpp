#include "BuiltInIconStyle.h"

#include <QGuiApplication>
#include <QIcon>
#include <QFile>
#include <QStringList>
#include <QString>
#include <QStyleOption>

#include <array>

#include "DeferredIconEngine.h"

namespace {

// Qt's own styles take these buttons' icons from the common style's pictures.
bool UsesCommonIcons(const QStyle* pStyle)
{
    const QString name = pStyle != nullptr ? pStyle->name() : QString();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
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

BuiltInIconStyle::BuiltInIconStyle(QStyle* pBase) : QProxyStyle(pBase), m_bCommonIcons(UsesCommonIcons(pBase)) {}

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
