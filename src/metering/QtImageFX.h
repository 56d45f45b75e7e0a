// The QML singleton ImageFX (module "MVImageFX" 1.0): writes the image URLs that the colour-overlay
// provider serves, "image://MVImageFX/<Command>(<path>,<fields>)".
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

class QJSEngine;
class QQmlEngine;

class cQtImageFX : public QObject
{
    Q_OBJECT

public:
    ~cQtImageFX() override;

    // The singleton callback: one instance at a time, made on the first call. The engine that asked
    // owns it; once that engine has deleted it, the next call makes a new one.
    static QObject* Instance(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE QString desaturate(const QString& inputImageUrl);
    Q_INVOKABLE QString desaturateVector(const QString& inputImageUrl);
    Q_INVOKABLE QString colorOverlay(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha = 255);
    Q_INVOKABLE QString colorOverlay(const QString& inputImageUrl, const QColor& color);
    Q_INVOKABLE QString colorOverlayVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha = 255);
    Q_INVOKABLE QString colorOverlayVector(const QString& inputImageUrl, const QColor& color);
    Q_INVOKABLE QString colorOverlayVector(const QString& inputImageUrl, const QColor& color, bool ForceOverlay);
    Q_INVOKABLE QString color(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha = 255);
    Q_INVOKABLE QString color(const QString& inputImageUrl, const QColor& color);
    Q_INVOKABLE QString colorVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha = 255);
    Q_INVOKABLE QString colorVector(const QString& inputImageUrl, const QColor& color);
    Q_INVOKABLE QString colorReplace(const QString& inputImageUrl, const QColor& srcColor, const QColor& dstColor);
    Q_INVOKABLE QString colorReplaceVector(const QString& inputImageUrl, const QColor& srcColor,
                                           const QColor& dstColor);
    // The image's shape in pure red with the image's own alpha; no blur is applied.
    Q_INVOKABLE QPixmap blurImage(const QImage& inputImage);

    // The resource path as the provider expects it: "qrc://", then "qrc:/", then ":/" removed wherever
    // they occur.
    static QString NormalisePath(QString path);

private:
    cQtImageFX() = default;
};
