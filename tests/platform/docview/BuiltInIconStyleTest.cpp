// The application's style gives the bar extension buttons the very icons its base style would,
// for Qt's own styles, and leaves a style that draws its own to it; it draws Fusion's tool bar
// background exactly as Fusion does, without Qt's painting threads.
#include <QCommonStyle>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QThreadPool>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

struct ToolBarCase {
    const char* what;
    Qt::Orientation orientation;
    QSize size;
    qreal ratio;
};

// The bar's background as a style draws it, on an image of the device pixel ratio.
QImage DrawToolBar(const QStyle& style, const ToolBarCase& bar)
{
    QMainWindow window;
    auto* pBar = new QToolBar;
    window.addToolBar(bar.orientation == Qt::Horizontal ? Qt::TopToolBarArea : Qt::LeftToolBarArea, pBar);
    pBar->setOrientation(bar.orientation);
    pBar->resize(bar.size);
    QStyleOptionToolBar option;
    option.initFrom(pBar);
    option.rect = QRect(QPoint(0, 0), bar.size);
    option.toolBarArea = bar.orientation == Qt::Horizontal ? Qt::TopToolBarArea : Qt::LeftToolBarArea;
    option.positionOfLine = QStyleOptionToolBar::OnlyOne;
    option.state |= bar.orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None;
    QImage image(bar.size * bar.ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(bar.ratio);
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_ToolBar, &option, &painter, pBar);
    painter.end();
    return image;
}

// The threads of Qt's pool that are alive, by the name Qt gives them.
int PoolThreads()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "Thread (pooled)")
            ++n;
    }
    return n;
}

}  // namespace

TEST(BuiltInIconStyle, DrawsFusionsToolBarBackgroundAsFusionDoesOnThisThreadAlone)
{
    const ToolBarCase cases[] = {
        {"horizontal", Qt::Horizontal, QSize(800, 30), 1.0},
        {"vertical", Qt::Vertical, QSize(30, 600), 1.0},
        {"horizontal at twice the pixels", Qt::Horizontal, QSize(700, 26), 2.0},
        {"narrower than a strip", Qt::Horizontal, QSize(40, 30), 1.0},
    };
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_NE(fusion, nullptr);
    const BuiltInIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    for (const ToolBarCase& bar : cases) {
        // The threads Fusion's own drawing started are let go, so that any started again are seen.
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_TRUE(QTest::qWaitFor([] { return PoolThreads() == 0; }, 5000)) << bar.what;
        const QImage ours = DrawToolBar(style, bar);
        EXPECT_EQ(PoolThreads(), 0) << bar.what;
        EXPECT_EQ(ours, DrawToolBar(*fusion, bar)) << bar.what;
    }
}
