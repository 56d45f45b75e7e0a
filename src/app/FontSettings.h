// The screens' font families and a ladder of pixel sizes that follows the window's scaling factors.
#pragma once

#include <QObject>
#include <QString>

class cGuiSettings;

class cFontSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString normalFamily READ normalFamily WRITE setNormalFamily NOTIFY normalFamilyChanged)
    Q_PROPERTY(QString digitalFamily READ digitalFamily WRITE setDigitalFamily NOTIFY digitalFamilyChanged)
    Q_PROPERTY(int verySmallPixelSize READ verySmallPixelSize NOTIFY verySmallPixelSizeChanged)
    Q_PROPERTY(int smallPixelSize READ smallPixelSize NOTIFY smallPixelSizeChanged)
    Q_PROPERTY(int smallerThanNormalPixelSize READ smallerThanNormalPixelSize NOTIFY smallerThanNormalPixelSizeChanged)
    Q_PROPERTY(int normalPixelSize READ normalPixelSize NOTIFY normalPixelSizeChanged)
    Q_PROPERTY(int largePixelSize READ largePixelSize NOTIFY largePixelSizeChanged)
    Q_PROPERTY(int veryLargePixelSize READ veryLargePixelSize NOTIFY veryLargePixelSizeChanged)
    Q_PROPERTY(int smallWidthCentricPixelSize READ smallWidthCentricPixelSize NOTIFY smallWidthCentricPixelSizeChanged)
    Q_PROPERTY(
        int normalWidthCentricPixelSize READ normalWidthCentricPixelSize NOTIFY normalWidthCentricPixelSizeChanged)
    Q_PROPERTY(int largeWidthCentricPixelSize READ largeWidthCentricPixelSize NOTIFY largeWidthCentricPixelSizeChanged)
    Q_PROPERTY(
        int smallHeightCentricPixelSize READ smallHeightCentricPixelSize NOTIFY smallHeightCentricPixelSizeChanged)
    Q_PROPERTY(
        int normalHeightCentricPixelSize READ normalHeightCentricPixelSize NOTIFY normalHeightCentricPixelSizeChanged)
    Q_PROPERTY(
        int largeHeightCentricPixelSize READ largeHeightCentricPixelSize NOTIFY largeHeightCentricPixelSizeChanged)

public:
    static constexpr int kVerySmallBase = 16;
    static constexpr int kSmallBase = 18;
    static constexpr int kNormalBase = 28;
    static constexpr int kSmallerThanNormalBase = (kSmallBase + kNormalBase) / 2;
    static constexpr int kLargeBase = 36;
    static constexpr int kVeryLargeBase = 48;

    // The owner's scaling factors are read on every update.
    explicit cFontSettings(cGuiSettings* owner);

    QString normalFamily() const { return mNormalFamily; }
    void setNormalFamily(const QString& family);
    QString digitalFamily() const { return mDigitalFamily; }
    void setDigitalFamily(const QString& family);

    double FontScalingFactor() const { return mFontScalingFactor; }

    int verySmallPixelSize() const { return mVerySmall; }
    int smallPixelSize() const { return mSmall; }
    int smallerThanNormalPixelSize() const { return mSmallerThanNormal; }
    int normalPixelSize() const { return mNormal; }
    int largePixelSize() const { return mLarge; }
    int veryLargePixelSize() const { return mVeryLarge; }
    int smallWidthCentricPixelSize() const { return mSmallWidthCentric; }
    int normalWidthCentricPixelSize() const { return mNormalWidthCentric; }
    int largeWidthCentricPixelSize() const { return mLargeWidthCentric; }
    int smallHeightCentricPixelSize() const { return mSmallHeightCentric; }
    int normalHeightCentricPixelSize() const { return mNormalHeightCentric; }
    int largeHeightCentricPixelSize() const { return mLargeHeightCentric; }

    // Follows a change of either of the owner's scaling factors.
    void UpdateScaling();

signals:
    void normalFamilyChanged();
    void digitalFamilyChanged();
    void FontScalingFactorChanged();
    void verySmallPixelSizeChanged();
    void smallPixelSizeChanged();
    void smallerThanNormalPixelSizeChanged();
    void normalPixelSizeChanged();
    void largePixelSizeChanged();
    void veryLargePixelSizeChanged();
    void smallWidthCentricPixelSizeChanged();
    void normalWidthCentricPixelSizeChanged();
    void largeWidthCentricPixelSizeChanged();
    void smallHeightCentricPixelSizeChanged();
    void normalHeightCentricPixelSizeChanged();
    void largeHeightCentricPixelSizeChanged();

private:
    // base times factor with the fraction dropped; announced only when it changed.
    void SetScaled(int& size, int base, double factor, void (cFontSettings::*notify)());

    double mFontScalingFactor = 1.0;
    QString mNormalFamily = QStringLiteral("DAVezav");
    QString mDigitalFamily;
    cGuiSettings* mOwner;
    int mVerySmall = kVerySmallBase;
    int mSmall = kSmallBase;
    int mSmallerThanNormal = kSmallerThanNormalBase;
    int mNormal = kNormalBase;
    int mLarge = kLargeBase;
    int mVeryLarge = kVeryLargeBase;
    int mSmallWidthCentric = kSmallBase;
    int mNormalWidthCentric = kNormalBase;
    int mLargeWidthCentric = kLargeBase;
    int mSmallHeightCentric = kSmallBase;
    int mNormalHeightCentric = kNormalBase;
    int mLargeHeightCentric = kLargeBase;
};
