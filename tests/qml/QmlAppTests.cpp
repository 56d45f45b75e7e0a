// Qt Quick Test runner for the application's QML documents: the application's registrations and resources
// (its QML modules under qrc:/qt/qml, the resource-root documents such as "qrc:/Gains.js"), the test
// singleton "TestConsole", the image provider "MVImageFX" as the start-up adds it, and a driver that
// counts how often its value or gain is read (module "KXTest").
#include "QmlTestConsole.h"
#include "QmlTypes.h"
#include "QtColorOverlayProvider.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml>
#include <QtQuickTest>

namespace {

class ReadCountingDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    // A meter level, counted like the value.
    Q_PROPERTY(int gain READ gain WRITE setGain NOTIFY gainChanged)
    // Reading this does not count.
    Q_PROPERTY(int reads READ reads)

public:
    int value() const
    {
        ++mReads;
        return mValue;
    }
    void setValue(int value)
    {
        if (value == mValue)
            return;
        mValue = value;
        emit valueChanged();
    }
    int gain() const
    {
        ++mReads;
        return mGain;
    }
    void setGain(int gain)
    {
        if (gain == mGain)
            return;
        mGain = gain;
        emit gainChanged();
    }
    int reads() const { return mReads; }

signals:
    void valueChanged();
    void gainChanged();

private:
    int mValue = 0;
    int mGain = 0;
    mutable int mReads = 0;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        RegisterQmlTypes();
        mConsole = QmlTestConsole::Register();
        qmlRegisterType<ReadCountingDriver>("KXTest", 1, 0, "ReadCountingDriver");
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        AddColorOverlayProvider(engine);
    }
    void cleanupTestCase() { delete mConsole; }

private:
    QmlTestConsole* mConsole = nullptr;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(qml_app_tests, Setup)

#include "QmlAppTests.moc"
