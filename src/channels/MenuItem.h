// The plain menu item: stores every property of the item interface except the program type.
#pragma once

#include "QtMenuItemInterface.h"

// Holds the values behind the item interface in private fields, reached through virtual getters
// and setters. A subclass can override a getter to compute its value, and SwapTexts and toString
// will pick that up because they call the getters. The item kind is the exception among the stored
// values given at construction: it has no setter.
class cMenuItem : public iQtMenuItemInterface
{
    Q_OBJECT

public:
    cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
              bool enabled, QObject* parent = nullptr);
    // The parent has no default here, so choosing an item kind means passing a parent too, even if
    // it is null.
    cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
              bool enabled, int itemKind, QObject* parent);
    cMenuItem(const QString& buttonText, const QString& subtext, int type, int value, QObject* parent = nullptr);
    cMenuItem(const QString& buttonText, int value, QObject* parent = nullptr);
    // Explicit, so that a QObject pointer is not silently turned into a menu item.
    explicit cMenuItem(QObject* parent = nullptr);

    QString imageSource() const override { return mImageSource; }
    QString selectedImageSource() const override { return mSelectedImageSource; }
    QString buttonText() const override { return mButtonText; }
    QString subtext() const override { return mSubtext; }
    int type() const override { return mType; }
    int value() const override { return mValue; }
    bool enabled() const override { return mEnabled; }
    QObject* childObject() const override { return mChildObject; }

    void setButtonText(const QString& text) override;
    void setSubtext(const QString& text) override;
    void setType(int type) override;
    void setValue(int value) override;
    void setImageSource(const QString& source) override;
    void setSelectedImageSource(const QString& source) override;
    void setEnabled(bool enabled) override;
    void setChildObject(QObject* child) override;

    void SwapTexts() override;
    int ItemKind() const override { return mItemKind; }
    QString toString() const override;

private:
    QString mButtonText;
    QString mSubtext;
    QString mImageSource;
    // No constructor takes this, so it is empty until setSelectedImageSource is called.
    QString mSelectedImageSource;
    int mType = 0;
    int mValue = 0;
    bool mEnabled = true;
    QObject* mChildObject = nullptr; // not owned
    // Fixed once the constructor has run.
    int mItemKind = MENU_ITEM_KIND_ITEM;
};
