// The name of the preset loaded in one FX unit, as a QML text that follows the console.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

#include <QObject>
#include <QString>

class cQtFXPresetNameDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    // Callers hold the data lock. The name is read before the constructor returns.
    cQtFXPresetNameDriver(UBYTE FxUnit, QObject* parent);
    ~cQtFXPresetNameDriver() override;

    const char* GetClassName() const override { return "cQtFXPresetNameDriver"; }
    void EntrypointMessage(cCMNetMessage& message) override;

    // Callers hold the data lock. Enabled, the driver follows FxUnit and re-reads its name at once;
    // disabled, it keeps its unit and re-reads it only on recall notices and state updates.
    void Reassign(UBYTE FxUnit, bool Enable);

    QString text() const { return mText; }
    UBYTE GetFxUnit() const { return mFxUnit; }
    bool IsEnabled() const { return mEnabled; }

public slots:
    // GUI thread: unless firstTime, an unchanged name changes nothing.
    void setInternalValue(QString Value, bool firstTime);

signals:
    void textChanged();
    // Crosses from the system-call thread to the GUI thread.
    void internalValueChanged(QString Value, bool firstTime);

private:
    // Callers hold the data lock. Only the first read, at construction, stores the text directly.
    void Refresh(bool firstTime);
    void AddOwnEntrypoints();

    UBYTE mFxUnit;
    bool mEnabled = true;
    QString mText;
};
