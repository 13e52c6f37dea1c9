// An icon whose pictures are read only when it is first drawn or measured (private).
#pragma once

#include <optional>

#include <QIcon>
#include <QIconEngine>
#include <QStringList>

// Reading any picture through Qt first lists every installed image plug-in, which costs the
// window's start-up a few milliseconds for icons that are seldom shown, such as the bars'
// extension buttons. Each picture is read as PNG, the first time the icon needs one.
class DeferredIconEngine : public QIconEngine {
public:
    // The pictures, one per size, each a PNG file or resource.
    explicit DeferredIconEngine(QStringList files);

    void paint(QPainter* pPainter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

    // Whether any picture has been read yet.
    bool HasRead() const { return m_read.has_value(); }

private:
    const QIcon& Read();

    QStringList m_files;
    std::optional<QIcon> m_read;
};
