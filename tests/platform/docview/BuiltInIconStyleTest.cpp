// The application's style gives the bar extension buttons the very icons its base style would,
// for Qt's own styles, and leaves a style that draws its own to it.
#include <QCommonStyle>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

#include "BuiltInIconStyle.h"
#include "DeferredIconEngine.h"

namespace {

void ExpectSameIcon(const QIcon& ours, const QIcon& theirs, const std::string& what)
{
    ASSERT_FALSE(theirs.isNull()) << what;
    ASSERT_EQ(ours.availableSizes(), theirs.availableSizes()) << what;
    for (const QSize& size : theirs.availableSizes()) {
        EXPECT_EQ(ours.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                  theirs.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32))
            << what << " at " << size.width() << "x" << size.height();
    }
}

TEST(BuiltInIconStyle, GivesQtsOwnStylesTheirExtensionIconsInBothDirections)
{
    for (const char* key : {"fusion", "windows"}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            for (const QStyle::StandardPixmap icon :
                 {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
                const std::unique_ptr<QStyle> base(QStyleFactory::create(QString::fromLatin1(key)));
                ASSERT_NE(base, nullptr) << key;
                const BuiltInIconStyle style(QStyleFactory::create(QString::fromLatin1(key)));
                QStyleOption option;
                option.direction = direction;
                const std::string what = std::string(key) + (direction == Qt::RightToLeft ? " right to left" : "") +
                                         " icon " + std::to_string(icon);
                const QIcon theirs = base->standardIcon(icon, &option);
                // Read by the style itself, not left to its base.
                ExpectSameIcon(BuiltInIconStyle::CommonExtensionIcon(icon, direction), theirs, what);
                ExpectSameIcon(style.standardIcon(icon, &option), theirs, what);
            }
        }
    }
}

// The bars ask for the icon while they are built; its pictures are read only once it is drawn or
// measured, and then they are the same pictures.
TEST(BuiltInIconStyle, ReadsTheExtensionPicturesOnlyWhenNeeded)
{
    const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png");
    auto* pEngine = new DeferredIconEngine({file});
    QIcon icon(pEngine);
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(pEngine->HasRead());

    const QImage expected(file, "png");
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{expected.size()});
    EXPECT_TRUE(pEngine->HasRead());
    EXPECT_EQ(copy.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
}

// Draws its extension buttons with an icon of its own, as a desktop's style may.
class OwnIconsStyle : public QCommonStyle {
public:
    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override
    {
        QPixmap marker(3, 3);
        marker.fill(Qt::magenta);
        return QIcon(marker);
    }
};

TEST(BuiltInIconStyle, LeavesAStyleWithItsOwnIconsToIt)
{
    const BuiltInIconStyle style(new OwnIconsStyle);
    const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(3, 3)});
    EXPECT_EQ(icon.pixmap(3, 3).toImage().pixelColor(1, 1), QColor(Qt::magenta));
}

}  // namespace
