// The QML singleton "GuiSettings": the window's scaling factors, the button and gap sizes derived from
// them, the meter switch, the panel colour and the font settings.
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>

// Keeps two scaling factors and the whole-number sizes that come from them, so that QML bindings
// read finished values instead of multiplying for themselves. The inline getters only return
// stored fields. Changes come in through the setters, and a size or flag is stored together with
// the signal that announces it, which makes bound items read it again. Properties marked CONSTANT
// have no signal, so their values must stay the same for the object's whole life.
class cFontSettings;
class QJSEngine;
class QQmlEngine;

// The class is only forward-declared here, but the generated meta-object code needs its full type
// for the fontSettings pointer property. This adds the include there, without passing it on to
// everyone who includes this header.
Q_MOC_INCLUDE("FontSettings.h")

class cGuiSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double widthScalingFactor READ widthScalingFactor WRITE setWidthScalingFactor NOTIFY
                   widthScalingFactorChanged)
    Q_PROPERTY(double heightScalingFactor READ heightScalingFactor WRITE setHeightScalingFactor NOTIFY
                   heightScalingFactorChanged)
    Q_PROPERTY(double stateTransitionTime READ stateTransitionTime CONSTANT)
    Q_PROPERTY(bool metersEnabled READ metersEnabled WRITE setMetersEnabled NOTIFY metersEnabledChanged)
    Q_PROPERTY(bool isPortrait READ isPortrait WRITE setIsPortrait NOTIFY isPortraitChanged)
    Q_PROPERTY(bool isFaderTest READ isFaderTest WRITE setIsFaderTest NOTIFY isFaderTestChanged)
    Q_PROPERTY(int buttonHeight READ buttonHeight NOTIFY buttonHeightChanged)
    Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY buttonWidthChanged)
    Q_PROPERTY(int verticalGap READ verticalGap NOTIFY verticalGapChanged)
    Q_PROPERTY(int horizontalGap READ horizontalGap NOTIFY horizontalGapChanged)
    Q_PROPERTY(int fixedGap READ fixedGap NOTIFY fixedGapChanged)
    Q_PROPERTY(cFontSettings* fontSettings READ fontSettings CONSTANT)
    Q_PROPERTY(bool desktopMode READ desktopMode CONSTANT)
    Q_PROPERTY(QColor panelColor READ panelColor CONSTANT)

public:
    static constexpr int kButtonWidth = 200;
    // Sizes at factor 1.0. At 1.25, 70 gives 87.5, which is stored as 88.
    static constexpr int kButtonHeight = 70;
    static constexpr int kGap = 10;

    // The singleton provider: created on first use, without a parent; the QML engine owns it.
    static cGuiSettings* Instance(QQmlEngine* engine = nullptr, QJSEngine* scriptEngine = nullptr);
    ~cGuiSettings() override;

    double widthScalingFactor() const { return mWidthScalingFactor; }
    void setWidthScalingFactor(double factor);
    double heightScalingFactor() const { return mHeightScalingFactor; }
    void setHeightScalingFactor(double factor);
    double stateTransitionTime() const { return mStateTransitionTime; }
    bool metersEnabled() const { return mMetersEnabled; }
    void setMetersEnabled(bool enabled);
    bool isPortrait() const { return mIsPortrait; }
    void setIsPortrait(bool portrait);
    bool isFaderTest() const { return mIsFaderTest; }
    void setIsFaderTest(bool faderTest);
    int buttonHeight() const { return mButtonHeight; }
    int buttonWidth() const { return mButtonWidth; }
    int verticalGap() const { return mVerticalGap; }
    int horizontalGap() const { return mHorizontalGap; }
    // Unlike the other sizes, this has no field of its own, so fixedGapChanged must be emitted
    // whenever the result would differ, or bindings keep the old value.
    int fixedGap() const;
    cFontSettings* fontSettings() const { return mFontSettings; }
    bool desktopMode() const { return true; }
    // Opaque, with red 36, green 40 and blue 48.
    QColor panelColor() const { return QColor(QStringLiteral("#242830")); }

    // No platform here keeps parts of the window out of reach: every margin is 0.
    Q_INVOKABLE QVariantMap safeAreaMargins(QObject* window) const;

signals:
    // The signals carry no arguments, which lets them be passed as the notify pointer of SetScaled
    // and SetFlag.
    void widthScalingFactorChanged();
    void heightScalingFactorChanged();
    void metersEnabledChanged();
    void isPortraitChanged();
    void isFaderTestChanged();
    void buttonHeightChanged();
    void buttonWidthChanged();
    void verticalGapChanged();
    void horizontalGapChanged();
    void fixedGapChanged();

private:
    cGuiSettings();
    // factor times base, halves away from zero; true when the size changed (its signal emitted).
    bool SetScaled(int& size, int base, double factor, void (cGuiSettings::*notify)());
    void SetFlag(bool& flag, bool value, void (cGuiSettings::*notify)());

    double mWidthScalingFactor = 1.0;
    double mHeightScalingFactor = 1.0;
    // Const, to match its CONSTANT property.
    const double mStateTransitionTime = 0.25;
    bool mMetersEnabled = true;
    bool mIsPortrait = false;
    bool mIsFaderTest = false;
    // The sizes start at their bases because both factors start at 1.0; change one start value and
    // the other must follow.
    int mButtonHeight = kButtonHeight;
    int mButtonWidth = kButtonWidth;
    int mVerticalGap = kGap;
    int mHorizontalGap = kGap;
    // Has no initialiser here, so the constructor must set it before fontSettings() is read.
    cFontSettings* mFontSettings;
};
