// A menu item of an FX library list: text, image, type, program type, value and enabled flag only.
#pragma once

#include "QtMenuItemInterface.h"

// Holds six values in memory behind the getters and setters of the menu item interface. The
// getters return the stored members directly, and the setters are the way to change them after
// construction, so code that knows only the interface can show and edit an item.
class cFXLibMenuItem : public iQtMenuItemInterface
{
    Q_OBJECT

public:
    cFXLibMenuItem(const QString& buttonText, const QString& imageSource, int type, int progType, int value,
                   bool enabled, QObject* parent = nullptr);

    QString buttonText() const override { return mButtonText; }
    QString imageSource() const override { return mImageSource; }
    int type() const override { return mType; }
    int progType() const override { return mProgType; }
    int value() const override { return mValue; }
    bool enabled() const override { return mEnabled; }

    void setButtonText(const QString& text) override;
    void setImageSource(const QString& source) override;
    void setType(int type) override;
    void setProgType(int progType) override;
    void setValue(int value) override;
    void setEnabled(bool enabled) override;

private:
    QString mButtonText;
    QString mImageSource;
    // The constructor sets every member, so these defaults are never what a caller sees.
    int mType = 0;
    int mProgType = 0;
    int mValue = 0;
    bool mEnabled = true;
};
