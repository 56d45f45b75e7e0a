// The interface of one menu item as QML sees it: texts, images, type, value, enabled flag, child object.
#pragma once

#include <QObject>
#include <QString>

class iQtMenuItemInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(QString selectedImageSource READ selectedImageSource NOTIFY selectedImageSourceChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(QString subtext READ subtext NOTIFY subtextChanged)
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(int progType READ progType NOTIFY progTypeChanged)
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(QObject* childObject READ childObject NOTIFY childObjectChanged)

public:
    // What ItemKind answers: how code holding only the interface recognises a concrete item.
    enum eMenuItemKind : int {
        MENU_ITEM_KIND_INTERFACE = 0, // also the FX library item
        MENU_ITEM_KIND_ITEM = 1,
        MENU_ITEM_KIND_CHANNEL = 2,
        MENU_ITEM_KIND_SCENE = 3,
    };

    explicit iQtMenuItemInterface(QObject* parent = nullptr) : QObject(parent) {}

    virtual QString imageSource() const { return {}; }
    virtual QString selectedImageSource() const { return {}; }
    virtual QString buttonText() const { return {}; }
    virtual QString subtext() const { return {}; }
    virtual int type() const { return 0; }
    virtual int progType() const { return 0; }
    virtual int value() const { return 0; }
    virtual bool enabled() const { return true; }
    virtual QObject* childObject() const { return nullptr; }

    // Items that store a property override its setter; the others ignore the write.
    virtual void setButtonText(const QString&) {}
    virtual void setSubtext(const QString&) {}
    virtual void setType(int) {}
    virtual void setProgType(int) {}
    virtual void setValue(int) {}
    virtual void setImageSource(const QString&) {}
    virtual void setSelectedImageSource(const QString&) {}
    virtual void setEnabled(bool) {}
    virtual void setChildObject(QObject*) {}

    virtual void ItemHook() {}
    virtual void SwapTexts() {}
    virtual int ItemKind() const { return MENU_ITEM_KIND_INTERFACE; }
    virtual QString toString() const { return {}; }

protected:
    // The setter rule of every item: a differing value is stored and announced, an equal one ignored.
    template <class T> void Assign(T& member, const T& value, void (iQtMenuItemInterface::*notify)())
    {
        if (member == value)
            return;
        member = value;
        emit(this->*notify)();
    }

signals:
    void buttonTextChanged();
    void subtextChanged();
    void typeChanged();
    void progTypeChanged();
    void valueChanged();
    void imageSourceChanged();
    void selectedImageSourceChanged();
    void enabledChanged();
    void childObjectChanged();
};
